// The values every view and command of the main window consults: where the listed photos came
// from, which view is shown, the photo view's zoom, the index view's rows, the four button
// masks, the top bar shown, and whether a camera transfer is dispatching events.
#ifndef LUMETTA_MAIN_WINDOW_STATE_H
#define LUMETTA_MAIN_WINDOW_STATE_H

#include "command_ids.h"

#include <array>
#include <cstdint>

enum ImageSource : int { SourceNone = 0, SourceFile = 3, SourceCamera = 4 };
enum ActiveView : int { ViewIndex = 1, ViewPhoto = 2 };
enum DisplayMode : int { DisplayFit = 5, DisplayScaled = 6 };

// The four button masks, one per bar; the index into MainWindowState::enableMask.
enum ButtonGroup : int { FileBar = 0, CameraBar = 1, ImageBar = 2, NavBar = 3 };

// The bits of each mask: one per button.
namespace FileBits {
inline constexpr std::uint32_t Exit = 1;
inline constexpr std::uint32_t Open = 2;
inline constexpr std::uint32_t Save = 4;
inline constexpr std::uint32_t SaveAs = 8;
inline constexpr std::uint32_t Print = 16;
inline constexpr std::uint32_t PrintPreview = 32;
inline constexpr std::uint32_t Preference = 64;
inline constexpr std::uint32_t About = 128;
inline constexpr std::uint32_t All =
    Exit | Open | Save | SaveAs | Print | PrintPreview | Preference | About;
} // namespace FileBits

namespace CameraBits {
inline constexpr std::uint32_t PingPort = 1;
inline constexpr std::uint32_t LoadIndex = 2;  // also Bulb Mode
inline constexpr std::uint32_t LoadImages = 4; // also Load All Images
inline constexpr std::uint32_t DeleteAll = 8;
inline constexpr std::uint32_t SelectAll = 16;
inline constexpr std::uint32_t CancelSelect = 32;
inline constexpr std::uint32_t ReturnToIndex = 64;
// The bit after the last button: no command reads it, and opening a file clears it with the
// download buttons.
inline constexpr std::uint32_t Unassigned = 128;
inline constexpr std::uint32_t All =
    PingPort | LoadIndex | LoadImages | DeleteAll | SelectAll | CancelSelect | ReturnToIndex;
} // namespace CameraBits

namespace ImageBits {
inline constexpr std::uint32_t ZoomIn = 1;
inline constexpr std::uint32_t ZoomOut = 2;
inline constexpr std::uint32_t TurnRight = 4;
inline constexpr std::uint32_t TurnLeft = 8;
inline constexpr std::uint32_t Turn180 = 16;
inline constexpr std::uint32_t FlipVertical = 32;
inline constexpr std::uint32_t FlipHorizontal = 64;
inline constexpr std::uint32_t Copy = 128;
inline constexpr std::uint32_t Bright = 256;
inline constexpr std::uint32_t All = ZoomIn | ZoomOut | TurnRight | TurnLeft | Turn180 |
                                     FlipVertical | FlipHorizontal | Copy | Bright;
} // namespace ImageBits

namespace NavBits {
inline constexpr std::uint32_t SysBar = 1;
inline constexpr std::uint32_t CameraBar = 2;
inline constexpr std::uint32_t ImageBar = 4;
inline constexpr std::uint32_t Previous = 8;
inline constexpr std::uint32_t Next = 16;
inline constexpr std::uint32_t All = SysBar | CameraBar | ImageBar | Previous | Next;
// The three bar switches.
inline constexpr std::uint32_t BarSwitches = SysBar | CameraBar | ImageBar;
// The two row-scrolling buttons.
inline constexpr std::uint32_t Scrolling = Previous | Next;
} // namespace NavBits

// The top bars, by the number the main window remembers.
enum TopBar : int { TopBarSys = 0, TopBarCamera = 1, TopBarImage = 2 };

struct MainWindowState {
    ImageSource imageSource = SourceNone;
    ActiveView activeView = ViewIndex;
    float zoomFactor = 1.0f;
    DisplayMode displayMode = DisplayFit;
    // Id of the zoom menu item shown checked (OverView at start).
    int zoomCommand = CmdOverView;
    // -7..7, the position of zoomFactor in the zoom table; 0 is 1:1.
    int zoomStep = 0;

    // Index view rows: the first row shown, cells per row (client width / 109, may be 0 when
    // the view is narrower than one cell: every division treats that as one cell per row),
    // whole rows that fit, and the number of rows the store fills.
    std::int32_t topRow = 0;
    std::int32_t thumbsPerRow = 0;
    std::int32_t visibleRows = 0;
    std::int32_t totalRows = 0;

    // enableMask[FileBar], [CameraBar], [ImageBar], [NavBar]: the only enable state of the
    // commands. Changed through setEnable and the operations of mask_changes.h.
    std::array<std::uint32_t, 4> enableMask{};

    // The top bar currently shown (TopBar). The SYS bar is the first shown; the main window
    // then switches to the CAMERA bar while it is built.
    int shownTopBar = TopBarSys;

    // The port (1 to 4 for COM1 to COM4) on which File > Preference last reached the camera, 0
    // before it did: Ping Port and Load Index try it first, then COM1 and COM2.
    int chosenPort = 0;

    // Set by the transfer code while a camera transfer runs and dispatches window events; no
    // camera command may start then (commandState reports them disabled).
    bool transferDispatching = false;
};

// setEnable: op 1 and op 4 assign `bits` to the group's mask, op 2 sets the given bits, op 3
// clears them; any other op, or a group outside 0..3, changes nothing.
enum EnableOp : int { EnableAssign = 1, EnableSet = 2, EnableClear = 3, EnableAssignAlso = 4 };
void setEnable(MainWindowState& state, int group, int op, std::uint32_t bits);

// Shows top bar k (0 SYS, 1 CAMERA, 2 IMAGE): true when k differs from the one shown and is a
// valid bar, in which case the caller hides the old bar and shows the new one.
bool showTopBar(MainWindowState& state, int k);

#endif
