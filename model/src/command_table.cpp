// The command table of the main window.
#include "command_table.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Rows and kMenuTitles share these constants, so a menu is named by the same text in both places
// and a caption changes in one spot. The ampersand marks the letter that Qt uses as the mnemonic,
// Alt+F for File.
constexpr const char* kFile = "&File";
constexpr const char* kEdit = "&Edit";
constexpr const char* kCamera = "Camera";
// Also the parent that subItem writes into each submenu entry, so the three submenus hang under
// this menu.
constexpr const char* kImage = "Image";
constexpr const char* kHelpMenu = "&Help";
// The submenu captions serve as keys as well as labels: submenuIconCommand compares its argument
// with them character for character.
constexpr const char* kZoomInMenu = "Zoom In";
constexpr const char* kZoomOutMenu = "Zoom Out";
// The space after the slash belongs to the key; "Rotate/Flip" without it would find no icon in
// submenuIconCommand.
constexpr const char* kRotateFlipMenu = "Rotate/ Flip";

// The order here is the order menuTitles hands out. Submenu captions stay out, since their entries
// already name kImage as their menu. The size is written out, so when a title is removed the 5
// must shrink with it, or the last slot becomes a null pointer.
constexpr std::array<const char*, 5> kMenuTitles = {kFile, kEdit, kCamera, kImage, kHelpMenu};

using H = CommandHandler;
using B = ButtonBar;

// Places an entry directly in a menu; the null submenu tells it apart from what subItem builds.
// Positions count from 0 within the menu, and separatorAfter asks for a line below the entry:
// item(kFile, 3, true) puts Save As fourth in File with a separator before Print.
constexpr MenuPlace item(const char* menu, int position, bool separatorAfter = false) {
    return MenuPlace{menu, nullptr, position, separatorAfter};
}
// Positions start again at 0 in each submenu, so 2:1 and 1:2 both have position 0 without
// clashing. The menu is fixed to kImage; a submenu under another menu would need its own helper.
constexpr MenuPlace subItem(const char* submenu, int position, bool separatorAfter = false) {
    return MenuPlace{kImage, submenu, position, separatorAfter};
}
// For rows that no menu shows, such as the bar-only zooms and the key-only commands. It takes
// MenuPlace's default values, so those defaults must go on meaning "no menu".
constexpr MenuPlace kNoMenu{};
// The index gives the place on the bar and does not depend on the row's place in the table: Exit
// is the last File row, yet has index 0 on the Sys bar. barButtons sorts by it.
constexpr BarPlace button(ButtonBar bar, int index) {
    return BarPlace{bar, index};
}
// For rows without a button. Its bar must never equal a real one, or barButtons would list these
// rows as buttons of that bar.
constexpr BarPlace kNoBar{};
using X = EnableExtra;
// Ties a command to one bit of a button group, with an optional extra condition. Several commands
// may share a bit: Save, Save All and the zoom ratios all name FileBits::Save and differ only in
// the extra. The group need not match a button of the command either; Resize has no button and
// still follows CameraBits::ReturnToIndex.
constexpr EnableRule mask(ButtonGroup group, std::uint32_t bit, EnableExtra extra = X::None) {
    return EnableRule{true, group, bit, extra};
}
// Names no group, bit or extra and leaves them at EnableRule's defaults, for commands that do not
// follow a button's state, such as Options and Ping Port.
constexpr EnableRule kAlways{};
// Relies on the default values of CommandTraits. Changing a default there would change what
// isCameraCommand, runsDuringTransfer and isZoomCommand answer for each row that uses this
// constant.
constexpr CommandTraits kPlain{};
// The values are, in order, talksToCamera, runsDuringTransfer and zoom. No row sets both flags: a
// command that needs the camera must not count as one that can run while a transfer is using it.
constexpr CommandTraits kTalksToCamera{true, false, ZoomKind::None};
// For commands that can go on beside a transfer without talking to the camera. Copy and Exit have
// it; Save and Open are kPlain, so runsDuringTransfer does not let them through.
constexpr CommandTraits kDuringTransfer{false, true, ZoomKind::None};
// The views' zooms change only how the photo is shown, so they run during a transfer too.
constexpr CommandTraits kZoomStep{false, true, ZoomKind::Step};
// Choice marks the entries that name a size outright, such as OverView, Normal and 2:1, while Step
// marks the Zoom In and Zoom Out buttons, which name none. isZoomCommand accepts both kinds.
constexpr CommandTraits kZoomChoice{false, true, ZoomKind::Choice};

