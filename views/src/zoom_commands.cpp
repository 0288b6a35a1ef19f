// The zoom commands over the main window's zoom state.
#include "zoom_commands.h"

#include "command_table.h"
#include "photo_geometry.h"

namespace {

// Sets the four fields together, so that the step zoomBy counts from and the command the other
// zooms compare against agree with the factor.
void applyLevel(MainWindowState& state, const ZoomLevel& level) {
    state.zoomFactor = level.factor;
    state.zoomStep = level.zoomStep;
    state.displayMode = DisplayScaled;
    state.zoomCommand = level.commandId;
}

// One step up or down the table from the current step, in scaled mode.
bool zoomBy(MainWindowState& state, int delta) {
    if (state.activeView != ViewPhoto) {
        return false;
    }
    state.displayMode = DisplayScaled;
    // zoomOverView leaves the step at 0, so zooming in from the fitted display asks for step 1.
    const int step = state.zoomStep + delta;
    if (step > kMaxZoomStep || step < kMinZoomStep) {
        return false;
    }
    applyLevel(state, zoomLevelForStep(step));
    return true;
}

} // namespace

bool zoomOverView(MainWindowState& state) {
    // Factor and step are reset in whichever view is active, but true is returned only when the
    // photo view is active and the mode was not already fit.
    state.zoomFactor = 1.0f;
    state.zoomStep = 0;
    if (state.displayMode == DisplayFit) {
        return false;
    }
    state.displayMode = DisplayFit;
    state.zoomCommand = CmdOverView;
    return state.activeView == ViewPhoto;
}

bool zoomNormal(MainWindowState& state) {
    // The command is compared, not the step: after zoomOverView the step is already 0, yet the
    // normal zoom must still leave the fitted mode.
    if (state.activeView != ViewPhoto || state.zoomCommand == CmdNormal) {
        return false;
    }
    applyLevel(state, zoomLevelForStep(0));
    return true;
}

bool zoomFixedRatio(MainWindowState& state, int commandId) {
    const auto level = zoomLevelForCommand(commandId);
    if (!level || commandId == CmdNormal) {
        return false;
    }
    if (state.activeView != ViewPhoto || state.zoomCommand == commandId) {
        return false;
    }
    applyLevel(state, *level);
    return true;
}

bool zoomIn(MainWindowState& state) {
    return zoomBy(state, +1);
}

bool zoomOut(MainWindowState& state) {
    return zoomBy(state, -1);
}

bool runZoomCommand(MainWindowState& state, int commandId) {
    switch (commandId) {
    case CmdOverView:
        return zoomOverView(state);
    case CmdNormal:
        return zoomNormal(state);
    case CmdZoomIn:
        return zoomIn(state);
    case CmdZoomOut:
        return zoomOut(state);
    default:
        // An id without a zoom level ends here as false, with the state untouched.
        return zoomFixedRatio(state, commandId);
    }
}
