// How the photo store and the main-window state say that they changed: each gives a stamp, a
// value of everything in it that a view draws from, and two stamps differ exactly when
// something of that changed in between: a record's fields, its pictures (by their generation,
// so pixels changed in place count too), the count, the focus, where the photos came from, the
// view shown, the zoom and the index rows. The views keep the stamps of what they last drew and
// repaint when the store's or the state's stamp is another one; no command has to say that it
// changed what a view shows.
#ifndef LUMETTA_CHANGE_STAMPS_H
#define LUMETTA_CHANGE_STAMPS_H

#include "main_window_state.h"
#include "photo_store.h"

#include <QString>

#include <array>
#include <cstdint>

// One record as the views see it. A record at or above photoCount has the default stamp.
struct RecordStamp {
    // CDibImage::generation() of the thumbnail and the photo, 0 when absent.
    std::uint64_t thumbnail = 0;
    std::uint64_t photo = 0;
    QString tempName;
    std::int32_t number = 0;
    std::int32_t quarterTurns = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool selected = false;
    bool downloaded = false;
    bool isJpeg = false;
    bool operator==(const RecordStamp&) const = default;
};

struct StoreStamp {
    std::uint32_t photoCount = 0;
    std::uint8_t currentIndex = 0;
    bool multiSelect = false;
    std::array<RecordStamp, kPhotoStoreCapacity> records{};
    bool operator==(const StoreStamp&) const = default;
};
StoreStamp stampOf(const PhotoStore& store);

// The window state the views draw from (the masks and the bars are not drawn by them).
struct WindowStateStamp {
    ImageSource imageSource = SourceNone;
    ActiveView activeView = ViewIndex;
    DisplayMode displayMode = DisplayFit;
    float zoomFactor = 1.0f;
    std::int32_t topRow = 0;
    std::int32_t thumbsPerRow = 0;
    bool operator==(const WindowStateStamp&) const = default;
};
WindowStateStamp stampOf(const MainWindowState& state);

#endif
