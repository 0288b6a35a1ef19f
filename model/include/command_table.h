// Every command of the main window: its id, menu caption, status prompt, tool tip, keys, menu
// place and bar button. The one table the Qt layer builds the menus, the accelerators and the
// bars from, so no id, caption or key is defined twice.
#ifndef LUMETTA_COMMAND_TABLE_H
#define LUMETTA_COMMAND_TABLE_H

#include <QKeySequence>
#include <QList>
#include <span>

enum CommandId : int {
    CmdNext = 1000,
    CmdPrevious = 1001,
    CmdSelectAll = 32771,
    CmdDeleteAll = 32772,
    CmdCancelSelect = 32773,
    CmdZoomOut = 32783,
    CmdOpen = 32821,
    CmdSaveAs = 32822,
    CmdPingPort = 32823,
    CmdSave = 32824,
    CmdOptions = 32825,
    CmdPrintPosition = 32826,
    CmdPreference = 32827,
    CmdReturnToIndex = 32828,
    CmdSysBar = 32829,
    CmdCameraBar = 32830,
    CmdImageBar = 32831,
    CmdLoadImages = 32870,
    CmdLoadIndex = 32871,
    CmdLoadAllImages = 32872,
    CmdBulbMode = 32874,
    CmdSaveAll = 32875,
    CmdHelpKey = 32876, // F1: does nothing (Help is its own command)
    CmdBright = 32878,
    CmdOverView = 32881,
    CmdZoomIn = 32882,
    CmdNormal = 32884,
    CmdZoom2To1 = 32885,
    CmdZoom3To1 = 32886,
    CmdZoom4To1 = 32887,
    CmdZoom5To1 = 32888,
    CmdZoom6To1 = 32889,
    CmdZoom7To1 = 32890,
    CmdZoom8To1 = 32891,
    CmdZoom1To2 = 32892,
    CmdZoom1To3 = 32893,
    CmdZoom1To4 = 32894,
    CmdZoom1To5 = 32895,
    CmdZoom1To6 = 32896,
    CmdZoom1To7 = 32897,
    CmdZoom1To8 = 32898,
    CmdTurnRight = 32900,
    CmdTurnLeft = 32901,
    CmdTurn180 = 32902,
    CmdFlipVertical = 32903,
    CmdFlipHorizontal = 32904,
    CmdResize = 32906,
    CmdF11Key = 32914,      // F11: does nothing
    CmdAdjustAgc = 32915,   // F10: does nothing
    CmdGrayBalance = 32916, // F9: does nothing
    CmdF12Key = 32917,      // F12: does nothing
    CmdEnableAllButtons = 32920,
    CmdDisableAllButtons = 32921,
    CmdDocumentNew = 57600,  // Ctrl+N: the generic document command
    CmdDocumentOpen = 57601, // Ctrl+O: the generic document command, not Open
    CmdDocumentSave = 57603, // Ctrl+S: the generic document command, not Save
    CmdPrintSetup = 57606,
    CmdPrint = 57607,
    CmdPrintDirect = 57608,
    CmdPrintPreview = 57609,
    CmdCopy = 57634,
    CmdCut = 57635,
    CmdPaste = 57637,
    CmdUndo = 57643,
    CmdAbout = 57664,
    CmdExit = 57665,
    CmdHelp = 57670,
    CmdNextPane = 57680,
    CmdPreviousPane = 57681,
};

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
    // The key text in a caption is only text: Ctrl+O and Ctrl+S belong to the generic document
    // commands, not to Open and Save.
    const char* keys[2];
    MenuPlace menu;
    BarPlace bar;
    CommandHandler handler;
};

// The whole table: menu items in menu order (walking it in order builds every menu; a submenu
// goes where its first item appears), then the bar-only and the accelerator-only commands.
std::span<const Command> commandTable();
// The entry of an id, or null when no command has it.
const Command* findCommand(int id);
// The command's keys as key sequences (empty when it has none).
QList<QKeySequence> commandKeys(const Command& command);
// The top-level menus in menu-bar order: "&File", "&Edit", "Camera", "Image", "&Help".
std::span<const char* const> menuTitles();
// The command ids of a bar's buttons, in order.
QList<CommandId> barButtons(ButtonBar bar);

#endif
