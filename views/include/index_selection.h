// How the index view's mouse presses and keys change the selection, the current record and the
// row shown. Plain functions over the photo store and the main-window state; the view turns
// their outcome into repaints, the status notification and the Load Images command.
#ifndef LUMETTA_INDEX_SELECTION_H
#define LUMETTA_INDEX_SELECTION_H

#include "main_window_state.h"
#include "photo_store.h"

#include <cstdint>
#include <vector>

// What a press or a key asks the view to do once the store has changed.
struct IndexOutcome {
    // False when the event was ignored altogether (a press with an empty store, a key that
    // is not an arrow or Space): nothing changed and nothing is to be done.
    bool handled = false;
    // Records whose cells must be repainted (invalidateThumbnail), in the order they changed.
    std::vector<std::uint32_t> repaintRecords;
    // The row shown changed: the whole view is repainted.
    bool repaintView = false;
    // A press: status notification 8 is posted to the main window.
    bool postStatus = false;
    // Space: the "Load  Images" command runs.
    bool runLoadImages = false;
};

// A left-button press at (x, y) in view pixels, with or without Ctrl:
// - with an empty store the press is ignored;
// - in the gap right of a frame or beyond the last column: record 0 becomes current and
//   selected, no other selection is cleared, nothing is repainted;
// - in the gap below a frame: nothing changes;
// - on a cell: without Ctrl every selected record is deselected and multiSelect cleared; with
//   Ctrl, multiSelect is set when at least one record was already selected. Then the record
//   (topRow + r) x thumbsPerRow + c (8-bit arithmetic, 0 when not listed) becomes current
//   and selected.
// Every press that is not ignored posts status notification 8.
IndexOutcome pressIndexCell(PhotoStore& store, const MainWindowState& state, int x, int y,
                            bool ctrl);

enum class IndexKey { Left, Up, Right, Down, Space, Other };

// A key pressed in the index view (k = currentIndex, its row kr = k / thumbsPerRow):
// - an arrow first deselects every selected record; then Left moves to k - 1 unless k is the
//   first cell of its row, Right to k + 1 unless k is the last cell of its row (and never past
//   the last record), Up a row up when there is one, Down a row down when that record exists.
//   When the new record lies above the rows shown the view scrolls up one row (or, already on
//   row 0, stays there), when it lies below them one row down (at most to the last row), with
//   PREVIOUS and Next enabled or disabled to match; finally the record becomes current and
//   selected. multiSelect is not changed.
// - Space selects the current record and runs "Load  Images".
// - every other key does nothing.
// The keys are not guarded by an empty store: an arrow then still selects record 0.
IndexOutcome pressIndexKey(PhotoStore& store, MainWindowState& state, IndexKey key);

#endif
