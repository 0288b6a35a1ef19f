// The plain command registry and the commands that do nothing.
#include "command_registry.h"

#include "command_table.h"

void CommandHandlers::setCommandHandler(int id, std::function<void()> handler) {
    if (handler) {
        handlers_.insert(id, std::move(handler));
    } else {
        // An empty std::function throws when called, so it is not stored: passing one takes the
        // command's handler away.
        handlers_.remove(id);
    }
}

void registerInertCommands(CommandRegistry& registry) {
    for (const Command& command : commandTable()) {
        if (command.handler == CommandHandler::DoesNothing) {
            // Gives F1, F9, F10, F11 and F12 a handler that returns at once.
            registry.setCommandHandler(command.id, [] {});
        }
    }
}
