// The index grid's rectangles and the hit test of a press.
#include "index_geometry.h"

#include "photo_shape.h"

#include <algorithm>

namespace {

// Offsets inside one cell, from the cell's corner (109 c, 140 r).
constexpr int kFrameLeft = 25;
constexpr int kFrameTop = 30;
constexpr int kLandscapeLeft = 35;
constexpr int kLandscapeTop = 46;
constexpr int kPortraitLeft = 43;
constexpr int kPortraitTop = 39;
constexpr int kNumberLeft = 31;
constexpr int kNumberTop = 94;
constexpr int kNameLeft = 25;
constexpr int kNameTop = 118;
constexpr int kLabelRight = 109;
constexpr int kLabelBottom = 140;
constexpr int kRepaintMargin = 4;

int cellX(int column) {
    return kCellPitchX * column;
}
int cellY(int row) {
    return kCellPitchY * row;
}

// A rectangle from (left, top) to (right, bottom), right and bottom exclusive.
QRect spanning(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

QRect cellFrameRect(int column, int row) {
    return QRect(cellX(column) + kFrameLeft, cellY(row) + kFrameTop, kCellFrameWidth,
                 kCellFrameHeight);
}

QPoint landscapeThumbnailPos(int column, int row) {
    return QPoint(cellX(column) + kLandscapeLeft, cellY(row) + kLandscapeTop);
}

QPoint portraitThumbnailPos(int column, int row) {
    return QPoint(cellX(column) + kPortraitLeft, cellY(row) + kPortraitTop);
}

bool isPortrait(int quarterTurns) {
    return develop::sideways(quarterTurns);
}

QPoint thumbnailPos(int column, int row, int quarterTurns) {
    return isPortrait(quarterTurns) ? portraitThumbnailPos(column, row)
                                    : landscapeThumbnailPos(column, row);
}

QRect numberLabelRect(int column, int row) {
    return spanning(cellX(column) + kNumberLeft, cellY(row) + kNumberTop,
                    cellX(column) + kLabelRight, cellY(row) + kLabelBottom);
}

QRect nameLabelRect(int column, int row) {
    return spanning(cellX(column) + kNameLeft, cellY(row) + kNameTop, cellX(column) + kLabelRight,
                    cellY(row) + kLabelBottom);
}

QRect cellRepaintRect(int column, int row) {
    return cellFrameRect(column, row)
        .adjusted(-kRepaintMargin, -kRepaintMargin, kRepaintMargin, kRepaintMargin);
}

int thumbsPerRowFor(int width) {
    return std::max(1, width / kCellPitchX);
}

int visibleRowsFor(int height) {
    return std::max(0, height / kCellPitchY);
}

PressHit hitTestPress(int x, int y, int thumbsPerRow) {
    PressHit hit;
    // Truncating division: a press up to 108 pixels left of or above the first frame still
    // gives 0. Widgets never report presses further out, but a column or row below 0 would
    // name a record before the first one, so it is held at 0.
    hit.column = std::max(0, (x - kFrameLeft) / kCellPitchX);
    hit.row = std::max(0, (y - kFrameTop) / kCellPitchY);
    if (x > cellX(hit.column) + kLabelRight || hit.column >= effectiveThumbsPerRow(thumbsPerRow)) {
        hit.target = PressTarget::GapRight;
    } else if (y > cellY(hit.row + 1)) {
        hit.target = PressTarget::GapBelow;
    } else {
        hit.target = PressTarget::Cell;
    }
    return hit;
}
