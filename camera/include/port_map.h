// Which device a port name stands for. The camera protocol speaks of the ports "COM1" to
// "COM4"; on Linux each is a device path, looked up in this order:
//   1. the environment variable LUMETTA_COM1 ... LUMETTA_COM4;
//   2. the setting Ports/COM1 ... Ports/COM4 of the program's settings (settings_identity.h);
//   3. the default: COM1 /dev/ttyUSB0, COM2 /dev/ttyUSB1, COM3 /dev/ttyS0, COM4 /dev/ttyS1.
//      USB adapters are the usual way to reach a serial camera today, so they come first.
// A name that starts with "/" is a device path already and is taken as it is.
#ifndef LUMETTA_PORT_MAP_H
#define LUMETTA_PORT_MAP_H

#include "port_names.h"

#include <QString>

// The default device path of port 1 to 4; empty for any other number.
QString defaultPortDevicePath(int number);

// The device path that portName stands for; empty when it is neither COM1 to COM4 nor a path.
QString portDevicePath(const QString& portName);

// Where the device of port 1 to 4 comes from, in the order above.
enum class PortDeviceSource { Environment, Setting, Default };
PortDeviceSource portDeviceSource(int number);

// Stores device as the setting Ports/COM<number> (number 1 to 4); an empty device removes the
// setting, so that the default applies again. The environment variable still wins over it.
// False for another number or when the settings could not be written.
bool setPortDeviceSetting(int number, const QString& device);

#endif
