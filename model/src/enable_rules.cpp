// The enable and check rule of every command.
#include "enable_rules.h"

#include "command_table.h"

namespace {

bool has(const MainWindowState& state, ButtonGroup group, std::uint32_t bit) {
    return (state.enableMask[static_cast<std::size_t>(group)] & bit) != 0;
}

CommandState enabledWhen(bool condition) {
    return CommandState{condition, false, false};
}

// The rule the command's row states: its mask bit and the extra condition beside it. A
// command no mask governs is enabled.
bool ruleAllows(const EnableRule& rule, const MainWindowState& state, const PhotoStore& store) {
    if (!rule.masked) {
        return true;
    }
    if (!has(state, rule.group, rule.bit)) {
        return false;
    }
    switch (rule.extra) {
    case EnableExtra::None:
        return true;
    case EnableExtra::NoMultiSelect:
        return !store.multiSelect;
    case EnableExtra::NotFileListing:
        return state.imageSource != SourceFile;
    case EnableExtra::IndexOfDownload:
        // Only in the index view of a camera listing, once a photo has been downloaded.
        return !has(state, CameraBar, CameraBits::ReturnToIndex) &&
               state.imageSource == SourceCamera;
    case EnableExtra::PhotoView:
        return state.activeView == ViewPhoto;
    }
    return false;
}

} // namespace

CommandState commandState(int id, const MainWindowState& state, const PhotoStore& store) {
    const Command* command = findCommand(id);
    if (command == nullptr || command->handler == CommandHandler::NoHandler) {
        return CommandState{};
    }
    // While a transfer dispatches events, only the commands that neither talk to the camera nor
    // change what the transfer works on may start: scrolling, Copy, the zooms, the dialogs that
    // only show or set how things look, Help and Exit.
    const bool allowedNow = !state.transferDispatching || command->traits.runsDuringTransfer;
    const bool enabled = allowedNow && ruleAllows(command->enable, state, store);
    // The zoom items show which zoom was chosen last, even while disabled.
    if (command->traits.zoom == ZoomKind::Choice) {
        return CommandState{enabled, state.zoomCommand == id, true};
    }
    return enabledWhen(enabled);
}
