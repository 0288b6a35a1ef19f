// The keys the program must answer and the command each one sends, written out apart from the
// program's own command table, so that the model's table test and the shell's key tests check
// the program against one list. Keys are in QKeySequence's portable text form; commands are
// given by number.
#ifndef LUMETTA_TESTS_SUPPORT_ACCELERATOR_TABLE_H
#define LUMETTA_TESTS_SUPPORT_ACCELERATOR_TABLE_H

namespace test_support {

struct AcceleratorKey {
    const char* key;
    int id;
};

inline constexpr AcceleratorKey kAcceleratorTable[] = {
    {"Alt+1", 32829},
    {"Alt+2", 32830},
    {"Alt+3", 32831},
    {"Ctrl+A", 32771},
    {"Ctrl+C", 57634},
    {"Ctrl+Ins", 57634},
    {"Ctrl+P", 57607},
    {"Ctrl+N", 57600},
    {"Ctrl+O", 32821},
    {"Ctrl+S", 32824},
    {"Ctrl+V", 57637},
    {"Shift+Ins", 57637},
    {"Ctrl+X", 57635},
    {"Shift+Del", 57635},
    {"Ctrl+Z", 57643},
    {"Alt+Backspace", 57643},
    {"Alt+Up", 1001},
    {"Alt+Down", 1000},
    {"F1", 32876},
    {"F4", 32874},
    {"F5", 32823},
    {"F6", 32871},
    {"F7", 32870},
    {"F8", 32872},
    {"F9", 32916},
    {"F10", 32915},
    {"F11", 32914},
    {"F12", 32917},
    {"Ctrl+F6", 57680},
    {"Shift+F6", 57681},
    {"Ctrl+Shift+Up", 32920},
    {"Ctrl+Shift+Down", 32921},
};

} // namespace test_support

#endif
