// DesktopNotices on the D-Bus session bus: notifications through the desktop's
// org.freedesktop.Notifications service, and the taskbar entry's progress through the
// com.canonical.Unity.LauncherEntry "Update" signal that the KDE and GNOME docks read, for the
// program's desktop entry (QGuiApplication::desktopFileName, org.lumetta.Lumetta when none is
// set). Every message is sent without waiting for a reply, so a missing service or a slow
// desktop never holds up a download.
#ifndef LUMETTA_DESKTOP_BUS_NOTICES_H
#define LUMETTA_DESKTOP_BUS_NOTICES_H

#include "desktop_notices.h"

#include <QDBusConnection>

#include <functional>
#include <optional>

// The desktop entry the notices name when the application names none.
inline constexpr char kDesktopEntryId[] = "org.lumetta.Lumetta";
// Where the notification service and the launcher entry's signal live on the bus.
inline constexpr char kNotificationsService[] = "org.freedesktop.Notifications";
inline constexpr char kNotificationsPath[] = "/org/freedesktop/Notifications";
inline constexpr char kNotificationsInterface[] = "org.freedesktop.Notifications";
inline constexpr char kLauncherEntryInterface[] = "com.canonical.Unity.LauncherEntry";
inline constexpr char kLauncherEntryPath[] = "/org/lumetta/Lumetta/LauncherEntry";

class DesktopBusNotices final : public DesktopNotices {
public:
    // The connection is asked for the first time a notice is sent, so a program that never
    // downloads never connects to the bus (the session bus unless another is given).
    explicit DesktopBusNotices(std::function<QDBusConnection()> connect = sessionBus);

    void notify(const QString& summary, const QString& body) override;
    void showProgress(bool visible, double fraction) override;

    // The session bus, when the session names one ($DBUS_SESSION_BUS_ADDRESS, or the bus
    // socket in $XDG_RUNTIME_DIR); a connection that is not connected otherwise, so that no bus
    // is started on the program's behalf.
    static QDBusConnection sessionBus();
    // The desktop entry's id (without ".desktop") and the launcher entry's URI for it,
    // "application://org.lumetta.Lumetta.desktop".
    static QString desktopEntry();
    static QString launcherUri();

private:
    QDBusConnection* bus();

    std::function<QDBusConnection()> connect_;
    std::optional<QDBusConnection> bus_;
};

#endif
