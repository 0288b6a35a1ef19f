// Every command of the main window: its id, menu caption, status prompt, tool tip, keys, menu
// place, bar button and button picture, the mask bit that enables it, whether it may run while a
// transfer dispatches events, whether it talks to the camera and whether it is a zoom command.
// The one table the Qt layer builds the menus, the accelerators and the bars from and the enable
// rules read, so no fact about a command is written twice.
#ifndef LUMETTA_COMMAND_TABLE_H
#define LUMETTA_COMMAND_TABLE_H

#include "command_ids.h"
#include "main_window_state.h"

#include <QKeySequence>
#include <QList>

#include <cstdint>
#include <span>

// What runs when a command arrives.
enum class CommandHandler {
    Handled,         // a handler does the command's work
    DoesNothing,     // a handler exists and does nothing (the command is enabled)
    NoHandler,       // nothing handles it: shown disabled, does nothing
    GenericDocument, // the generic document command on the document that holds no data: it
                     // touches neither the photo store nor any setting
};

// The bars of the main window: three interchangeable top bars and the left bar.
enum class ButtonBar { None, Sys, Camera, Image, Left };

struct MenuPlace {
    // Top-level menu caption ("&File"); null for a command that has no menu item.
    const char* menu = nullptr;
    // Caption of the submenu inside `menu` ("Zoom In", "Rotate/ Flip"); null when the item
    // sits in the menu itself.
    const char* submenu = nullptr;
    // 0-based position among the items of its menu, or of its submenu.
    int position = -1;
    // A separator follows the item.
    bool separatorAfter = false;
};

struct BarPlace {
    ButtonBar bar = ButtonBar::None;
    // 0-based index of the button on its bar, in the bar's order.
    int index = -1;
};

// What a command's enable rule adds to its mask bit.
enum class EnableExtra {
    None,
    NoMultiSelect,   // Save, Save As: and no multiple selection
    NotFileListing,  // Return To Index, Resize: and the listed photos do not come from a file
    IndexOfDownload, // Save All: and the index view (CameraBar's Return To Index bit clear) of
                     // a camera listing
    PhotoView,       // Gray Balance, the zoom ratios: and the photo view is shown
};

// The part of the enable rule a command's row states. A command no mask governs is always
// enabled (only a missing handler, or a transfer for a camera command, disables it).
struct EnableRule {
    bool masked = false;
    ButtonGroup group = FileBar;
    std::uint32_t bit = 0;
    EnableExtra extra = EnableExtra::None;
};

// Which zoom command a command is, if any.
enum class ZoomKind {
    None,
    Step,   // Zoom In, Zoom Out: one step of the zoom table
    Choice, // OverView, Normal, 2:1 ... 1:8: a menu item checked while it is the last choice
};

struct CommandTraits {
    // It talks to the camera, so it may not start while a transfer dispatches events.
    bool talksToCamera = false;
    // It may run while a transfer dispatches events: it neither talks to the camera nor changes
    // what the transfer reads or writes (the store, the selection, the masks, the link). Every
    // other command is disabled while a transfer runs.
    bool runsDuringTransfer = false;
    ZoomKind zoom = ZoomKind::None;
};

struct Command {
    CommandId id;
    // Short name for logs and tests ("Load Index").
    const char* name;
    // Menu caption exactly as shown, "\t" separating the key text; "" when there is no item.
    const char* caption;
    // Message-pane text while the item or button is highlighted; "" for none.
    const char* prompt;
    // Tool-tip text of the bar button; "" for none.
    const char* tip;
    // Up to two keys in QKeySequence's portable text form ("Ctrl+Insert"); null when unused.
    // The key text in a caption is only text; the keys that work are these.
    const char* keys[2];
    MenuPlace menu;
    BarPlace bar;
    CommandHandler handler;
    EnableRule enable;
    CommandTraits traits;
    // The name of the bar button's picture in the artwork manifest (resources/
    // artwork_manifest.txt), which gives its four files Buttons/<picture>_<state>.png (state
    // normal, pressed, focused or disabled); null for a command without a button.
    const char* picture = nullptr;
    // The freedesktop icon name of the menu item's icon in the desktop's icon theme
    // ("document-open"); where the theme lacks it, the menu shows the button picture. Null for
    // a command whose menu item shows only the button picture, if it has one. The bars always
    // show the program's own pictures.
    const char* themeIcon = nullptr;
};

// The whole table: menu items in menu order (walking it in order builds every menu; a submenu
// goes where its first item appears), then the bar-only and the accelerator-only commands.
std::span<const Command> commandTable();
// The entry of an id, or null when no command has it.
const Command* findCommand(int id);
// The command a submenu's icon stands for: "Zoom In" and "Zoom Out" show those commands'
// icons, "Rotate/ Flip" that of Turn Right; null for any other caption.
const Command* submenuIconCommand(const char* submenu);
// The command's keys as key sequences (empty when it has none).
QList<QKeySequence> commandKeys(const Command& command);
// The top-level menus in menu-bar order: "&File", "&Edit", "Camera", "Image", "&Help".
std::span<const char* const> menuTitles();
// The command ids of a bar's buttons, in order.
QList<CommandId> barButtons(ButtonBar bar);
// The table's facts about command id; false for an id outside the table.
bool isCameraCommand(int id);
bool runsDuringTransfer(int id);
bool isZoomCommand(int id);

#endif
