// The steps of the settings and camera dialogs that reach beyond their records: the devices
// the Preference dialog shows and stores (the camera layer's port map and the serial ports the
// system lists) and Bulb Mode's SET on the camera link. The rules over the records are the
// model's (settings_rules.h).
#ifndef LUMETTA_SETTINGS_DEVICES_H
#define LUMETTA_SETTINGS_DEVICES_H

#include "serial_link.h"
#include "settings_rules.h"

#include <QString>

// ---- Preference

// The device column: what each COM entry stands for now (port_map.h), and the serial ports
// the system lists.
PreferenceRecord preferencePresets(const QString& portName, long baud);
// Stores the devices the user changed (trimmed) as the Ports/COMn settings; an entry the
// environment sets is left alone. An empty device removes the setting (the default applies).
void storeChosenDevices(const PreferenceRecord& start, const PreferenceRecord& chosen);

// ---- Bulb Mode

// SET with the level shown: out of range, or SetExposure on the link.
ExposureOutcome setExposureLevel(SerialLink& link, int level);

#endif
