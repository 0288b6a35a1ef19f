// Why a serial port could not be opened, in words the program can show the user.
#ifndef LUMETTA_PORT_OPEN_ERROR_H
#define LUMETTA_PORT_OPEN_ERROR_H

#include <QString>

enum class PortOpenFailure {
    None,          // the port is open
    UnknownPort,   // the name is none of COM1 to COM4 and no device path
    NoSuchDevice,  // nothing at the device path, or no port behind it
    NotSerialPort, // the path is no terminal device
    NoPermission,  // the user may not open it (not in the dialout group)
    InUse,         // another program holds it
    BadSetting,    // the driver refused the rate or the line settings
    Other,         // anything else; text carries the system's words
};

struct PortOpenError {
    PortOpenFailure reason = PortOpenFailure::None;
    QString text; // empty when reason is None
};

// What is known about a device path after an open failed.
struct PortOpenFacts {
    bool exists = false;           // something is at the path
    bool isCharDevice = false;     // and it is a character device
    bool readWriteAllowed = false; // the user may open it for reading and writing
    bool deviceMissing = false;    // the driver said there is no device behind the node
    bool busyOrLocked = false;     // the driver or a lock file said it is in use
    bool settingRefused = false;   // the port opened but refused the rate or line settings
};

// Decides the reason from the facts: a missing path or device first, then a path that is no
// terminal, then permission, then a port in use.
PortOpenFailure classifyOpenFailure(const PortOpenFacts& facts);

// The sentence the user sees, e.g. "COM1 (/dev/ttyUSB0): in use by another program".
// systemText is the system's own words, used for PortOpenFailure::Other.
QString describeOpenFailure(PortOpenFailure reason, const QString& portName,
                            const QString& devicePath, const QString& systemText = QString());

#endif
