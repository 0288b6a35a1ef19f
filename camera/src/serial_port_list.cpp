// The serial ports the system lists, through QSerialPortInfo.
#include "serial_port_list.h"

#include <QSerialPortInfo>

#include <algorithm>

// Copies each listed port's device path, description and USB ids into a plain record, then orders
// the list by path.
QList<SerialPortListing> availableSerialPorts() {
    QList<SerialPortListing> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        SerialPortListing port;
        port.device = info.systemLocation();
        port.description = info.description();
        if (info.hasVendorIdentifier() && info.hasProductIdentifier()) {
            // Each id is padded to four hex digits: 0x403 and 0x6001 give "0403:6001".
            port.usbIds = QStringLiteral("%1:%2")
                              .arg(info.vendorIdentifier(), 4, 16, QLatin1Char('0'))
                              .arg(info.productIdentifier(), 4, 16, QLatin1Char('0'));
        }
        ports << port;
    }
    // Paths compare as text, so /dev/ttyUSB10 comes before /dev/ttyUSB2.
    std::sort(
        ports.begin(), ports.end(),
        [](const SerialPortListing& a, const SerialPortListing& b) { return a.device < b.device; });
    return ports;
}
