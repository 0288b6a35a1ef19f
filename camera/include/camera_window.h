// What the camera commands ask of the main window beyond the transfer host: repaints, the view
// switches and the status notifications. The Qt main window implements it; tests and the
// command-line front end implement it without a display.
#ifndef LUMETTA_CAMERA_WINDOW_H
#define LUMETTA_CAMERA_WINDOW_H

#include <QString>

#include <cstdint>

struct CommandReport;

// What a download fetches: the camera's index (Load Index) or photos (Load Images, Load All
// Images).
enum class DownloadKind { Index, Photos };

class CameraWindow {
public:
    virtual ~CameraWindow() = default;

    // Repaints the whole main window at once.
    virtual void repaintMainWindow() = 0;
    // Repaints the cell of record i in the index view (the rectangle of index_rows.h's
    // invalidateThumbnail), erasing its background.
    virtual void invalidateThumbnail(std::uint32_t i) = 0;
    // The view switch of showPhotoView: the photo view becomes the shown view and recomputes
    // its scroll range for the current photo and zoom. The state has been changed already.
    virtual void switchToPhotoView() = 0;
    // The view switch of Return To Index: the index view becomes the shown view.
    virtual void switchToIndexView() = 0;
    // Posts status notification `code` (status_texts.h: 5, 6 or 8) to the main window.
    virtual void postStatus(int code) = 0;
    // Shows a note about the ports in the status bar's message pane until the next command:
    // which ports a ping tried and why none answered. A window without a status bar ignores it.
    virtual void showPortNote(const QString& text) { (void)text; }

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
