// What a view draws from, as one value: the stamps of the photo store, the main-window state
// and the skins (change_stamps.h, skins.h). A view remembers the stamp it was last brought up to
// date with and repaints when the stamp now is another one.
#ifndef LUMETTA_VIEW_STAMP_H
#define LUMETTA_VIEW_STAMP_H

#include "change_stamps.h"
#include "skins.h"

struct ViewStamp {
    StoreStamp store;
    WindowStateStamp state;
    SkinsStamp skins;
    bool operator==(const ViewStamp&) const = default;
};

inline ViewStamp stampOf(const PhotoStore& store, const MainWindowState& state,
                         const Skins& skins) {
    return ViewStamp{stampOf(store), stampOf(state), stampOf(skins)};
}

#endif
