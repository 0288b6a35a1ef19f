// The events that change the button masks.
#include "mask_changes.h"

#include "index_rows.h"

namespace {

void set(MainWindowState& state, ButtonGroup group, std::uint32_t bits) {
    setEnable(state, group, EnableSet, bits);
}
void clear(MainWindowState& state, ButtonGroup group, std::uint32_t bits) {
    setEnable(state, group, EnableClear, bits);
}
void assign(MainWindowState& state, ButtonGroup group, std::uint32_t bits) {
    setEnable(state, group, EnableAssign, bits);
}

} // namespace

void onMainWindowCreated(MainWindowState& state, bool pingOk) {
    assign(state, FileBar, 0xC3);
    assign(state, CameraBar, 0);
    set(state, CameraBar, 1);
    onPingResult(state, pingOk);
    assign(state, ImageBar, 0);
    assign(state, NavBar, 0);
    set(state, NavBar, 7);
}

void onPingResult(MainWindowState& state, bool pingOk) {
    if (pingOk) {
        set(state, CameraBar, 2);
    } else {
        clear(state, CameraBar, 126);
    }
}

void onLoadIndexChosen(MainWindowState& state) {
    state.displayMode = DisplayFit;
    state.imageSource = SourceCamera;
    clear(state, FileBar, 12);
}

void onIndexReceived(MainWindowState& state, const PhotoStore& store) {
    set(state, FileBar, 48);
    set(state, CameraBar, 62);
    set(state, ImageBar, 128);
    navAfterIndexReceived(state, store);
}

void onIndexTransferFailed(MainWindowState& state) {
    clear(state, NavBar, 24);
}

void onPhotosDownloaded(MainWindowState& state) {
    set(state, FileBar, 255);
    set(state, ImageBar, 124);
}

bool onShowPhotoView(MainWindowState& state, PhotoStore& store) {
    if (state.activeView != ViewIndex) {
        return false;
    }
    state.activeView = ViewPhoto;
    set(state, CameraBar, 64);
    clear(state, CameraBar, 62);
    set(state, ImageBar, 259);
    clear(state, NavBar, 24);
    store.multiSelect = false;
    return true;
}

ReturnToIndexOutcome onReturnToIndex(MainWindowState& state, PhotoStore& store) {
    ReturnToIndexOutcome outcome;
    if (state.imageSource != SourceCamera) {
        return outcome;
    }
    outcome.switched = true;
    outcome.spill = store.spillPhoto(state.imageSource);
    state.activeView = ViewIndex;
    clear(state, CameraBar, 64);
    set(state, CameraBar, 62);
    clear(state, ImageBar, 259);
    navAfterReturnToIndex(state, store);
    state.zoomFactor = 1.0f;
    state.zoomStep = 0;
    state.zoomCommand = state.displayMode == DisplayScaled ? 32884 : 32881;
    store.multiSelect = false;
    return outcome;
}

void onFileOpened(MainWindowState& state) {
    set(state, FileBar, 255);
    clear(state, CameraBar, 252);
    set(state, ImageBar, 255);
}

void onPreferencePortOpened(MainWindowState& state) {
    set(state, CameraBar, 2);
}

void onPreferencePortFailed(MainWindowState& state) {
    clear(state, FileBar, 48);
    clear(state, CameraBar, 126);
    clear(state, ImageBar, 511);
    clear(state, NavBar, 24);
}

void onIndexViewResized(MainWindowState& state, const PhotoStore& store, int width, int height) {
    state.thumbsPerRow = width > 0 ? width / kCellPitchX : 0;
    state.visibleRows = height > 0 ? height / kCellPitchY : 0;
    // A view narrower than one cell counts as one cell per row.
    if (updateTotalRows(state, store) < 2) {
        state.topRow = 0;
        clear(state, NavBar, 24);
    } else {
        set(state, NavBar, 16);
    }
}

void enableAllButtons(MainWindowState& state) {
    assign(state, FileBar, 255);
    assign(state, CameraBar, 127);
    assign(state, ImageBar, 511);
    assign(state, NavBar, 31);
}

void disableAllButtons(MainWindowState& state) {
    assign(state, FileBar, 0);
    assign(state, CameraBar, 0);
    assign(state, ImageBar, 0);
    assign(state, NavBar, 0);
    assign(state, NavBar, 7);
}
