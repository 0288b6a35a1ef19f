// The file commands: Exit and the generic document commands of Ctrl+N, Ctrl+O and Ctrl+S, which
// run on the window's document and touch neither the photo store nor any setting. Open, Save,
// Save All and Save As join them here when they are built. They reach the window only through
// FileWindow, so they run without a CMainFrame.
#ifndef LUMETTA_FILE_COMMANDS_H
#define LUMETTA_FILE_COMMANDS_H

#include "command_registry.h"
#include "tarn_doc.h"

// What the file commands ask of the main window.
class FileWindow {
public:
    virtual ~FileWindow() = default;
    // Closes the main window as its close box would (which waits for a running transfer).
    virtual void closeMainWindow() = 0;
};

class FileCommands final {
public:
    // document and window belong to the caller and outlive this object.
    FileCommands(CTarnDoc& document, FileWindow& window) : document_(document), window_(window) {}

    // Registers Exit, Document New, Document Open and Document Save.
    void registerHandlers(CommandRegistry& registry);

private:
    CTarnDoc& document_;
    FileWindow& window_;
};

#endif
