// The id of every command of the main window: the number a menu item, a key or a bar button
// sends. The command table (command_table.h) gives each id its captions, keys and rules.
#ifndef LUMETTA_COMMAND_IDS_H
#define LUMETTA_COMMAND_IDS_H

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
    CmdDocumentOpen = 57601, // the generic document command (no key: Ctrl+O is Open)
    CmdDocumentSave = 57603, // the generic document command (no key: Ctrl+S is Save)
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

#endif