// clang-format off
constexpr Command kCommands[] = {
    // File menu
    {CmdOpen, "Open", "&Open...\tCtrl+O", "Open file", "Open file",
     {"Ctrl+O"}, item(kFile, 0), button(B::Sys, 1), H::Handled,
     mask(FileBar, FileBits::Open), kPlain, "32821", "document-open"},
    {CmdSave, "Save", "&Save\tCtrl+S", "Save file", "Save file",
     {"Ctrl+S"}, item(kFile, 1), button(B::Sys, 2), H::Handled,
     mask(FileBar, FileBits::Save, X::NoMultiSelect), kPlain, "32824", "document-save"},
    {CmdSaveAll, "Save All", "Save All", "Save All images", "Save All ",
     {}, item(kFile, 2), kNoBar, H::Handled,
     mask(FileBar, FileBits::Save, X::IndexOfDownload), kPlain, nullptr},
    {CmdSaveAs, "Save As", "Save &As...", "Save the image as a new name", "Save As",
     {}, item(kFile, 3, true), button(B::Sys, 3), H::Handled,
     mask(FileBar, FileBits::SaveAs, X::NoMultiSelect), kPlain, "32822", "document-save-as"},
    {CmdPrint, "Print", "&Print...\tCtrl+P", "Print the active document", "Print",
     {"Ctrl+P"}, item(kFile, 4), button(B::Sys, 4), H::Handled,
     mask(FileBar, FileBits::Print), kPlain, "57607", "document-print"},
    {CmdPrintPreview, "Print Preview", "Print Pre&view", "Display full pages", "Print Preview",
     {}, item(kFile, 5), button(B::Sys, 5), H::Handled,
     mask(FileBar, FileBits::PrintPreview), kPlain, "57609", "document-print-preview"},
    {CmdPrintSetup, "Print Setup", "P&rint Setup...", "Change the printer and printing options",
     "Print Setup", {}, item(kFile, 6), kNoBar, H::Handled,
     kAlways, kDuringTransfer, nullptr, "document-page-setup"},
    {CmdPrintPosition, "Print Position", "Print Pos&ition...",
     "Choose printing photo parameter about paper", "print position",
     {}, item(kFile, 7, true), kNoBar, H::Handled,
     kAlways, kDuringTransfer, nullptr},
    {CmdOptions, "Options", "Options", "Set Sound & Background ", "Set Options",
     {}, item(kFile, 8), kNoBar, H::Handled,
     kAlways, kDuringTransfer, nullptr},
    {CmdPreference, "Preference", "Preference", "COM Port Setup", "Preference",
     {}, item(kFile, 9), button(B::Sys, 6), H::Handled,
     mask(FileBar, FileBits::Preference), kTalksToCamera, "32827", "preferences-system"},
    {CmdPingPort, "Ping Port", "Ping  Port\tF5", "Ping Port", "Ping Port",
     {"F5"}, item(kFile, 10, true), button(B::Camera, 0), H::Handled,
     kAlways, kTalksToCamera, "32823"},
    {CmdExit, "Exit", "E&xit", "Quit the application; prompts to save documents", "Exit",
     {}, item(kFile, 11), button(B::Sys, 0), H::Handled,
     mask(FileBar, FileBits::Exit), kDuringTransfer, "57665", "application-exit"},
    // Edit menu
    {CmdCopy, "Copy", "&Copy\tCtrl+C", "Copy the selection and put it on the Clipboard", "Copy",
     {"Ctrl+C", "Ctrl+Ins"}, item(kEdit, 0), button(B::Image, 7), H::Handled,
     mask(ImageBar, ImageBits::Copy), kDuringTransfer, "57634", "edit-copy"},
    {CmdDeleteAll, "Delete All", "Delete All", "Delete all images", "Delete All",
     {}, item(kEdit, 1, true), button(B::Camera, 3), H::Handled,
     mask(CameraBar, CameraBits::DeleteAll), kTalksToCamera, "32772", "edit-delete"},
    {CmdSelectAll, "Select All", "Select All", "Select All Images", "Select All Images",
     {"Ctrl+A"}, item(kEdit, 2), button(B::Camera, 4), H::Handled,
     mask(CameraBar, CameraBits::SelectAll), kPlain, "32771", "edit-select-all"},
    {CmdCancelSelect, "Cancel Select", "Cancel Select", "Cancel Select", "Cancel Select",
     {}, item(kEdit, 3, true), button(B::Camera, 5), H::Handled,
     mask(CameraBar, CameraBits::CancelSelect), kPlain, "32773"},
    {CmdPrevious, "PREVIOUS", "PREVIOUS", "Previous", "Previous",
     {"Alt+Up"}, item(kEdit, 4), button(B::Left, 3), H::Handled,
     mask(NavBar, NavBits::Previous), kDuringTransfer, "1001", "go-up"},
    {CmdNext, "Next", "Next ", "Next", "Next",
     {"Alt+Down"}, item(kEdit, 5), button(B::Left, 4), H::Handled,
     mask(NavBar, NavBits::Next), kDuringTransfer, "1000", "go-down"},
    // Camera menu
    {CmdLoadIndex, "Load Index", "Load  Index\tF6", "Load Index Image", "Load Index",
     {"F6"}, item(kCamera, 0), button(B::Camera, 1), H::Handled,
     mask(CameraBar, CameraBits::LoadIndex), kTalksToCamera, "32871"},
    {CmdLoadImages, "Load Images", "Load  Images\tF7", "Load Images", "Load Images",
     {"F7"}, item(kCamera, 1), button(B::Camera, 2), H::Handled,
     mask(CameraBar, CameraBits::LoadImages), kTalksToCamera, "32870"},
    {CmdLoadAllImages, "Load All Images", "Load  All  Images\tF8", "Load All images",
     "All Images", {"F8"}, item(kCamera, 2, true), kNoBar, H::Handled,
     mask(CameraBar, CameraBits::LoadImages), kTalksToCamera, nullptr},
    {CmdBulbMode, "Bulb Mode", "Bulb  Mode\tF4", "Set Exposure Time", "Exposure Time",
     {"F4"}, item(kCamera, 3), kNoBar, H::Handled,
     mask(CameraBar, CameraBits::LoadIndex), kTalksToCamera, nullptr},
    // Image menu: OverView, Normal, then the Zoom In, Zoom Out and Rotate/ Flip submenus
    // (positions 2, 3 and 4 of the menu), then Resize and Bright.
    {CmdOverView, "OverView", "OverView", "Image OverView", "OverView",
     {}, item(kImage, 0), kNoBar, H::Handled,
     kAlways, kZoomChoice, nullptr, "zoom-fit-best"},
    {CmdNormal, "Normal", "Normal ", "Normal Size", "Normal Size",
     {}, item(kImage, 1), kNoBar, H::Handled,
     kAlways, kZoomChoice, nullptr, "zoom-original"},
    {CmdZoom2To1, "2:1", "2:1", "", "", {}, subItem(kZoomInMenu, 0), kNoBar, H::Handled,
     mask(FileBar, FileBits::Save, X::PhotoView), kZoomChoice, nullptr},
    {CmdZoom3To1, "3:1", "3:1", "", "", {}, subItem(kZoomInMenu, 1), kNoBar, H::Handled,
     mask(FileBar, FileBits::Save, X::PhotoView), kZoomChoice, nullptr},
    {CmdZoom4To1, "4:1", "4:1", "", "", {}, subItem(kZoomInMenu, 2), kNoBar, H::Handled,
     mask(FileBar, FileBits::Save, X::PhotoView), kZoomChoice, nullptr},
    {CmdZoom5To1, "5:1", "5:1", "", "", {}, subItem(kZoomInMenu, 3), kNoBar, H::Handled,
     mask(FileBar, FileBits::Save, X::PhotoView), kZoomChoice, nullptr},
    {CmdZoom6To1, "6:1", "6:1", "", "", {}, subItem(kZoomInMenu, 4), kNoBar, H::Handled,
     mask(FileBar, FileBits::Save, X::PhotoView), kZoomChoice, nullptr},
    {CmdZoom7To1, "7:1", "7:1", "", "", {}, subItem(kZoomInMenu, 5), kNoBar, H::Handled,
     mask(FileBar, FileBits::Save, X::PhotoView), kZoomChoice, nullptr},
    {CmdZoom8To1, "8:1", "8:1", "", "", {}, subItem(kZoomInMenu, 6), kNoBar, H::Handled,
     mask(FileBar, FileBits::Save, X::PhotoView), kZoomChoice, nullptr},
    {CmdZoom1To2, "1:2", "1:2", "", "", {}, subItem(kZoomOutMenu, 0), kNoBar, H::Handled,
     mask(FileBar, FileBits::Save, X::PhotoView), kZoomChoice, nullptr},
    {CmdZoom1To3, "1:3", "1:3", "", "", {}, subItem(kZoomOutMenu, 1), kNoBar, H::Handled,
     mask(FileBar, FileBits::Save, X::PhotoView), kZoomChoice, nullptr},
    {CmdZoom1To4, "1:4", "1:4", "", "", {}, subItem(kZoomOutMenu, 2), kNoBar, H::Handled,
     mask(FileBar, FileBits::Save, X::PhotoView), kZoomChoice, nullptr},
    {CmdZoom1To5, "1:5", "1:5", "", "", {}, subItem(kZoomOutMenu, 3), kNoBar, H::Handled,
     mask(FileBar, FileBits::Save, X::PhotoView), kZoomChoice, nullptr},
    {CmdZoom1To6, "1:6", "1:6", "", "", {}, subItem(kZoomOutMenu, 4), kNoBar, H::Handled,
     mask(FileBar, FileBits::Save, X::PhotoView), kZoomChoice, nullptr},
    {CmdZoom1To7, "1:7", "1:7", "", "", {}, subItem(kZoomOutMenu, 5), kNoBar, H::Handled,
     mask(FileBar, FileBits::Save, X::PhotoView), kZoomChoice, nullptr},
    {CmdZoom1To8, "1:8", "1:8", "", "", {}, subItem(kZoomOutMenu, 6), kNoBar, H::Handled,
     mask(FileBar, FileBits::Save, X::PhotoView), kZoomChoice, nullptr},
    {CmdTurnRight, "Turn Right", "Turn Right 90d", "Turn Right 90 degrees ", "Turn Right",
     {}, subItem(kRotateFlipMenu, 0), button(B::Image, 2), H::Handled,
     mask(ImageBar, ImageBits::TurnRight), kPlain, "32900", "object-rotate-right"},
    {CmdTurnLeft, "Turn Left", "Turn Left 90 d", "Turn Left 90 degrees ", "Turn Left",
     {}, subItem(kRotateFlipMenu, 1), button(B::Image, 3), H::Handled,
     mask(ImageBar, ImageBits::TurnLeft), kPlain, "32901", "object-rotate-left"},
    {CmdTurn180, "Turn 180", "Turn 180 d", "Turn 180 degrees", "Turn 180 degrees",
     {}, subItem(kRotateFlipMenu, 2, true), button(B::Image, 4), H::Handled,
     mask(ImageBar, ImageBits::Turn180), kPlain, "32902"},
    {CmdFlipVertical, "Flip Vertical", "Flip Vertical", "ZUL BMP", "",
     {}, subItem(kRotateFlipMenu, 3), button(B::Image, 5), H::Handled,
     mask(ImageBar, ImageBits::FlipVertical), kPlain, "32903", "object-flip-vertical"},
    {CmdFlipHorizontal, "Flip Horizontal", "Flip Horizontal", "ZUL BMP", "",
     {}, subItem(kRotateFlipMenu, 4), button(B::Image, 6), H::Handled,
     mask(ImageBar, ImageBits::FlipHorizontal), kPlain, "32904", "object-flip-horizontal"},
    {CmdResize, "Resize", "Resize", "Resize the image", "Resize the image",
     {}, item(kImage, 5), kNoBar, H::Handled,
     mask(CameraBar, CameraBits::ReturnToIndex, X::NotFileListing), kPlain, nullptr},
    {CmdBright, "Bright", "Bright", "Bright", "Bright",
     {}, item(kImage, 6), button(B::Image, 8), H::Handled,
     mask(ImageBar, ImageBits::Bright), kPlain, "32878"},
    // Help menu
    {CmdAbout, "About", "&About Lumetta...",
     "Display program information, version number and copyright", "About",
     {}, item(kHelpMenu, 0), kNoBar, H::Handled,
     mask(FileBar, FileBits::About), kDuringTransfer, nullptr, "help-about"},
    {CmdHelp, "Help", "Help", "Help ", "Help", {}, item(kHelpMenu, 1), button(B::Sys, 7),
     H::Handled,
     kAlways, kDuringTransfer, "57670", "help-contents"},
    // Commands that only the bars carry
    {CmdZoomIn, "Zoom In", "", "Zoom In", "Zoom In", {}, kNoMenu, button(B::Image, 0), H::Handled,
     mask(ImageBar, ImageBits::ZoomIn), kZoomStep, "32882", "zoom-in"},
    {CmdZoomOut, "Zoom Out", "", "Zoom Out", "Zoom Out", {}, kNoMenu, button(B::Image, 1),
     H::Handled,
     mask(ImageBar, ImageBits::ZoomOut), kZoomStep, "32783", "zoom-out"},
    {CmdReturnToIndex, "Return To Index", "", "Return to index View", " Return To Index",
     {}, kNoMenu, button(B::Camera, 6), H::Handled,
     mask(CameraBar, CameraBits::ReturnToIndex, X::NotFileListing), kPlain, "32828"},
    {CmdSysBar, "SYS BAR", "", "SYS BAR", "SYS BAR", {"Alt+1"}, kNoMenu, button(B::Left, 0),
     H::Handled,
     mask(NavBar, NavBits::SysBar), kDuringTransfer, "32829"},
    {CmdCameraBar, "CAMERA BAR", "", "CAMERA BAR", "CAMERA BAR", {"Alt+2"}, kNoMenu,
     button(B::Left, 1), H::Handled,
     mask(NavBar, NavBits::CameraBar), kDuringTransfer, "32830"},
    {CmdImageBar, "IMAGE BAR", "", "IMAGE BAR", "IMAGE BAR", {"Alt+3"}, kNoMenu,
     button(B::Left, 2), H::Handled,
     mask(NavBar, NavBits::ImageBar), kDuringTransfer, "32831"},
    // Commands that only the keys send
    {CmdHelpKey, "Help Key", "", "", "", {"F1"}, kNoMenu, kNoBar, H::DoesNothing,
     kAlways, kDuringTransfer, nullptr},
    {CmdGrayBalance, "Gray Balance", "", "", "", {"F9"}, kNoMenu, kNoBar, H::DoesNothing,
     mask(FileBar, FileBits::Save, X::PhotoView), kDuringTransfer, nullptr},
    {CmdAdjustAgc, "Adjust AGC", "", "", "", {"F10"}, kNoMenu, kNoBar, H::DoesNothing,
     kAlways, kDuringTransfer, nullptr},
    {CmdF11Key, "F11 Key", "", "", "", {"F11"}, kNoMenu, kNoBar, H::DoesNothing,
     kAlways, kDuringTransfer, nullptr},
    {CmdF12Key, "F12 Key", "", "", "", {"F12"}, kNoMenu, kNoBar, H::DoesNothing,
     kAlways, kDuringTransfer, nullptr},
    {CmdDocumentNew, "Document New", "", "", "", {"Ctrl+N"}, kNoMenu, kNoBar,
     H::GenericDocument,
     kAlways, kDuringTransfer, nullptr},
    // The generic Open and Save of the document, which holds no data, have no key: Ctrl+O and
    // Ctrl+S run the program's Open and Save, as the File menu shows beside them.
    {CmdDocumentOpen, "Document Open", "", "", "", {}, kNoMenu, kNoBar,
     H::GenericDocument,
     kAlways, kDuringTransfer, nullptr},
    {CmdDocumentSave, "Document Save", "", "", "", {}, kNoMenu, kNoBar,
     H::GenericDocument,
     kAlways, kDuringTransfer, nullptr},
    {CmdPaste, "Paste", "", "", "", {"Ctrl+V", "Shift+Ins"}, kNoMenu, kNoBar, H::NoHandler,
     kAlways, kPlain, nullptr},
    {CmdCut, "Cut", "", "", "", {"Ctrl+X", "Shift+Del"}, kNoMenu, kNoBar, H::NoHandler,
     kAlways, kPlain, nullptr},
    {CmdUndo, "Undo", "", "", "", {"Ctrl+Z", "Alt+Backspace"}, kNoMenu, kNoBar, H::NoHandler,
     kAlways, kPlain, nullptr},
    {CmdNextPane, "Next Pane", "", "", "", {"Ctrl+F6"}, kNoMenu, kNoBar, H::NoHandler,
     kAlways, kPlain, nullptr},
    {CmdPreviousPane, "Previous Pane", "", "", "", {"Shift+F6"}, kNoMenu, kNoBar,
     H::NoHandler,
     kAlways, kPlain, nullptr},
    {CmdEnableAllButtons, "Enabled All Buttons", "", "", "", {"Ctrl+Shift+Up"}, kNoMenu,
     kNoBar, H::Handled,
     kAlways, kPlain, nullptr},
    {CmdDisableAllButtons, "Disabled All Buttons", "", "", "", {"Ctrl+Shift+Down"}, kNoMenu,
     kNoBar, H::Handled,
     kAlways, kPlain, nullptr},
    // Direct print: sent by the views' print path, no menu item, key or button
    {CmdPrintDirect, "Print Direct", "", "", "", {}, kNoMenu, kNoBar, H::Handled,
     kAlways, kPlain, nullptr},
};
// clang-format on

} // namespace

