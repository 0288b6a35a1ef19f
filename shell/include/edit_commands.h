// The photo edit commands: Turn Right, Turn Left, Turn 180, Flip Vertical, Flip Horizontal,
// Resize and Bright, each changing the shown photo. None is built yet; each registers its
// handler here when it is, and the class then receives the store, the window state and the Ui
// it needs.
#ifndef LUMETTA_EDIT_COMMANDS_H
#define LUMETTA_EDIT_COMMANDS_H

#include "command_registry.h"

class EditCommands final {
public:
    // Registers the handlers of the commands built so far: none yet.
    void registerHandlers(CommandRegistry& registry);
};

#endif
