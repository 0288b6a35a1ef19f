// The button masks' one mutator and the top-bar switch.
#include "main_window_state.h"

#include "command_ids.h"

// Keeps each button group's enable mask behind one function that sets, clears or replaces bits,
// and records which top bar is shown, returning false when nothing changes.
int initialZoomCommand() {
    return CmdOverView;
}

void setEnable(MainWindowState& state, int group, int op, std::uint32_t bits) {
    // The group becomes an array index below, so one out of range is ignored.
    if (group < FileBar || group > NavBar) {
        return;
    }
    std::uint32_t& mask = state.enableMask[static_cast<std::size_t>(group)];
    switch (op) {
    case EnableAssign:
    case EnableAssignAlso:
        mask = bits;
        break;
    case EnableSet:
        mask |= bits;
        break;
    case EnableClear:
        mask &= ~bits;
        break;
    default:
        break;
    }
}

bool showTopBar(MainWindowState& state, int k) {
    if (k < TopBarSys || k > TopBarImage || k == state.shownTopBar) {
        return false;
    }
    state.shownTopBar = k;
    return true;
}
