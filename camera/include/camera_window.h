// What the camera commands ask of the main window beyond the transfer host and the shared
// window surface (command_window.h: status notifications, status notes, the photo view): the
// index view's cells, the switch back to the index view and the end of each photo. The Qt main
// window implements it; tests and the command-line front end implement it without a display.
#ifndef LUMETTA_CAMERA_WINDOW_H
#define LUMETTA_CAMERA_WINDOW_H

#include "command_window.h"

#include <cstdint>

class CameraWindow : public virtual CommandWindow {
public:
    // Brings the whole main window up to date at once, before a message box or the next photo.
    // (The Qt window only runs the views' change check, which the event loop runs anyway before
    // it waits.)
    virtual void repaintMainWindow() = 0;
    // Repaints the cell of record i in the index view (the rectangle of index_rows.h's
    // invalidateThumbnail), erasing its background.
    virtual void invalidateThumbnail(std::uint32_t i) = 0;
    // The view switch of Return To Index: the index view becomes the shown view.
    virtual void switchToIndexView() = 0;

    // Record i's photo has just been fetched and written to its temp file (Load Images calls
    // this after each photo, before it fetches the next). The window has nothing to do here;
    // lumetta-cli copies the photo to its output folder at once, so that a signal during a later
    // photo loses none that was finished.
    virtual void photoDownloaded(std::uint32_t i) { (void)i; }
};

#endif
