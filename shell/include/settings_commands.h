// The settings and camera dialogs: Options, Preference, Bulb Mode, About and Help. None is
// built yet; each registers its handler here when it is, and the class then receives what its
// dialog needs. (Delete All, a camera command with its confirmation, belongs to CameraCommands.)
#ifndef LUMETTA_SETTINGS_COMMANDS_H
#define LUMETTA_SETTINGS_COMMANDS_H

#include "command_registry.h"

class SettingsCommands final {
public:
    // Registers the handlers of the commands built so far: none yet.
    void registerHandlers(CommandRegistry& registry);
};

#endif
