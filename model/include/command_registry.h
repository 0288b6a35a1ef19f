// Where the command areas put their handlers. Each area (the camera commands, the file, view,
// edit, print and settings commands) registers the handlers it owns into a CommandRegistry; the
// main window runs a command through the handler registered for its id. CommandHandlers is the
// plain registry the main window keeps, usable without a display.
#ifndef LUMETTA_COMMAND_REGISTRY_H
#define LUMETTA_COMMAND_REGISTRY_H

#include <QHash>

#include <functional>

class CommandRegistry {
public:
    virtual ~CommandRegistry() = default;

    // Gives command id a handler, replacing one it had; an empty function removes it.
    virtual void setCommandHandler(int id, std::function<void()> handler) = 0;
};

class CommandHandlers final : public CommandRegistry {
public:
    void setCommandHandler(int id, std::function<void()> handler) override;
    bool contains(int id) const { return handlers_.contains(id); }
    // The handler of id, empty when it has none. A copy, so that a handler may replace itself
    // while it runs.
    std::function<void()> handler(int id) const { return handlers_.value(id); }

private:
    QHash<int, std::function<void()>> handlers_;
};

// Registers an empty handler for every command the table marks as doing nothing (F1, F9, F10,
// F11 and F12): enabled, and nothing happens.
void registerInertCommands(CommandRegistry& registry);

#endif
