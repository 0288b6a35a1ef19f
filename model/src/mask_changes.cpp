// The events that change the button masks.
#include "mask_changes.h"

#include "command_ids.h"
#include "index_rows.h"

namespace {

// Turns events such as a ping result, a received index, an opened file or a view switch into
// enable bits, which commandState later reads. Most handlers set or clear just the bits their
// event concerns and leave the rest, so the masks depend on the order of events. The view handlers
// also switch activeView, and the scroll buttons follow the row arithmetic, which recounts
// totalRows from the store.
void set(MainWindowState& state, ButtonGroup group, std::uint32_t bits) {
    setEnable(state, group, EnableSet, bits);
}
void clear(MainWindowState& state, ButtonGroup group, std::uint32_t bits) {
    setEnable(state, group, EnableClear, bits);
}
// Replaces the whole mask, so a bit that must survive has to be set afterwards.
void assign(MainWindowState& state, ButtonGroup group, std::uint32_t bits) {
    setEnable(state, group, EnableAssign, bits);
}

// The buttons a new window enables: Exit, Open, Preference and About.
constexpr std::uint32_t kFileAtStart =
    FileBits::Exit | FileBits::Open | FileBits::Preference | FileBits::About;
constexpr std::uint32_t kPrinting = FileBits::Print | FileBits::PrintPreview;
// Every camera button but Ping Port: what a failed ping disables.
constexpr std::uint32_t kAllCameraButPing = CameraBits::All & ~CameraBits::PingPort;
// The camera buttons of the index view: the downloads, Delete All and the selection commands.
constexpr std::uint32_t kIndexButtons = CameraBits::LoadIndex | CameraBits::LoadImages |
                                        CameraBits::DeleteAll | CameraBits::SelectAll |
                                        CameraBits::CancelSelect;
// What opening a file disables: every camera button but Ping Port and Load Index.
constexpr std::uint32_t kOpenClearsCamera = CameraBits::LoadImages | CameraBits::DeleteAll |
                                            CameraBits::SelectAll | CameraBits::CancelSelect |
                                            CameraBits::ReturnToIndex | CameraBits::Unassigned;
constexpr std::uint32_t kTurnsAndFlips = ImageBits::TurnRight | ImageBits::TurnLeft |
                                         ImageBits::Turn180 | ImageBits::FlipVertical |
                                         ImageBits::FlipHorizontal;
// The image buttons of the photo view whatever the photo: the zoom steps and Bright.
constexpr std::uint32_t kPhotoViewImage =
    ImageBits::ZoomIn | ImageBits::ZoomOut | ImageBits::Bright;

} // namespace

void onMainWindowCreated(MainWindowState& state, bool pingOk) {
    assign(state, FileBar, kFileAtStart);
    assign(state, CameraBar, 0);
    set(state, CameraBar, CameraBits::PingPort);
    // Must follow the assignment of 0 above, which would wipe the Load Index bit a good ping sets.
    onPingResult(state, pingOk);
    assign(state, ImageBar, 0);
    assign(state, NavBar, 0);
    set(state, NavBar, NavBits::BarSwitches);
}

void onPingResult(MainWindowState& state, bool pingOk) {
    if (pingOk) {
        set(state, CameraBar, CameraBits::LoadIndex);
    } else {
        clear(state, CameraBar, kAllCameraButPing);
    }
}

void onLoadIndexChosen(MainWindowState& state) {
    state.displayMode = DisplayFit;
    state.imageSource = SourceCamera;
    state.topRow = 0;
    // Receiving the index does not bring these back; onPhotosDownloaded and onFileOpened do,
    // through FileBits::All.
    clear(state, FileBar, FileBits::Save | FileBits::SaveAs);
}

void onIndexReceived(MainWindowState& state, const PhotoStore& store) {
    set(state, FileBar, kPrinting);
    set(state, CameraBar, kIndexButtons);
    set(state, ImageBar, ImageBits::Copy);
    // Counts rows from store.photoCount, so the store must already hold the received index. At
    // topRow 0, one row disables both scroll buttons and several enable Next.
    navAfterIndexReceived(state, store);
}

void onIndexTransferFailed(MainWindowState& state) {
    clear(state, NavBar, NavBits::Scrolling);
}

void onPhotosDownloaded(MainWindowState& state) {
    set(state, FileBar, FileBits::All);
    set(state, ImageBar, kTurnsAndFlips);
}

bool onShowPhotoView(MainWindowState& state, PhotoStore& store) {
    if (state.activeView != ViewIndex) {
        return false;
    }
    state.activeView = ViewPhoto;
    set(state, CameraBar, CameraBits::ReturnToIndex);
    clear(state, CameraBar, kIndexButtons);
    set(state, ImageBar, kPhotoViewImage);
    clear(state, NavBar, NavBits::Scrolling);
    // While multiSelect is true, commandState refuses the commands whose row says NoMultiSelect,
    // so the mode ends with the index view.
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
    clear(state, CameraBar, CameraBits::ReturnToIndex);
    set(state, CameraBar, kIndexButtons);
    clear(state, ImageBar, kPhotoViewImage);
    // Uses the topRow kept from before the photo view, so the index reopens where it was left.
    // With 10 photos at 4 per row there are 3 rows: topRow 2 enables Previous only, topRow 1 both.
    navAfterReturnToIndex(state, store);
    state.zoomFactor = 1.0f;
    state.zoomStep = 0;
    // displayMode outlives the reset, and the zoom item shown as chosen has to match it.
    state.zoomCommand = state.displayMode == DisplayScaled ? CmdNormal : CmdOverView;
    store.multiSelect = false;
    return outcome;
}

void onFileOpened(MainWindowState& state) {
    set(state, FileBar, FileBits::All);
    clear(state, CameraBar, kOpenClearsCamera);
    set(state, ImageBar, ImageBits::All & ~ImageBits::Bright);
}

void onPreferencePortOpened(MainWindowState& state) {
    set(state, CameraBar, CameraBits::LoadIndex);
}

void onPreferencePortFailed(MainWindowState& state) {
    // Open and the save buttons keep their bits, since this group loses only printing.
    clear(state, FileBar, kPrinting);
    clear(state, CameraBar, kAllCameraButPing);
    clear(state, ImageBar, ImageBits::All);
    clear(state, NavBar, NavBits::Scrolling);
}

void onIndexViewResized(MainWindowState& state, const PhotoStore& store, int width, int height) {
    // Stored before updateTotalRows divides by it. At 5 per row, 5 photos make (5 + 4) / 5 = 1
    // row, which resets topRow, while 6 make 2 rows and enable Next.
    state.thumbsPerRow = width > 0 ? width / kCellPitchX : 0;
    state.visibleRows = height > 0 ? height / kCellPitchY : 0;
    // A view narrower than one cell counts as one cell per row.
    if (updateTotalRows(state, store) < 2) {
        state.topRow = 0;
        clear(state, NavBar, NavBits::Scrolling);
    } else {
        set(state, NavBar, NavBits::Next);
    }
}

// Full masks do not enable every command: the extra conditions in commandState and its transfer
// check still apply.
void enableAllButtons(MainWindowState& state) {
    assign(state, FileBar, FileBits::All);
    assign(state, CameraBar, CameraBits::All);
    assign(state, ImageBar, ImageBits::All);
    assign(state, NavBar, NavBits::All);
}

void disableAllButtons(MainWindowState& state) {
    assign(state, FileBar, 0);
    assign(state, CameraBar, 0);
    assign(state, ImageBar, 0);
    assign(state, NavBar, 0);
    assign(state, NavBar, NavBits::BarSwitches);
}
