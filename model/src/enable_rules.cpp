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
    // The zoom items show which zoom was chosen last, even while disabled.
    if (command->traits.zoom == ZoomKind::Choice) {
        return CommandState{ruleAllows(command->enable, state, store), state.zoomCommand == id,
                            true};
    }
    // No command that talks to the camera may start while a transfer dispatches events.
    if (state.transferDispatching && command->traits.talksToCamera) {
        return CommandState{};
    }
    return enabledWhen(ruleAllows(command->enable, state, store));
}
