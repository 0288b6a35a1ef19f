// The device path behind each of the port names COM1 to COM4: the environment first, then
// the program's setting, then a default with the USB adapters first.
#include "port_map.h"

#include "settings_identity.h"

#include <QSettings>
#include <QtGlobal>

int portNumber(const QString& portName) {
    static const QString names[] = {QStringLiteral("COM1"), QStringLiteral("COM2"),
                                    QStringLiteral("COM3"), QStringLiteral("COM4")};
    for (int i = 0; i < 4; ++i) {
        if (portName == names[i]) {
            return i + 1;
        }
    }
    return 0;
}

QString defaultPortDevicePath(int number) {
    switch (number) {
    case 1:
        return QStringLiteral("/dev/ttyUSB0");
    case 2:
        return QStringLiteral("/dev/ttyUSB1");
    case 3:
        return QStringLiteral("/dev/ttyS0");
    case 4:
        return QStringLiteral("/dev/ttyS1");
    default:
        return QString();
    }
}

QString portDevicePath(const QString& portName) {
    if (portName.startsWith(QLatin1Char('/'))) {
        return portName;
    }
    const int number = portNumber(portName);
    if (number == 0) {
        return QString();
    }

    const QByteArray variable = "LUMETTA_COM" + QByteArray::number(number);
    const QString fromEnvironment = qEnvironmentVariable(variable.constData());
    if (!fromEnvironment.isEmpty()) {
        return fromEnvironment;
    }

    const QSettings settings(QString::fromLatin1(kSettingsOrganisation),
                             QString::fromLatin1(kSettingsApplication));
    const QString fromSettings =
        settings.value(QStringLiteral("Ports/COM%1").arg(number)).toString();
    if (!fromSettings.isEmpty()) {
        return fromSettings;
    }

    return defaultPortDevicePath(number);
}