// The span covers constant static storage, so it and pointers to its rows stay valid for the whole
// run. The rows come in table order; a caller that builds menus or bars has to go by the position
// and index in each row, not by the order of the rows.
std::span<const Command> commandTable() {
    return kCommands;
}

// Looks an id up by a linear scan and returns a pointer into the table, which the caller must not
// free. An id without a row gives nullptr, so the result has to be tested before use, as the three
// trait queries below do.
const Command* findCommand(int id) {
    // The first match wins, so ids must be unique. A second row with the same id would still
    // appear in commandTable but could never be found here.
    const auto it = std::find_if(std::begin(kCommands), std::end(kCommands),
                                 [id](const Command& command) { return command.id == id; });
    // The end iterator points past the last row and must not be dereferenced, hence the test
    // before the iterator is turned into a pointer.
    return it == std::end(kCommands) ? nullptr : &*it;
}

// A submenu has no row of its own in the table, so it borrows a command that carries a fitting
// icon name. The result is meant for its icon only; the submenu does not run that command.
const Command* submenuIconCommand(const char* submenu) {
    // This has to come before the string_view, whose constructor may not be given a null pointer.
    // Null is an ordinary value here, because item leaves the submenu of its entries null.
    if (submenu == nullptr) {
        return nullptr;
    }
    // Wrapping the caption makes the comparisons below compare text. Two plain char pointers would
    // compare addresses, and an equal caption stored elsewhere in the program would then not
    // match.
    const std::string_view caption(submenu);
    if (caption == kZoomInMenu) {
        // The ratios inside this submenu, 2:1 to 8:1, have no icon name, so the bar's Zoom In
        // button lends its "zoom-in".
        return findCommand(CmdZoomIn);
    }
    if (caption == kZoomOutMenu) {
        // The same loan for 1:2 to 1:8, from the bar's Zoom Out button.
        return findCommand(CmdZoomOut);
    }
    if (caption == kRotateFlipMenu) {
        // This submenu mixes turns and flips; its first entry, Turn Right, stands for all five.
        return findCommand(CmdTurnRight);
    }
    // Any other caption ends here, a top-level title such as "&File" included, and the caller has
    // to do without an icon.
    return nullptr;
}

