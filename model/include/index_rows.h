// The index view's rows as the commands see them: row counts, the Next and PREVIOUS scrolling,
// the PREVIOUS/Next state after an index arrives and after returning from the photo view, one
// cell's repaint rectangle and the record under a cell. A thumbsPerRow of 0 (a view narrower
// than one cell) counts as one cell per row everywhere it divides.
#ifndef LUMETTA_INDEX_ROWS_H
#define LUMETTA_INDEX_ROWS_H

#include "main_window_state.h"
#include "photo_store.h"

#include <QRect>
#include <cstdint>

// Cell pitch of the index grid.
inline constexpr int kCellPitchX = 109;
inline constexpr int kCellPitchY = 140;

// thumbsPerRow with 0 counted as 1.
int effectiveThumbsPerRow(int thumbsPerRow);
// ceil(photoCount / thumbsPerRow).
std::int32_t totalRowsFor(std::uint32_t photoCount, int thumbsPerRow);
// Recomputes state.totalRows from the store and returns it.
std::int32_t updateTotalRows(MainWindowState& state, const PhotoStore& store);

// Next (1000): one row down. When topRow is above the last row it moves down, PREVIOUS is
// enabled and the view must be repainted; when it is (now or already) on or below the last row
// it is put on the last row (row 0 when there are none) and Next is disabled. Returns true
// when a repaint is needed.
bool nextRow(MainWindowState& state, const PhotoStore& store);
// PREVIOUS (1001): one row up. When topRow is above 0 Next is enabled, topRow moves up and the
// view must be repainted; when it is (now or already) at or above row 0 it is put on 0 and
// PREVIOUS is disabled. Returns true when a repaint is needed.
bool previousRow(MainWindowState& state, const PhotoStore& store);

// The PREVIOUS/Next state once Load Index has received the index (R = totalRows, f = topRow):
// f = 0: R = 1 disables both, R > 1 enables Next, R = 0 enables both; f != 0: between the first
// and the last row enables both, on the last row (R > 1) disables Next, otherwise enables both.
void navAfterIndexReceived(MainWindowState& state, const PhotoStore& store);
// The PREVIOUS/Next state after Return To Index: on the last row (R > 1) PREVIOUS is enabled;
// otherwise on row 0: R = 1 disables both, R > 1 enables Next, R = 0 enables both; otherwise
// both are enabled.
void navAfterReturnToIndex(MainWindowState& state, const PhotoStore& store);

// invalidateThumbnail: the repaint rectangle of record i's cell in index-view coordinates, the
// 84 x 110 frame grown by 4 on every side: from (109 c + 21, 140 r + 26) to (109 c + 113,
// 140 r + 144) exclusive, i.e. 92 x 118 pixels, where r = i - thumbsPerRow x topRow, column
// c = r mod thumbsPerRow and row = r div thumbsPerRow (floored, so a record above the first
// visible row lands in a row above the view).
QRect invalidateThumbnail(std::uint32_t i, const MainWindowState& state);

// The record under the cell in visible row r and column c: (topRow + r) x thumbsPerRow + c in
// 8-bit arithmetic, 0 when that is not below photoCount.
std::uint8_t cellRecordIndex(int topRow, int row, int column, int thumbsPerRow,
                             std::uint32_t photoCount);

#endif
