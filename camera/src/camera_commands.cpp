// The camera commands' shared parts: construction, their handlers, the ping, and the two view
// switches.
#include "camera_commands.h"

#include "camera_control.h"
#include "command_ids.h"
#include "ping_port.h"
#include "status_texts.h"

#include <utility>

namespace {

constexpr long kPingBaud = 115200;

} // namespace

CameraCommands::CameraCommands(SerialLink& link, PhotoStore& store, MainWindowState& state,
                               ColorParameter& params, Ui& ui, TransferHost& host,
                               CameraWindow& window)
    : link_(link), store_(store), state_(state), params_(params), ui_(ui), host_(host),
      window_(window) {
    indexModes_.fill(-1);
}

void CameraCommands::registerHandlers(CommandRegistry& registry) {
    // Ping Port from the menu, the key or the button: no message either way; the masks show
    // the result, and the status bar which ports were tried and why none answered.
    registry.setCommandHandler(CmdPingPort, [this] { pingCamera(); });
    registry.setCommandHandler(CmdEnableAllButtons, [this] { OnEnableAllButtons(state_); });
    registry.setCommandHandler(CmdDisableAllButtons, [this] { OnDisableAllButtons(state_); });
    registry.setCommandHandler(CmdLoadIndex, [this] { OnLoadIndex(); });
    registry.setCommandHandler(CmdLoadImages, [this] { OnLoadImages(); });
    registry.setCommandHandler(CmdLoadAllImages, [this] { OnLoadAllImages(); });
}

void CameraCommands::setPingPorts(std::vector<int> ports) {
    pingPorts_ = std::move(ports);
}

bool CameraCommands::pingCamera() {
    const PingReport report = pingPorts(link_, pingOrder(pingPorts_, state_.chosenPort), kPingBaud);
    onPingResult(state_, report.answered);
    if (!report.answered) {
        window_.showPortNote(noCameraNote(report));
    }
    return report.answered;
}

void CameraCommands::showPhotoView() {
    if (onShowPhotoView(state_, store_)) {
        window_.switchToPhotoView();
    }
    window_.postStatus(StatusPhotoInfo);
}

ReturnToIndexOutcome CameraCommands::ReturnToIndex() {
    ReturnToIndexOutcome outcome = onReturnToIndex(state_, store_);
    if (outcome.switched) {
        window_.switchToIndexView();
    }
    return outcome;
}

int CameraCommands::indexModeByte(std::uint32_t i) const {
    return store_.isListed(i) ? indexModes_[i] : -1;
}
