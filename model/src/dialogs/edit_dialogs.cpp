// The rules of the Resize dialog.
#include "edit_dialogs.h"

#include "photo_shape.h"

#include <utility>

QSize resizeTarget(const ResizeRecord& record) {
    // A choice outside the list falls back to the first size; testing for negatives first keeps
    // the cast below from making a huge index.
    if (record.choice < 0 || record.choice >= static_cast<int>(kResizeSizes.size())) {
        return kResizeSizes[0];
    }
    return kResizeSizes[static_cast<std::size_t>(record.choice)];
}

QSize resizedSize(QSize target, std::int32_t quarterTurns) {
    if (develop::sideways(quarterTurns)) {
        return {target.height(), target.width()};
    }
    return target;
}

// One equal side is enough: 640 by 400 is left alone for a 640 by 480 target.
bool resizeLeavesAsIs(QSize photo, QSize target) {
    return photo.width() == target.width() || photo.height() == target.height();
}
