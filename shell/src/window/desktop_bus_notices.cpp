// The download notices on the session bus.
#include "desktop_bus_notices.h"

#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <QVariantMap>

#include <algorithm>

namespace {

QString latin1(const char* text) {
    return QString::fromLatin1(text);
}

// The name of a connection that is never made: what the program talks to without a bus.
QString noBus() {
    return QStringLiteral("lumetta-no-session-bus");
}

} // namespace

DesktopBusNotices::DesktopBusNotices(std::function<QDBusConnection()> connect)
    : connect_(std::move(connect)) {}

QDBusConnection DesktopBusNotices::sessionBus() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return QDBusConnection::sessionBus();
    }
    // Without an address, the bus is the user's socket when the session has one; never one
    // started for the program (libdbus would otherwise try to launch one).
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QFileInfo socket(QDir(runtime).filePath(QStringLiteral("bus")));
    if (!runtime.isEmpty() && socket.exists() && !socket.isDir()) {
        return QDBusConnection::connectToBus(QStringLiteral("unix:path=") + socket.filePath(),
                                             QStringLiteral("lumetta-session"));
    }
    return QDBusConnection(noBus());
}

QString DesktopBusNotices::desktopEntry() {
    QString entry = QGuiApplication::desktopFileName();
    if (entry.endsWith(QStringLiteral(".desktop"))) {
        entry.chop(8);
    }
    return entry.isEmpty() ? latin1(kDesktopEntryId) : entry;
}

QString DesktopBusNotices::launcherUri() {
    return QStringLiteral("application://%1.desktop").arg(desktopEntry());
}

QDBusConnection* DesktopBusNotices::bus() {
    if (!bus_) {
        bus_ = connect_ ? connect_() : QDBusConnection(noBus());
    }
    return bus_->isConnected() ? &*bus_ : nullptr;
}

void DesktopBusNotices::notify(const QString& summary, const QString& body) {
    QDBusConnection* connection = bus();
    if (connection == nullptr) {
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(latin1(kNotificationsService), latin1(kNotificationsPath),
                                       latin1(kNotificationsInterface), QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), desktopEntry());
    // app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout (-1: the
    // service's own).
    call << QStringLiteral("Lumetta") << 0u << desktopEntry() << summary << body << QStringList()
         << hints << -1;
    // No reply is awaited: without a service there is only an error reply nobody reads.
    connection->send(call);
}

void DesktopBusNotices::showProgress(bool visible, double fraction) {
    QDBusConnection* connection = bus();
    if (connection == nullptr) {
        return;
    }
    QDBusMessage update = QDBusMessage::createSignal(
        latin1(kLauncherEntryPath), latin1(kLauncherEntryInterface), QStringLiteral("Update"));
    QVariantMap properties;
    properties.insert(QStringLiteral("progress"), std::clamp(fraction, 0.0, 1.0));
    properties.insert(QStringLiteral("progress-visible"), visible);
    update << launcherUri() << properties;
    connection->send(update);
}
