// The view commands: what changes what the window shows without changing a photo, a file or the
// camera. The bar switches (SYS BAR, CAMERA BAR, IMAGE BAR), the index view's selection (Select
// All, Cancel Select) and rows (Next, PREVIOUS), Return To Index, the photo view's zoom
// (OverView, Normal, 2:1 ... 1:8, Zoom In, Zoom Out), and Copy, which puts the shown picture on
// the clipboard. They sit in the Edit and Image menus and on the bars, but none of them edits a
// photo: the photo edits (turns, flips, Resize, Bright) are EditCommands. They reach the window
// only through ViewWindow and the views' ViewSwitch, so they run without a CMainFrame.
#ifndef LUMETTA_VIEW_COMMANDS_H
#define LUMETTA_VIEW_COMMANDS_H

#include "command_registry.h"
#include "main_window_state.h"
#include "photo_store.h"

class ViewSwitch;

// What the view commands ask of the main window beyond the views.
class ViewWindow {
public:
    virtual ~ViewWindow() = default;
    // Shows top bar k (0 SYS, 1 CAMERA, 2 IMAGE) when it differs from the shown one.
    virtual void showTopBar(int k) = 0;
};

class ViewCommands final {
public:
    // Every argument belongs to the caller and outlives this object.
    ViewCommands(PhotoStore& store, MainWindowState& state, ViewSwitch& views, ViewWindow& window)
        : store_(store), state_(state), views_(views), window_(window) {}

    // Registers the commands above.
    void registerHandlers(CommandRegistry& registry);

    // A zoom command (zoom_commands.h); the photo view, once made, shows the new zoom by itself
    // (its scrolling extent and its pixels) once the command has ended.
    void runZoom(int id);

private:
    PhotoStore& store_;
    MainWindowState& state_;
    ViewSwitch& views_;
    ViewWindow& window_;
};

#endif
