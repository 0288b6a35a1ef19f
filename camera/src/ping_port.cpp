// Ping Port and the enable-all / disable-all commands: the camera half here, the mask changes
// from the main window's state (model/).
#include "ping_port.h"

#include "camera_control.h"
#include "mask_changes.h"

namespace {

constexpr long kPingBaud = 115200;

} // namespace

bool PingCamera(SerialLink& link) {
    return OpenAndPing(link, 1, kPingBaud) || OpenAndPing(link, 2, kPingBaud);
}

bool OnPingPort(SerialLink& link, MainWindowState& state) {
    const bool answered = PingCamera(link);
    onPingResult(state, answered);
    return answered;
}

void OnEnableAllButtons(MainWindowState& state) {
    enableAllButtons(state);
}

void OnDisableAllButtons(MainWindowState& state) {
    disableAllButtons(state);
}
