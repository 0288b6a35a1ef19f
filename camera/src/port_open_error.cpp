// Why a port could not be opened. The serial port class reports "permission denied" both for
// a user outside the dialout group and for a port that another program holds (EBUSY, or its
// lock file), so the reason is worked out from the device path itself.
#include "camera_private.h"

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace {

// The device numbers of the pseudo-terminals' far ends (/dev/pts/N): majors 136 to 143.
constexpr unsigned int kFirstPtySlaveMajor = 136;
constexpr unsigned int kLastPtySlaveMajor = 143;

// The folder the serial port layer puts its lock files in.
constexpr char kSystemLockFolder[] = "/run/lock";

// A lock file is a few bytes: the process id, and a name or two.
constexpr qint64 kLockFileBytes = 256;

// The names a lock file for the device may have: the serial port layer's, made from the path
// as given (without its "/dev/"), and the one made from the device the path leads to; '/'
// becomes '_' ("/dev/pts/4" gives "LCK..pts_4", a link "/run/user/1000/cam" gives
// "LCK.._run_user_1000_cam").
QStringList lockFileNames(const QString& devicePath) {
    QStringList names;
    const auto add = [&](QString name) {
        name.replace(QLatin1Char('/'), QLatin1Char('_'));
        name.prepend(QStringLiteral("LCK.."));
        if (!names.contains(name)) {
            names.append(name);
        }
    };
    const QString devices = QStringLiteral("/dev/");
    add(devicePath.startsWith(devices) ? devicePath.mid(devices.size()) : devicePath);
    const QString target = QFileInfo(devicePath).canonicalFilePath();
    if (target.startsWith(devices)) {
        add(target.mid(devices.size()));
    }
    return names;
}

// The process id at the start of a lock file: ASCII digits, maybe after spaces (as UUCP lock
// files write it); 0 when there is none.
qint64 lockFilePid(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QByteArray head = file.read(kLockFileBytes).trimmed();
    qsizetype digits = 0;
    while (digits < head.size() && digits < 10 && head[digits] >= '0' && head[digits] <= '9') {
        ++digits;
    }
    bool ok = false;
    const qint64 pid = head.left(digits).toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

} // namespace

bool isOtherUsersTerminal(unsigned int mode, unsigned long long device, unsigned int owner) {
    if (!S_ISCHR(mode)) {
        return false;
    }
    const unsigned int deviceMajor = major(static_cast<dev_t>(device));
    return deviceMajor >= kFirstPtySlaveMajor && deviceMajor <= kLastPtySlaveMajor &&
           owner != ::geteuid();
}

QString userName(unsigned int uid) {
    passwd entry{};
    passwd* found = nullptr;
    char buffer[1024];
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr) {
        return QString::fromLocal8Bit(found->pw_name);
    }
    return QString::number(uid);
}

QString lockFileHolder(const QString& devicePath, const QString& lockFolder) {
    const QDir folder(lockFolder.isEmpty() ? QString::fromLatin1(kSystemLockFolder) : lockFolder);
    for (const QString& name : lockFileNames(devicePath)) {
        const QString path = folder.filePath(name);
        const qint64 pid = lockFilePid(path);
        if (pid == 0) {
            continue;
        }
        // A process of another user cannot be signalled (EPERM) but runs.
        const bool runs = ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
        return runs ? QStringLiteral("process %1, named in %2").arg(QString::number(pid), path)
                    : QStringLiteral("process %1, which no longer runs, named in %2")
                          .arg(QString::number(pid), path);
    }
    return QString();
}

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
    facts.otherUsersTerminal =
        facts.exists && isOtherUsersTerminal(info.st_mode, info.st_rdev, info.st_uid);
    return facts;
}

QString openFailureDetail(PortOpenFailure reason, const QString& devicePath,
                          const QString& systemText) {
    switch (reason) {
    case PortOpenFailure::InUse:
        return lockFileHolder(devicePath);
    case PortOpenFailure::OtherUsersTerminal: {
        struct stat info {};
        return ::stat(QFile::encodeName(devicePath).constData(), &info) == 0 ? userName(info.st_uid)
                                                                             : QString();
    }
    default:
        return systemText;
    }
}

PortOpenFailure classifyOpenFailure(const PortOpenFacts& facts) {
    if (!facts.exists) {
        return PortOpenFailure::NoSuchDevice;
    }
    if (!facts.isCharDevice) {
        return PortOpenFailure::NotSerialPort;
    }
    if (facts.otherUsersTerminal) {
        return PortOpenFailure::OtherUsersTerminal;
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
        return systemText.isEmpty()
                   ? QStringLiteral("%1: in use by another program").arg(where)
                   : QStringLiteral("%1: in use by another program (%2)").arg(where, systemText);
    case PortOpenFailure::OtherUsersTerminal:
        return QStringLiteral("%1: a pseudo-terminal that belongs to another user%2; it is not "
                              "trusted as the camera")
            .arg(where, systemText.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(systemText));
    case PortOpenFailure::BadSetting:
        return QStringLiteral("%1: the port refused the baud rate or the line settings%2")
            .arg(where, systemText.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(systemText));
    case PortOpenFailure::Other:
        break;
    }
    return QStringLiteral("%1: cannot be opened (%2)")
        .arg(where, systemText.isEmpty() ? QStringLiteral("unknown error") : systemText);
}
