// The print commands: Print, Print Preview, Print Setup, Print Position and the views' direct
// print. None is built yet; each registers its handler here when it is, and the class then
// receives what printing needs.
#ifndef LUMETTA_PRINT_COMMANDS_H
#define LUMETTA_PRINT_COMMANDS_H

#include "command_registry.h"

class PrintCommands final {
public:
    // Registers the handlers of the commands built so far: none yet.
    void registerHandlers(CommandRegistry& registry);
};

#endif
