// The stamps of the photo store and the main-window state.
#include "change_stamps.h"

namespace {

// A missing image counts as generation 0, so callers may pass a null pointer.
std::uint64_t generationOf(const CDibImage* image) {
    return image != nullptr ? image->generation() : 0;
}

} // namespace

StoreStamp stampOf(const PhotoStore& store) {
    StoreStamp stamp;
    stamp.photoCount = store.photoCount;
    stamp.currentIndex = store.currentIndex;
    stamp.multiSelect = store.multiSelect;
    // Slot i of the stamp describes record i. The loop stops at the first index that is not
    // listed, so with three listed records only slots 0 to 2 are filled here.
    for (std::uint32_t i = 0; store.isListed(i); ++i) {
        const PhotoRecord& record = store.records[i];
        RecordStamp& out = stamp.records[i];
        // The flag decides, not the pointer: an image still held after its flag is cleared is
        // stamped 0, the same as no image.
        out.thumbnail = record.hasThumbnail ? generationOf(record.thumbnail.get()) : 0;
        out.photo = record.photoInMemory ? generationOf(record.photo.get()) : 0;
        out.tempName = record.tempName;
        out.number = record.number;
        out.quarterTurns = record.quarterTurns;
        out.width = record.width;
        out.height = record.height;
        out.selected = record.selected;
        out.downloaded = record.downloaded;
        out.isJpeg = record.isJpeg;
    }
    return stamp;
}

// A field of the state that is not copied here can change without altering the stamp.
WindowStateStamp stampOf(const MainWindowState& state) {
    WindowStateStamp stamp;
    stamp.imageSource = state.imageSource;
    stamp.activeView = state.activeView;
    stamp.displayMode = state.displayMode;
    stamp.zoomFactor = state.zoomFactor;
    stamp.topRow = state.topRow;
    stamp.thumbsPerRow = state.thumbsPerRow;
    return stamp;
}
