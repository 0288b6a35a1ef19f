// The serial ports the system lists, for the user to pick the device a COM entry stands for.
#ifndef LUMETTA_SERIAL_PORT_LIST_H
#define LUMETTA_SERIAL_PORT_LIST_H

#include "settings_records.h"

#include <QList>

// Every port QSerialPortInfo lists, sorted by device path: its device, its description and,
// for a USB adapter, its vendor and product ids.
QList<SerialPortListing> availableSerialPorts();

#endif
