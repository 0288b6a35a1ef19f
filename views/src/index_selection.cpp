// The index view's selection rules for mouse presses and keys.
#include "index_selection.h"

#include "index_geometry.h"
#include "index_rows.h"

#include <algorithm>

namespace {

// Deselects every listed record that is selected and notes its cell for a repaint.
void deselectAll(PhotoStore& store, IndexOutcome& outcome) {
    for (std::uint32_t i = 0; store.isListed(i); ++i) {
        if (store.records[i].selected) {
            store.records[i].selected = false;
            outcome.repaintRecords.push_back(i);
        }
    }
}

int countSelected(const PhotoStore& store) {
    int selected = 0;
    for (std::uint32_t i = 0; store.isListed(i); ++i) {
        selected += store.records[i].selected ? 1 : 0;
    }
    return selected;
}

// Makes record k current and selected. The 8-bit index can name a place beyond the table
// only through wrap-around; such a record is made current (readers fall back to record 0)
// but nothing is written outside the table.
void makeCurrent(PhotoStore& store, std::uint8_t k, IndexOutcome& outcome) {
    store.currentIndex = k;
    if (k < kPhotoStoreCapacity) {
        store.records[k].selected = true;
        outcome.repaintRecords.push_back(k);
    }
}

void enable(MainWindowState& state, std::uint32_t bits) {
    setEnable(state, NavBar, EnableSet, bits);
}
void disable(MainWindowState& state, std::uint32_t bits) {
    setEnable(state, NavBar, EnableClear, bits);
}

// Scrolls one row up when record k lies above the rows shown.
void followUp(MainWindowState& state, int k, int perRow, IndexOutcome& outcome) {
    if (k >= state.topRow * perRow) {
        return;
    }
    if (state.topRow > 0) {
        enable(state, NavBits::Next);
        state.topRow -= 1;
        outcome.repaintView = true;
        if (state.topRow == 0) {
            disable(state, NavBits::Previous);
        }
    } else {
        state.topRow = 0;
        disable(state, NavBits::Previous);
    }
}

// Scrolls one row down when record k lies below the rows shown.
void followDown(MainWindowState& state, const PhotoStore& store, int k, int perRow,
                IndexOutcome& outcome) {
    if (k < (state.topRow + state.visibleRows) * perRow) {
        return;
    }
    const std::int32_t lastRow = updateTotalRows(state, store) - 1;
    if (state.topRow < lastRow) {
        state.topRow += 1;
        enable(state, NavBits::Previous);
        outcome.repaintView = true;
        if (state.topRow == lastRow) {
            disable(state, NavBits::Next);
        }
    } else {
        // Already on (or beyond) the last row. With no rows at all the first row stays the
        // top one: a negative row would make the view draw from before the first record.
        const std::int32_t top = std::max(lastRow, 0);
        outcome.repaintView = outcome.repaintView || top != state.topRow;
        state.topRow = top;
        disable(state, NavBits::Next);
    }
}

} // namespace

IndexOutcome pressIndexCell(PhotoStore& store, const MainWindowState& state, int x, int y,
                            bool ctrl) {
    IndexOutcome outcome;
    if (store.photoCount == 0) {
        return outcome;
    }
    outcome.handled = true;
    outcome.postStatus = true;
    const PressHit hit = hitTestPress(x, y, state.thumbsPerRow);
    switch (hit.target) {
    case PressTarget::GapRight:
        // Record 0 becomes current and selected; the other selections stay and nothing is
        // repainted.
        store.currentIndex = 0;
        store.records[0].selected = true;
        return outcome;
    case PressTarget::GapBelow:
        return outcome;
    case PressTarget::Cell:
        break;
    }
    if (!ctrl) {
        deselectAll(store, outcome);
        store.multiSelect = false;
    } else if (countSelected(store) > 0) {
        store.multiSelect = true;
    }
    makeCurrent(
        store,
        cellRecordIndex(state.topRow, hit.row, hit.column, state.thumbsPerRow, store.photoCount),
        outcome);
    return outcome;
}

IndexOutcome pressIndexKey(PhotoStore& store, MainWindowState& state, IndexKey key) {
    IndexOutcome outcome;
    if (key == IndexKey::Other) {
        return outcome;
    }
    outcome.handled = true;
    if (key == IndexKey::Space) {
        PhotoRecord& current = store.current();
        current.selected = true;
        outcome.repaintRecords.push_back(
            static_cast<std::uint32_t>(&current - store.records.data()));
        outcome.runLoadImages = true;
        return outcome;
    }

    deselectAll(store, outcome);
    const int perRow = effectiveThumbsPerRow(state.thumbsPerRow);
    const int count = static_cast<int>(store.photoCount);
    std::uint8_t k = store.currentIndex;
    const int kr = k / perRow;
    switch (key) {
    case IndexKey::Left:
        if (k > kr * perRow) {
            k = static_cast<std::uint8_t>(k - 1);
        }
        break;
    case IndexKey::Right:
        if (k < (kr + 1) * perRow - 1) {
            k = static_cast<std::uint8_t>(k + 1);
        }
        if (k > count - 1) {
            // Never past the last record; an empty store keeps record 0.
            k = static_cast<std::uint8_t>(std::max(count - 1, 0));
        }
        break;
    case IndexKey::Up:
        if (k >= perRow) {
            k = static_cast<std::uint8_t>(k - perRow);
        }
        followUp(state, k, perRow, outcome);
        break;
    case IndexKey::Down:
        // The sum is taken in 8 bits, as every computation on the current index.
        if (static_cast<std::uint8_t>(k + perRow) < store.photoCount) {
            k = static_cast<std::uint8_t>(k + perRow);
        }
        followDown(state, store, k, perRow, outcome);
        break;
    case IndexKey::Space:
    case IndexKey::Other:
        break;
    }
    makeCurrent(store, k, outcome);
    return outcome;
}
