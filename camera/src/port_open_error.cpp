// Why a port could not be opened. The serial port class reports "permission denied" both for
// a user outside the dialout group and for a port that another program holds (EBUSY, or its
// lock file), so the reason is worked out from the device path itself.
#include "camera_private.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

PortOpenFacts gatherOpenFacts(const QString& devicePath, QSerialPort::SerialPortError error,
                              const QString& errorText) {
    PortOpenFacts facts;
    const QByteArray path = QFile::encodeName(devicePath);
    struct stat info {};
    facts.exists = ::stat(path.constData(), &info) == 0;
    facts.isCharDevice = facts.exists && S_ISCHR(info.st_mode);
    facts.readWriteAllowed = facts.exists && ::access(path.constData(), R_OK | W_OK) == 0;
    facts.deviceMissing = error == QSerialPort::DeviceNotFoundError;
    // Qt words a held lock file as "already locked"; the driver's EBUSY comes as a
    // permission error on a device the user may open.
    facts.busyOrLocked = error == QSerialPort::PermissionError || errorText.contains("locked");
    facts.settingRefused = error == QSerialPort::UnsupportedOperationError;
    return facts;
}

PortOpenFailure classifyOpenFailure(const PortOpenFacts& facts) {
    if (!facts.exists) {
        return PortOpenFailure::NoSuchDevice;
    }
    if (!facts.isCharDevice) {
        return PortOpenFailure::NotSerialPort;
    }
    if (!facts.readWriteAllowed) {
        return PortOpenFailure::NoPermission;
    }
    if (facts.busyOrLocked) {
        return PortOpenFailure::InUse;
    }
    if (facts.deviceMissing) {
        return PortOpenFailure::NoSuchDevice;
    }
    if (facts.settingRefused) {
        return PortOpenFailure::BadSetting;
    }
    return PortOpenFailure::Other;
}

QString describeOpenFailure(PortOpenFailure reason, const QString& portName,
                            const QString& devicePath, const QString& systemText) {
    const QString where = devicePath.isEmpty() || devicePath == portName
                              ? portName
                              : QStringLiteral("%1 (%2)").arg(portName, devicePath);
    switch (reason) {
    case PortOpenFailure::None:
        return QString();
    case PortOpenFailure::UnknownPort:
        return QStringLiteral("%1: not a port name (COM1 to COM4) nor a device path").arg(portName);
    case PortOpenFailure::NoSuchDevice:
        return QStringLiteral("%1: no such device").arg(where);
    case PortOpenFailure::NotSerialPort:
        return QStringLiteral("%1: not a serial port").arg(where);
    case PortOpenFailure::NoPermission:
        return QStringLiteral("%1: no permission to open it; the user is not in the dialout "
                              "group")
            .arg(where);
    case PortOpenFailure::InUse:
        return QStringLiteral("%1: in use by another program").arg(where);
    case PortOpenFailure::BadSetting:
        return QStringLiteral("%1: the port refused the baud rate or the line settings%2")
            .arg(where, systemText.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(systemText));
    case PortOpenFailure::Other:
        break;
    }
    return QStringLiteral("%1: cannot be opened (%2)")
        .arg(where, systemText.isEmpty() ? QStringLiteral("unknown error") : systemText);
}
