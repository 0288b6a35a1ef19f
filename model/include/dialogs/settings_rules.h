// The rules of the settings and camera dialogs, as plain functions over their records: what
// Options and Preference open on, what their OK hands on, and what Bulb Mode's SET says. The
// steps that reach the port settings, the system's serial ports and the camera are the window
// layer's (shell's settings_devices.h).
#ifndef LUMETTA_SETTINGS_RULES_H
#define LUMETTA_SETTINGS_RULES_H

#include "color_parameter.h"
#include "settings_records.h"

#include <QString>

// ---- Options

// The presets: the two background numbers (kept inside the table of 25: a number outside 0 to
// 24, from a damaged TARN.CFG, shows as the field's default) and the sound mode (one outside
// 0 to 2 shows as Mute, which is how the bars treat it).
OptionsRecord optionsPresets(const ColorParameter& parameters, int soundMode);
// What OK stores, kept inside the tables in the same way, whatever the form handed back.
OptionsRecord acceptedOptions(const OptionsRecord& chosen);

// ---- Preference

// The port list's position for the link's port name: 0 to 3 for "COM1" to "COM4", else -1.
int portListPosition(const QString& portName);
// The rate list's position for the link's rate: 0 to 4 for 9600, 19200, 38400, 57600, 115200,
// else -1.
int rateListPosition(long baud);
// The rate of list position 0 to 4; 0 for any other.
long rateAtPosition(int position);

// The port and the rate OK runs OpenAndPing with: port = the list's position + 1 (0 with no
// selection, which OpenAndPing refuses); the rate of the rate list's position, or, when it
// has none (the link's rate is none of the five), the link's current rate, and 115200 when the
// link has none yet.
struct PortChoice {
    int port = 0;
    long baud = 0;
};
PortChoice preferenceChoice(const PreferenceRecord& chosen, long currentBaud);

// The message box of a port that could not be opened or whose camera did not answer:
// "Com Port Error !", then on the next lines why.
QString comPortErrorText(const QString& reason);

// ---- Bulb Mode

// The exposure levels the camera takes.
inline constexpr int kLowestLevel = 1;
inline constexpr int kHighestLevel = 9;

enum class ExposureOutcome {
    OutOfRange, // the level is outside 1 to 9: nothing is sent
    Set,        // the camera took it
    Failed,     // the camera did not answer CMD_ACK
};
// "The Range : 1 ~ 9", "Set Successfully ! " or "Fail to set  !". Only Set closes the dialog.
QString exposureMessage(ExposureOutcome outcome);

#endif
