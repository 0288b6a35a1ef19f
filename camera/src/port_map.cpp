// The device path behind each of the port names COM1 to COM4: the environment first, then
// the program's setting, then a default with the USB adapters first.
#include "port_map.h"

#include "settings_identity.h"

#include <QSettings>
#include <QtGlobal>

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
    // An empty path means that the number has no device.
    default:
        return QString();
    }
}

namespace {

// For number 3 this reads LUMETTA_COM3. A variable that is unset and one that is set but empty
// both give an empty string, so either lets the setting or the default decide.
QString environmentDevice(int number) {
    const QByteArray variable = "LUMETTA_COM" + QByteArray::number(number);
    return qEnvironmentVariable(variable.constData());
}

QString settingKey(int number) {
    return QStringLiteral("Ports/COM%1").arg(number);
}

QString settingDevice(int number) {
    const QSettings settings(QString::fromLatin1(kSettingsOrganisation),
                             QString::fromLatin1(kSettingsApplication));
    // A missing key gives an empty string, which callers take as no setting.
    return settings.value(settingKey(number)).toString();
}

} // namespace

QString portDevicePath(const QString& portName) {
    // An absolute path is already a device, so neither the environment nor the settings can
    // redirect it.
    if (portName.startsWith(QLatin1Char('/'))) {
        return portName;
    }
    const int number = portNumber(portName);
    if (number == 0) {
        return QString();
    }
    if (const QString device = environmentDevice(number); !device.isEmpty()) {
        return device;
    }
    if (const QString device = settingDevice(number); !device.isEmpty()) {
        return device;
    }
    return defaultPortDevicePath(number);
}

// The order of these tests has to match portDevicePath, or the source reported would not be that
// of the path in use.
PortDeviceSource portDeviceSource(int number) {
    if (!environmentDevice(number).isEmpty()) {
        return PortDeviceSource::Environment;
    }
    if (!settingDevice(number).isEmpty()) {
        return PortDeviceSource::Setting;
    }
    return PortDeviceSource::Default;
}

bool setPortDeviceSetting(int number, const QString& device) {
    if (number < 1 || number > 4) {
        return false;
    }
    QSettings settings(QString::fromLatin1(kSettingsOrganisation),
                       QString::fromLatin1(kSettingsApplication));
    // An empty device removes the key, so the port falls back to its default unless the
    // environment names a device.
    if (device.isEmpty()) {
        settings.remove(settingKey(number));
    } else {
        settings.setValue(settingKey(number), device);
    }
    // QSettings may put off its writes; syncing first lets the status below show whether this one
    // failed.
    settings.sync();
    return settings.status() == QSettings::NoError;
}
