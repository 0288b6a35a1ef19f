// The enable and check rule of every command, read from the four button masks, a few store
// flags and the view state, as each command's row of the command table states it. The Qt layer runs
// it for every action in one update pass.
#ifndef LUMETTA_ENABLE_RULES_H
#define LUMETTA_ENABLE_RULES_H

#include "command_table.h"
#include "main_window_state.h"
#include "photo_store.h"

struct CommandState {
    bool enabled = false;
    bool checked = false;
    // The zoom items carry a check mark; no other command does.
    bool checkable = false;
};

// The state of command `id`. Commands without a handler and ids outside the command table are
// disabled. While a transfer is dispatching events, only the commands the table marks as running
// during a transfer may be enabled: every command that talks to the camera (Ping Port, Load
// Index, Load Images, Load All Images, Bulb Mode, Delete All, Preference) and every one that
// changes the store or the selection (Open, the saves, the edits, Select All, ...) is disabled
// whatever the masks say.
CommandState commandState(int id, const MainWindowState& state, const PhotoStore& store);

#endif
