// The main window's central area: the index view and the photo view in one stack, each made
// the first time it is needed and kept for the life of the window. The two switches between
// them, showPhotoView and Return To Index, change the button masks and the zoom state as the
// model's mask changes say, and only then show the other view.
#ifndef LUMETTA_VIEW_SWITCH_H
#define LUMETTA_VIEW_SWITCH_H

#include "main_window_state.h"
#include "photo_store.h"
#include "skins.h"

#include <QStackedWidget>

class CIMGView;
class CTarnView;
class Ui;

class ViewSwitch : public QStackedWidget {
    Q_OBJECT

public:
    // The store, the state, the skins and the Ui belong to the main window and outlive the
    // switch. The index view is made at once: it is the view shown at start.
    ViewSwitch(PhotoStore& store, MainWindowState& state, const Skins& skins, Ui& ui,
               QWidget* parent = nullptr);

    // The two views; the photo view is made on first use.
    CTarnView* indexView();
    CIMGView* photoView();
    // The photo view if it has been made, else null.
    CIMGView* photoViewIfMade() const { return photoView_; }

    // showPhotoView (Load Images, Open): when the index view is shown, the photo view is made
    // active with its masks (CameraBar, ImageBar, NavBar) and multiSelect cleared, and shown
    // with its scroll range recomputed. Either way status notification 8 is posted.
    void showPhotoView();
    // Return To Index (32828, also the photo view's double click and Space, and the end of Load
    // Index): for a camera listing only. The shown photo is written back to its temp file and
    // freed; the index view becomes active with its masks and the zoom factor reset. A photo
    // that cannot be written back stays in memory and the reason is shown through the Ui.
    // True when the switch happened.
    bool returnToIndex();

    // The views say what changed: each view made so far is repainted when anything it draws
    // from changed since it was last brought up to date. The switch runs it itself whenever
    // the program is about to wait for the user (so a message box or a dialog opens over views
    // that show the store as it is then); the main window runs it after every command and
    // before a transfer hands events to the window. The views' accessible names follow
    // (view_accessibility.h).
    void showChanges();
    // Only the views' accessible names, brought up to date.
    void showAccessibleNames();

    // Copy (57634) in whichever view is shown. True when the clipboard took a picture.
    bool copy();

signals:
    // A status notification for the main window (8 after showPhotoView and index presses).
    void statusNotification(int code);
    // The index view asks for "Load  Images" (double click, Space).
    void loadImagesRequested();
    // The pointer moved over either view: both bar families' hoverIndex go to -1.
    void pointerMoved();
    // The button masks changed: the main window refreshes its command states.
    void commandStatesChanged();

private:
    void activate(QWidget* view);

    PhotoStore& store_;
    MainWindowState& state_;
    const Skins& skins_;
    Ui& ui_;
    CTarnView* indexView_ = nullptr;
    CIMGView* photoView_ = nullptr;
};

#endif
