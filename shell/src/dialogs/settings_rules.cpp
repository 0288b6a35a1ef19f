// The rules of the settings and camera dialogs.
#include "settings_rules.h"

#include "bar_sound.h"
#include "camera_control.h"
#include "port_map.h"
#include "serial_port_list.h"
#include "skins.h"
#include "string_table.h"

#include <array>

namespace {

// Converts between the numbers the dialogs show and the values the program uses, and keeps the
// options within their ranges. Presets go into a dialog as a record, and the chosen record comes
// back through acceptedOptions, preferenceChoice or storeChosenDevices. List positions count from
// 0 with -1 for no match, while port numbers count from 1. The order of this table is the order of
// rate positions, so the names in the rate list must follow it.
constexpr std::array<long, 5> kRates = {9600, 19200, 38400, 57600, 115200};
// Used only when neither the list position nor the current link gives a rate.
constexpr long kDefaultRate = 115200;

int soundModeInRange(int mode) {
    return mode >= SoundMute && mode <= SoundWave ? mode : SoundMute;
}

QString sourceName(int number, PortDeviceSource source) {
    switch (source) {
    case PortDeviceSource::Environment:
        return QStringLiteral("LUMETTA_COM%1").arg(number);
    case PortDeviceSource::Setting:
        return QStringLiteral("setting");
    case PortDeviceSource::Default:
        break;
    }
    return QStringLiteral("default");
}

} // namespace

// Goes through acceptedOptions as well, so stored numbers get the same range rules as chosen ones
// before a dialog sees them.
OptionsRecord optionsPresets(const ColorParameter& parameters, int soundMode) {
    OptionsRecord record;
    record.indexBackground = parameters.indexBackground;
    record.photoBackground = parameters.photoBackground;
    record.soundMode = soundMode;
    return acceptedOptions(record);
}

OptionsRecord acceptedOptions(const OptionsRecord& chosen) {
    OptionsRecord kept;
    kept.indexBackground =
        backgroundNumber(chosen.indexBackground, kDefaultColorParameter.indexBackground);
    kept.photoBackground =
        backgroundNumber(chosen.photoBackground, kDefaultColorParameter.photoBackground);
    kept.soundMode = soundModeInRange(chosen.soundMode);
    return kept;
}

// Port 1 is row 0. A port number of 0 becomes -1, which selects nothing in a list.
int portListPosition(const QString& portName) {
    return portNumber(portName) - 1;
}

// 38400 gives 2; a rate that is not in the table gives -1.
int rateListPosition(long baud) {
    for (std::size_t i = 0; i < kRates.size(); ++i) {
        if (kRates[i] == baud) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The reverse of rateListPosition: 2 gives 38400. Outside the table the result is 0, which is not
// a rate and which preferenceChoice takes as the sign to fall back.
long rateAtPosition(int position) {
    return position >= 0 && position < static_cast<int>(kRates.size())
               ? kRates[static_cast<std::size_t>(position)]
               : 0;
}

PortChoice preferenceChoice(const PreferenceRecord& chosen, long currentBaud) {
    PortChoice choice;
    // Row 1 becomes port 2, and an index outside the four rows becomes 0, meaning no port was
    // chosen.
    choice.port = chosen.portIndex >= 0 && chosen.portIndex < 4 ? chosen.portIndex + 1 : 0;
    choice.baud = rateAtPosition(chosen.rateIndex);
    if (choice.baud == 0) {
        // A link running at a rate outside the table keeps that rate, since its list position was
        // -1; only a current rate of 0 or less gives way to the default.
        choice.baud = currentBaud > 0 ? currentBaud : kDefaultRate;
    }
    return choice;
}

PreferenceRecord preferencePresets(const QString& portName, long baud) {
    PreferenceRecord record;
    record.portIndex = portListPosition(portName);
    record.rateIndex = rateListPosition(baud);
    for (int number = 1; number <= 4; ++number) {
        PortDeviceEntry& entry = record.devices[static_cast<std::size_t>(number - 1)];
        const PortDeviceSource source = portDeviceSource(number);
        entry.device = portDevicePath(QStringLiteral("COM%1").arg(number));
        entry.fromEnvironment = source == PortDeviceSource::Environment;
        entry.source = sourceName(number, source);
    }
    record.available = availableSerialPorts();
    return record;
}

void storeChosenDevices(const PreferenceRecord& start, const PreferenceRecord& chosen) {
    for (int number = 1; number <= 4; ++number) {
        const auto i = static_cast<std::size_t>(number - 1);
        // The field for such an entry only mirrors the environment, so its path must not be copied
        // into the settings.
        if (start.devices[i].fromEnvironment) {
            continue;
        }
        const QString device = chosen.devices[i].device.trimmed();
        // The comparison is with the path at the start, so accepting the dialog unchanged writes
        // nothing.
        if (device != start.devices[i].device) {
            setPortDeviceSetting(number, device);
        }
    }
}

// A reason follows the fixed text after one blank line; without a reason there are no trailing
// line breaks.
QString comPortErrorText(const QString& reason) {
    const QString error = QString::fromLatin1(strings::kComPortError);
    return reason.isEmpty() ? error : error + QStringLiteral("\n\n") + reason;
}

ExposureOutcome setExposureLevel(SerialLink& link, int level) {
    // Returns before the link is used, so an out-of-range level sends nothing to the camera.
    if (level < kLowestLevel || level > kHighestLevel) {
        return ExposureOutcome::OutOfRange;
    }
    return SetExposure(link, static_cast<std::uint8_t>(level)) ? ExposureOutcome::Set
                                                               : ExposureOutcome::Failed;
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
    // Reached for Failed, which leaves the switch by its break.
    return QString::fromLatin1(strings::kExposureFailed);
}
