// The view commands.
#include "view_commands.h"

#include "command_table.h"
#include "img_view.h"
#include "selection_commands.h"
#include "tarn_view.h"
#include "view_switch.h"
#include "zoom_commands.h"

// Binds command ids to small lambdas that act on window_, store_, views_ and state_. The zoom
// commands are not listed one by one: each entry of the command table whose traits carry a zoom
// kind gets a handler that passes its own id to runZoom. The lambdas hold this object's address,
// so it must live for as long as the registry may call them.
void ViewCommands::registerHandlers(CommandRegistry& registry) {
    registry.setCommandHandler(CmdSysBar, [this] { window_.showTopBar(TopBarSys); });
    registry.setCommandHandler(CmdCameraBar, [this] { window_.showTopBar(TopBarCamera); });
    registry.setCommandHandler(CmdImageBar, [this] { window_.showTopBar(TopBarImage); });
    registry.setCommandHandler(CmdSelectAll, [this] { selectAll(store_); });
    registry.setCommandHandler(CmdCancelSelect, [this] { cancelSelect(store_); });
    registry.setCommandHandler(CmdNext, [this] { views_.indexView()->onNext(); });
    registry.setCommandHandler(CmdPrevious, [this] { views_.indexView()->onPrevious(); });
    registry.setCommandHandler(CmdReturnToIndex, [this] { views_.returnToIndex(); });
    for (const Command& command : commandTable()) {
        if (command.traits.zoom != ZoomKind::None) {
            // Captured by value, so a handler keeps its own number and not a reference to the
            // table entry.
            const int id = command.id;
            registry.setCommandHandler(id, [this, id] { runZoom(id); });
        }
    }
    registry.setCommandHandler(CmdCopy, [this] { views_.copy(); });
}

void ViewCommands::runZoom(int id) {
    (void)runZoomCommand(state_, id);
}
