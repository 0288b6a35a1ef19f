// The accessible names of the index view and the photo view.
#include "view_accessibility.h"

#include "img_view.h"
#include "string_table.h"

#include <QWidget>

#include <algorithm>

namespace {

QString text(const char* latin1) {
    return QString::fromLatin1(latin1);
}

// "Photo 3 of 12": the current record among those listed.
QString currentPlace(const PhotoStore& store) {
    // The count is capped at the store's capacity, the same bound at which the index grid stops
    // painting.
    const std::uint32_t listed = std::min(store.photoCount, kPhotoStoreCapacity);
    // The index counts from 0, so index 2 with 12 listed reads as 3 of 12.
    return text(strings::kAccessiblePhotoNumber).arg(store.currentIndex + 1).arg(listed);
}

// ", zoom 2:1", ", zoom 1:3" or ", fitted to the window".
QString zoomText(const MainWindowState& state) {
    if (state.displayMode == DisplayFit) {
        return text(strings::kAccessibleZoomFit);
    }
    const int step = state.zoomStep;
    // Step 0 gives 1:1, step 1 gives 2:1 and step -2 gives 1:3; the sign decides which side of the
    // ratio grows.
    return step >= 0 ? text(strings::kAccessibleZoomRatio).arg(step + 1).arg(1)
                     : text(strings::kAccessibleZoomRatio).arg(1).arg(1 - step);
}

} // namespace

QString indexViewAccessibleName(const PhotoStore& store) {
    // Tested before current() is called, so an index outside the list gets the fixed text and no
    // record is read.
    if (!store.isListed(store.currentIndex)) {
        return text(strings::kAccessibleNoPhotos);
    }
    const PhotoRecord& record = store.current();
    QString name = currentPlace(store);
    if (record.downloaded) {
        name += text(strings::kAccessibleDownloaded);
    }
    if (record.selected) {
        name += text(strings::kAccessibleSelected);
    }
    return name;
}

QString photoViewAccessibleName(const PhotoStore& store, const MainWindowState& state) {
    const CDibImage* photo = shownPhotoOf(store, state);
    // The photo's size is read below, so a null photo must leave here.
    if (photo == nullptr || !store.isListed(store.currentIndex)) {
        return text(strings::kAccessibleNoPhotoShown);
    }
    return currentPlace(store) +
           text(strings::kAccessiblePhotoSize).arg(photo->width()).arg(photo->height()) +
           zoomText(state);
}

void showAccessibleName(QWidget& view, const QString& name, const char* description) {
    // Filled in once; later calls find it set and keep it.
    if (view.accessibleDescription().isEmpty()) {
        view.setAccessibleDescription(text(description));
    }
    // ViewSwitch calls this each time the event loop is about to block, so an unchanged name is
    // not set again.
    if (view.accessibleName() != name) {
        view.setAccessibleName(name);
    }
}
