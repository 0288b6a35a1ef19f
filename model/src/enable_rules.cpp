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

// The rule of a command that the masks govern: sets `enabled` and returns true. Returns false,
// leaving `enabled` alone, for a command no rule names.
bool maskRule(int id, const MainWindowState& state, const PhotoStore& store, bool& enabled) {
    const bool noMultiSelect = !store.multiSelect;
    const bool photoViewWithSave =
        has(state, FileBar, FileBits::Save) && state.activeView == ViewPhoto;
    switch (id) {
    case CmdExit:
        enabled = has(state, FileBar, FileBits::Exit);
        return true;
    case CmdOpen:
        enabled = has(state, FileBar, FileBits::Open);
        return true;
    case CmdSave:
        enabled = has(state, FileBar, FileBits::Save) && noMultiSelect;
        return true;
    case CmdSaveAs:
        enabled = has(state, FileBar, FileBits::SaveAs) && noMultiSelect;
        return true;
    case CmdPrint:
        enabled = has(state, FileBar, FileBits::Print);
        return true;
    case CmdPrintPreview:
        enabled = has(state, FileBar, FileBits::PrintPreview);
        return true;
    case CmdPreference:
        enabled = has(state, FileBar, FileBits::Preference);
        return true;
    case CmdAbout:
        enabled = has(state, FileBar, FileBits::About);
        return true;
    case CmdSaveAll:
        // Only in the index view of a camera listing, once a photo has been downloaded.
        enabled = !has(state, CameraBar, CameraBits::ReturnToIndex) &&
                  has(state, FileBar, FileBits::Save) && state.imageSource == SourceCamera;
        return true;
    case CmdLoadIndex:
    case CmdBulbMode:
        enabled = has(state, CameraBar, CameraBits::LoadIndex);
        return true;
    case CmdLoadImages:
    case CmdLoadAllImages:
        enabled = has(state, CameraBar, CameraBits::LoadImages);
        return true;
    case CmdDeleteAll:
        enabled = has(state, CameraBar, CameraBits::DeleteAll);
        return true;
    case CmdSelectAll:
        enabled = has(state, CameraBar, CameraBits::SelectAll);
        return true;
    case CmdCancelSelect:
        enabled = has(state, CameraBar, CameraBits::CancelSelect);
        return true;
    case CmdReturnToIndex:
    case CmdResize:
        enabled =
            has(state, CameraBar, CameraBits::ReturnToIndex) && state.imageSource != SourceFile;
        return true;
    case CmdZoomIn:
        enabled = has(state, ImageBar, ImageBits::ZoomIn);
        return true;
    case CmdZoomOut:
        enabled = has(state, ImageBar, ImageBits::ZoomOut);
        return true;
    case CmdTurnRight:
        enabled = has(state, ImageBar, ImageBits::TurnRight);
        return true;
    case CmdTurnLeft:
        enabled = has(state, ImageBar, ImageBits::TurnLeft);
        return true;
    case CmdTurn180:
        enabled = has(state, ImageBar, ImageBits::Turn180);
        return true;
    case CmdFlipVertical:
        enabled = has(state, ImageBar, ImageBits::FlipVertical);
        return true;
    case CmdFlipHorizontal:
        enabled = has(state, ImageBar, ImageBits::FlipHorizontal);
        return true;
    case CmdCopy:
        enabled = has(state, ImageBar, ImageBits::Copy);
        return true;
    case CmdBright:
        enabled = has(state, ImageBar, ImageBits::Bright);
        return true;
    case CmdSysBar:
        enabled = has(state, NavBar, NavBits::SysBar);
        return true;
    case CmdCameraBar:
        enabled = has(state, NavBar, NavBits::CameraBar);
        return true;
    case CmdImageBar:
        enabled = has(state, NavBar, NavBits::ImageBar);
        return true;
    case CmdPrevious:
        enabled = has(state, NavBar, NavBits::Previous);
        return true;
    case CmdNext:
        enabled = has(state, NavBar, NavBits::Next);
        return true;
    case CmdGrayBalance:
        enabled = photoViewWithSave;
        return true;
    default:
        return false;
    }
}

bool isZoomRatio(int id) {
    return id >= CmdZoom2To1 && id <= CmdZoom1To8;
}

} // namespace

bool isCameraCommand(int id) {
    switch (id) {
    case CmdPingPort:
    case CmdLoadIndex:
    case CmdLoadImages:
    case CmdLoadAllImages:
    case CmdBulbMode:
    case CmdDeleteAll:
    case CmdPreference:
        return true;
    default:
        return false;
    }
}

CommandState commandState(int id, const MainWindowState& state, const PhotoStore& store) {
    const Command* command = findCommand(id);
    if (command == nullptr || command->handler == CommandHandler::NoHandler) {
        return CommandState{};
    }
    // The zoom items show which zoom was chosen last, even while disabled.
    if (id == CmdOverView || id == CmdNormal) {
        return CommandState{true, state.zoomCommand == id, true};
    }
    if (isZoomRatio(id)) {
        const bool enabled =
            (state.enableMask[FileBar] & FileBits::Save) != 0 && state.activeView == ViewPhoto;
        return CommandState{enabled, state.zoomCommand == id, true};
    }
    // No command that talks to the camera may start while a transfer dispatches events.
    if (state.transferDispatching && isCameraCommand(id)) {
        return CommandState{};
    }
    bool enabled = true; // commands the rules do not name are always enabled
    (void)maskRule(id, state, store, enabled);
    return enabledWhen(enabled);
}
