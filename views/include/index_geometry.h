// The index view's grid: where each cell's frame, thumbnail and labels lie, how many cells fit
// a client area, and which cell (or gap) a mouse press lands on. Plain functions in view
// pixels, so the painting, the selection and the tests share one definition.
//
// The grid has a pitch of 109 pixels across and 140 down. Column c and row r are counted in
// the visible grid (row 0 is the row `topRow` of the store). A frame is 84 x 110 pixels and
// starts 25 pixels right of and 30 pixels below the cell's corner; the gaps right of and below
// a frame belong to no cell.
#ifndef LUMETTA_INDEX_GEOMETRY_H
#define LUMETTA_INDEX_GEOMETRY_H

#include "index_rows.h"

#include <QPoint>
#include <QRect>

// Size of the frame pictures that surround every thumbnail.
inline constexpr int kCellFrameWidth = 84;
inline constexpr int kCellFrameHeight = 110;

// The frame picture: (109 c + 25, 140 r + 30), 84 x 110.
QRect cellFrameRect(int column, int row);
// Top-left corner of a landscape thumbnail (quarterTurns 0 or 2): (109 c + 35, 140 r + 46).
QPoint landscapeThumbnailPos(int column, int row);
// Top-left corner of a portrait thumbnail (quarterTurns 1 or 3): (109 c + 43, 140 r + 39).
QPoint portraitThumbnailPos(int column, int row);
// True for an odd number of quarter turns (develop::sideways): the record stands upright in its
// cell.
bool isPortrait(int quarterTurns);
// The thumbnail's corner for a record turned by quarterTurns.
QPoint thumbnailPos(int column, int row, int quarterTurns);
// The number label: from (109 c + 31, 140 r + 94) to (109 c + 109, 140 r + 140), exclusive.
QRect numberLabelRect(int column, int row);
// The name label: from (109 c + 25, 140 r + 118) to (109 c + 109, 140 r + 140), exclusive.
QRect nameLabelRect(int column, int row);
// The repaint rectangle of one cell: the frame grown by 4 on every side, from (109 c + 21,
// 140 r + 26) to (109 c + 113, 140 r + 144), exclusive.
QRect cellRepaintRect(int column, int row);

// Cells per row for a client area `width` pixels wide: width / 109, but never less than one,
// because a view narrower than one cell still shows its cells one per row.
int thumbsPerRowFor(int width);
// Whole rows that fit a client area `height` pixels high: height / 140 (0 for a view lower
// than one row).
int visibleRowsFor(int height);

// Where a mouse press landed.
enum class PressTarget {
    Cell,     // on cell (column, row) of the visible grid
    GapRight, // right of a frame, or in a column beyond the last one of the row
    GapBelow, // below a frame, above the next row
};
struct PressHit {
    PressTarget target = PressTarget::Cell;
    int column = 0;
    int row = 0;
};
// Hit test of a press at (x, y): column = (x - 25) / 109 and row = (y - 30) / 140, truncated
// toward zero, so presses left of the first frame count as column 0 and presses above the
// first frame as row 0. A press right of the frame (x > 109 c + 109) or in a column at or
// beyond thumbsPerRow (0 counts as 1) is GapRight; otherwise a press below the frame
// (y > 140 (r + 1)) is GapBelow. The column and row are reported in every case (never
// negative).
PressHit hitTestPress(int x, int y, int thumbsPerRow);

#endif
