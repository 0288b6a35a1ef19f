// The settings and camera dialogs' steps on the port map, the system's serial ports and the
// camera link.
#include "settings_devices.h"

#include "camera_control.h"
#include "port_map.h"
#include "serial_port_list.h"

namespace {

// Fills the preference record from the port map and the system's serial ports, writes changed
// device paths back, and sends a range-checked level over the camera link. preferencePresets makes
// the record a dialog starts from. storeChosenDevices needs that same record again beside the
// edited one, because it finds the changes by comparing the two.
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

PreferenceRecord preferencePresets(const QString& portName, long baud) {
    PreferenceRecord record;
    record.portIndex = portListPosition(portName);
    record.rateIndex = rateListPosition(baud);
    // Port numbers count from 1 and the array from 0, so COM1 is kept in devices[0] and COM4 in
    // devices[3].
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
        if (start.devices[i].fromEnvironment) {
            continue;
        }
        const QString device = chosen.devices[i].device.trimmed();
        // Only a changed path is written, so an untouched default does not turn into a stored
        // setting.
        if (device != start.devices[i].device) {
            setPortDeviceSetting(number, device);
        }
    }
}

ExposureOutcome setExposureLevel(SerialLink& link, int level) {
    // The check comes before the cast to eight bits, which would turn 257 into 1.
    if (level < kLowestLevel || level > kHighestLevel) {
        return ExposureOutcome::OutOfRange;
    }
    return SetExposure(link, static_cast<std::uint8_t>(level)) ? ExposureOutcome::Set
                                                               : ExposureOutcome::Failed;
}
