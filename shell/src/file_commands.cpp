// The file commands.
#include "file_commands.h"

#include "command_ids.h"

void FileCommands::registerHandlers(CommandRegistry& registry) {
    registry.setCommandHandler(CmdExit, [this] { window_.closeMainWindow(); });
    // Ctrl+N, Ctrl+O and Ctrl+S: the generic commands of the document, which holds no data.
    registry.setCommandHandler(CmdDocumentNew, [this] { document_.OnFileNew(); });
    registry.setCommandHandler(CmdDocumentOpen, [this] { document_.OnFileOpen(); });
    registry.setCommandHandler(CmdDocumentSave, [this] { document_.OnFileSave(); });
}
