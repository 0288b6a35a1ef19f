// The rules of the settings and camera dialogs.
#include "settings_rules.h"

#include "color_parameter_check.h"
#include "port_names.h"
#include "sound_mode.h"
#include "string_table.h"

#include <array>

namespace {

// An index in this array is a position in the rate list, so rateListPosition and rateAtPosition
// undo each other; reordering it changes what a stored position means.
constexpr std::array<long, 5> kRates = {9600, 19200, 38400, 57600, 115200};
constexpr long kDefaultRate = 115200;

int soundModeInRange(int mode) {
    return mode >= SoundMute && mode <= SoundWave ? mode : SoundMute;
}

} // namespace

// Stored values pass through the same check as the user's choices, so the dialog never opens on a
// sound mode out of range.
OptionsRecord optionsPresets(const ColorParameter& parameters, int soundMode) {
    OptionsRecord record;
    record.indexBackground = parameters.indexBackground;
    record.photoBackground = parameters.photoBackground;
    record.soundMode = soundMode;
    return acceptedOptions(record);
}

// Each field is checked by itself: one bad value is replaced and the others are kept.
OptionsRecord acceptedOptions(const OptionsRecord& chosen) {
    OptionsRecord kept;
    kept.indexBackground =
        backgroundNumber(chosen.indexBackground, kDefaultColorParameter.indexBackground);
    kept.photoBackground =
        backgroundNumber(chosen.photoBackground, kDefaultColorParameter.photoBackground);
    kept.soundMode = soundModeInRange(chosen.soundMode);
    return kept;
}

// Ports count from 1, list positions from 0; preferenceChoice adds the 1 back.
int portListPosition(const QString& portName) {
    return portNumber(portName) - 1;
}

int rateListPosition(long baud) {
    for (std::size_t i = 0; i < kRates.size(); ++i) {
        if (kRates[i] == baud) {
            return static_cast<int>(i);
        }
    }
    // No position fits a rate outside the table.
    return -1;
}

// 0 is not a rate in the table, so it can signal a bad position.
long rateAtPosition(int position) {
    return position >= 0 && position < static_cast<int>(kRates.size())
               ? kRates[static_cast<std::size_t>(position)]
               : 0;
}

PortChoice preferenceChoice(const PreferenceRecord& chosen, long currentBaud) {
    PortChoice choice;
    // Positions 0 to 3 become ports 1 to 4; anything else gives 0, which is no port number.
    choice.port = chosen.portIndex >= 0 && chosen.portIndex < 4 ? chosen.portIndex + 1 : 0;
    choice.baud = rateAtPosition(chosen.rateIndex);
    // Without a usable choice the current rate stays, and only if that is not positive does the
    // default apply.
    if (choice.baud == 0) {
        choice.baud = currentBaud > 0 ? currentBaud : kDefaultRate;
    }
    return choice;
}

QString comPortErrorText(const QString& reason) {
    const QString error = QString::fromLatin1(strings::kComPortError);
    return reason.isEmpty() ? error : error + QStringLiteral("\n\n") + reason;
}

QString exposureMessage(ExposureOutcome outcome) {
    switch (outcome) {
    case ExposureOutcome::OutOfRange:
        return QString::fromLatin1(strings::kExposureOutOfRange);
    case ExposureOutcome::Set:
        return QString::fromLatin1(strings::kExposureSet);
    case ExposureOutcome::Failed:
        break;
    }
    // Failed leaves the switch by its break, so it shares this text with any value that has no
    // case.
    return QString::fromLatin1(strings::kExposureFailed);
}
