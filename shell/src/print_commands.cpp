// The print commands.
#include "print_commands.h"

void PrintCommands::registerHandlers(CommandRegistry& registry) {
    // No command of this area is built yet: the table marks them handled, and the main window
    // shows them disabled until their handlers are registered here.
    (void)registry;
}
