// What a screen reader hears of the two views: the index view names the current thumbnail
// ("Photo 3 of 12, selected"), the photo view the photo shown and its zoom ("Photo 3 of 12,
// 640 x 480 pixels, zoom 2:1"). The texts are plain functions of the store and the window
// state; the view switch puts them on the views as their accessible names whenever it brings the
// views up to date, so a change is announced without the views' painting knowing of it.
#ifndef LUMETTA_VIEW_ACCESSIBILITY_H
#define LUMETTA_VIEW_ACCESSIBILITY_H

#include "main_window_state.h"
#include "photo_store.h"

#include <QString>

class QWidget;

// The index view: "No photos" for an empty store, else the current record's place among the
// listed ones, then ", downloaded" when its photo has been fetched and ", selected" when it is
// selected.
QString indexViewAccessibleName(const PhotoStore& store);
// The photo view: "No photo shown" when it shows none, else the current record's place, the
// photo's size and its zoom: ", fitted to the window" in OverView mode, ", zoom 2:1" or
// ", zoom 1:3" at a fixed ratio.
QString photoViewAccessibleName(const PhotoStore& store, const MainWindowState& state);

// Gives `view` its constant description and the name `name` (only when it changed, since each
// change is announced).
void showAccessibleName(QWidget& view, const QString& name, const char* description);

#endif
