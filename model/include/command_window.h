// What the command areas share of the main window: the status bar and the switch to the photo
// view. An area that needs more adds its own few calls to it (CameraWindow in camera/, FileWindow
// in shell/); the edit commands need nothing more. The print, settings and view commands use
// none of it and have only their own small window interfaces (PrintWindow, SettingsWindow,
// ViewWindow). The Qt main window implements each call once; tests and lumetta-cli without a
// display.
//
// The views need no call here to show what a command changed: they compare the store and the
// window state with what they last drew and repaint what changed (change_stamps.h).
#ifndef LUMETTA_COMMAND_WINDOW_H
#define LUMETTA_COMMAND_WINDOW_H

#include <QString>

class CommandWindow {
public:
    virtual ~CommandWindow() = default;

    // Posts status notification `code` (status_texts.h) to the main window.
    virtual void postStatus(int code) = 0;
    // Shows a note in the status bar's message pane until the next command: where a saved file
    // went or why it was not saved, which ports a ping tried and why none answered. A window
    // without a status bar ignores it.
    virtual void showStatusNote(const QString& text) { (void)text; }
    // The view switch of showPhotoView: the photo view becomes the shown view and recomputes its
    // scroll range for the current photo and zoom. The state has been changed already.
    virtual void switchToPhotoView() = 0;
};

#endif
