// What the camera commands ask of the main window beyond the transfer host and the shared
// window surface (command_window.h: status notifications, status notes, the photo view): the
// index view's cells, the switch back to the index view, the end of each photo and the start and
// end of each download. The Qt main window implements it; tests and the command-line front end
// implement it without a display.
#ifndef LUMETTA_CAMERA_WINDOW_H
#define LUMETTA_CAMERA_WINDOW_H

#include "command_window.h"

#include <QString>

#include <cstdint>

struct CommandReport;

// What a download fetches: the camera's index (Load Index) or photos (Load Images, Load All
// Images).
enum class DownloadKind { Index, Photos };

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

    // A download command has begun: Load Index once it is sure to run, Load Images and Load All
    // Images when there is a photo to fetch.
    virtual void downloadStarted(DownloadKind kind) { (void)kind; }
    // That download has ended, however it ended (the report), before the user is told anything
    // about it: `message` is the message box that is about to open, empty when none does. The
    // Qt main window tells the desktop here, so that a user away from the window learns of the
    // end without the box waiting for them.
    virtual void downloadEnded(DownloadKind kind, const CommandReport& report,
                               const QString& message) {
        (void)kind;
        (void)report;
        (void)message;
    }
};

#endif
