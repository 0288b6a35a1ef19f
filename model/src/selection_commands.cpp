// Select All and Cancel Select.
#include "selection_commands.h"

#include <algorithm>

// Sets or clears the selected flag of the photos in use and keeps multiSelect in step; cancelling
// makes record 0 the current and selected one.
void selectAll(PhotoStore& store) {
    const std::uint32_t count = std::min(store.photoCount, kPhotoStoreCapacity);
    for (std::uint32_t i = 0; i < count; ++i) {
        store.records[i].selected = true;
    }
    store.multiSelect = true;
}

void cancelSelect(PhotoStore& store) {
    const std::uint32_t count = std::min(store.photoCount, kPhotoStoreCapacity);
    for (std::uint32_t i = 0; i < count; ++i) {
        store.records[i].selected = false;
    }
    store.currentIndex = 0;
    // Has to follow the loop, which clears this flag too.
    store.records[0].selected = true;
    store.multiSelect = false;
}
