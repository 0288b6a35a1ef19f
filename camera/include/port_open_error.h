// Why a serial port could not be opened, in words the program can show the user.
#ifndef LUMETTA_PORT_OPEN_ERROR_H
#define LUMETTA_PORT_OPEN_ERROR_H

#include <QString>

enum class PortOpenFailure {
    None,               // the port is open
    UnknownPort,        // the name is none of COM1 to COM4 and no device path
    NoSuchDevice,       // nothing at the device path, or no port behind it
    NotSerialPort,      // the path is no terminal device
    NoPermission,       // the user may not open it (not in the dialout group)
    InUse,              // another program holds it
    OtherUsersTerminal, // a pseudo-terminal that belongs to another user: not trusted
    BadSetting,         // the driver refused the rate or the line settings
    Other,              // anything else; text carries the system's words
};

struct PortOpenError {
    PortOpenFailure reason = PortOpenFailure::None;
    QString text; // empty when reason is None
};

// What is known about a device path after an open failed.
struct PortOpenFacts {
    bool exists = false;             // something is at the path
    bool isCharDevice = false;       // and it is a character device
    bool readWriteAllowed = false;   // the user may open it for reading and writing
    bool deviceMissing = false;      // the driver said there is no device behind the node
    bool busyOrLocked = false;       // the driver or a lock file said it is in use
    bool settingRefused = false;     // the port opened but refused the rate or line settings
    bool otherUsersTerminal = false; // a pseudo-terminal whose owner is not this user
};

// Decides the reason from the facts: a missing path or device first, then a path that is no
// terminal, then another user's pseudo-terminal, then permission, then a port in use.
PortOpenFailure classifyOpenFailure(const PortOpenFacts& facts);

// The sentence the user sees, e.g. "COM1 (/dev/ttyUSB0): in use by another program".
// systemText is the system's own words for PortOpenFailure::Other and BadSetting, what names
// the holder for InUse ("process 1234, named in /run/lock/LCK..ttyUSB0"), and the owner's name
// for OtherUsersTerminal; it may be empty.
QString describeOpenFailure(PortOpenFailure reason, const QString& portName,
                            const QString& devicePath, const QString& systemText = QString());

// Whether the device with these facts (from stat) is a pseudo-terminal that another user owns.
// Someone else's pseudo-terminal at the port's path (a link they put in a shared folder) would
// make them the camera; real serial devices belong to root and the dialout group and are not
// pseudo-terminals.
bool isOtherUsersTerminal(unsigned int mode, unsigned long long device, unsigned int owner);

// The name of the user with this id, or the id as a number when it has none.
QString userName(unsigned int uid);

// Who holds the port according to its lock file in the system's lock folder (/run/lock, as the
// serial port layer writes it: "LCK.." and the port's path, without "/dev/", with '/' as
// '_'; or the same for the device a link leads to), e.g.
// "process 1234, named in /run/lock/LCK..ttyUSB0", or "process 1234, which no longer runs,
// ..." when the process has gone. Empty when no lock file names a process. lockFolder is for
// the tests.
QString lockFileHolder(const QString& devicePath, const QString& lockFolder = QString());

#endif