// Turns the key texts of a row into Qt key sequences and keeps their order: Copy gives Ctrl+C,
// then Ctrl+Ins. A row with no keys, such as Print Direct, gives an empty list.
QList<QKeySequence> commandKeys(const Command& command) {
    QList<QKeySequence> keys;
    for (const char* key : command.keys) {
        // Slots that a row leaves unfilled are null. Without the test each of them would add an
        // empty key sequence to the list.
        if (key != nullptr) {
            // PortableText reads names such as "Ctrl" and "Ins" the same way in every language;
            // the native format would expect the translated names and could fail to read the
            // table's texts.
            keys.append(QKeySequence(QString::fromLatin1(key), QKeySequence::PortableText));
        }
    }
    return keys;
}

// The texts equal the menu field of the rows, so a caller can collect the entries of each title by
// comparing the two. The storage is static and must not be freed.
std::span<const char* const> menuTitles() {
    return kMenuTitles;
}

// Gives the ids of one bar in button order, in three steps: collect the rows, sort them by index,
// keep the ids. For Sys the result is Exit, Open, Save, Save As, Print, Print Preview, Preference,
// Help, from indices 0 to 7.
QList<CommandId> barButtons(ButtonBar bar) {
    QList<const Command*> onBar;
    for (const Command& command : kCommands) {
        // The second test makes ButtonBar::None give an empty list. Without it, rows that have no
        // button could match None and be returned as if they formed a bar.
        if (command.bar.bar == bar && bar != ButtonBar::None) {
            // Keeping the address is enough, since the rows are constant and outlive the list.
            onBar.append(&command);
        }
    }
    // std::sort does not keep the order of equal elements, so two buttons of one bar must not
    // share an index; their order would be unspecified.
    std::sort(onBar.begin(), onBar.end(),
              [](const Command* a, const Command* b) { return a->bar.index < b->bar.index; });
    QList<CommandId> ids;
    for (const Command* command : onBar) {
        // Gaps in the indices close up here. A place in the result equals the row's index only
        // while each bar numbers its buttons from 0 without a gap, as the table now does.
        ids.append(command->id);
    }
    return ids;
}

// The row's trait decides, not the menu or bar it sits on: Select All stands on the Camera bar but
// gives false, while Preference is in the File menu and gives true.
bool isCameraCommand(int id) {
    const Command* command = findCommand(id);
    // The null test must stay first; it makes an unknown id answer false instead of being
    // dereferenced.
    return command != nullptr && command->traits.talksToCamera;
}

// An id without a row gives false, so a command that is missing from the table counts as one that
// must wait for the transfer to end.
bool runsDuringTransfer(int id) {
    const Command* command = findCommand(id);
    return command != nullptr && command->traits.runsDuringTransfer;
}

// Steps and choices both count, so Zoom In and 2:1 give true alike; a caller that must tell them
// apart reads traits.zoom itself.
bool isZoomCommand(int id) {
    const Command* command = findCommand(id);
    return command != nullptr && command->traits.zoom != ZoomKind::None;
}
