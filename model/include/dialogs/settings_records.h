// What the settings and camera dialogs show and what the user chose in them, as plain values:
// Options, Preference ("  Option"), About and the serial ports the system lists. The Qt forms
// only edit these records; the rules between their controls are plain functions over them
// (settings_rules.h).
#ifndef LUMETTA_SETTINGS_RECORDS_H
#define LUMETTA_SETTINGS_RECORDS_H

#include "sound_mode.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// " Options": the two background numbers (positions 0 to 24 of the lists "BK00" to "BK24") and
// the bar sound (0 Mute, 1 Speaker, 2 Wave: sound_mode.h).
struct OptionsRecord {
    int indexBackground = 8;
    int photoBackground = 5;
    int soundMode = SoundWave;
};

// One serial port the system lists, for the device picker.
struct SerialPortListing {
    QString device;      // the device path, e.g. /dev/ttyUSB0
    QString description; // the driver's or the adapter's description; may be empty
    QString usbIds;      // "vendor:product" in hex for a USB adapter, e.g. "0403:6001"; else empty
};

// The device one COM entry stands for.
struct PortDeviceEntry {
    QString device;
    // Set by the environment variable LUMETTA_COMn, which wins over any choice made here: the
    // form shows it but does not let it be changed.
    bool fromEnvironment = false;
    // Where the device comes from, in words: "LUMETTA_COM1", "setting" or "default".
    QString source;
};

// "  Option": the port list's position (0 to 3 for "COM 1" to "COM 4"; -1 for no selection),
// the rate list's position (0 to 4 for 9600 to 115200; -1 for none; the list is shown
// disabled, so the user cannot change it), the device each COM entry stands for, and the ports
// the system lists to pick a device from.
struct PreferenceRecord {
    int portIndex = -1;
    int rateIndex = -1;
    std::array<PortDeviceEntry, 4> devices;
    QList<SerialPortListing> available;
};

// "About  Lumetta": what the box shows.
struct AboutRecord {
    QString program;   // "Lumetta"
    QString version;   // the build's version, e.g. "0.1"
    QString copyright; // the copyright line
    QString iconPath;  // the program's largest icon, drawn for the screen's ratio; empty when none
    // The libraries the program uses, each "name version".
    QStringList libraries;
    QString settingsFile;  // the settings store's file
    QString workingFolder; // the folder the data files and TARN.CFG are looked up in first
};

#endif
