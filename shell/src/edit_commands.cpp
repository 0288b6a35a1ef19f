// The photo edit commands.
#include "edit_commands.h"

void EditCommands::registerHandlers(CommandRegistry& registry) {
    // No command of this area is built yet: the table marks them handled, and the main window
    // shows them disabled until their handlers are registered here.
    (void)registry;
}
