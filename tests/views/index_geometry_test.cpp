// The index grid's rectangles, the cells per row and rows per view, and the hit test.
#include "index_geometry.h"

#include "index_rows.h"

#include <gtest/gtest.h>

namespace {

struct CellCase {
    int column;
    int row;
    QRect frame;
    QPoint landscape;
    QPoint portrait;
    QRect number; // left, top, right (exclusive), bottom (exclusive) as a QRect
    QRect name;
    QRect repaint;
};

QRect span(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

TEST(IndexGeometry, CellRectanglesFollowThePitch) {
    const CellCase cases[] = {
        {0, 0, QRect(25, 30, 84, 110), QPoint(35, 46), QPoint(43, 39), span(31, 94, 109, 140),
         span(25, 118, 109, 140), span(21, 26, 113, 144)},
        {2, 1, QRect(243, 170, 84, 110), QPoint(253, 186), QPoint(261, 179),
         span(249, 234, 327, 280), span(243, 258, 327, 280), span(239, 166, 331, 284)},
        {5, 3, QRect(570, 450, 84, 110), QPoint(580, 466), QPoint(588, 459),
         span(576, 514, 654, 560), span(570, 538, 654, 560), span(566, 446, 658, 564)},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " row " << c.row);
        EXPECT_EQ(cellFrameRect(c.column, c.row), c.frame);
        EXPECT_EQ(landscapeThumbnailPos(c.column, c.row), c.landscape);
        EXPECT_EQ(portraitThumbnailPos(c.column, c.row), c.portrait);
        EXPECT_EQ(numberLabelRect(c.column, c.row), c.number);
        EXPECT_EQ(nameLabelRect(c.column, c.row), c.name);
        EXPECT_EQ(cellRepaintRect(c.column, c.row), c.repaint);
    }
}

TEST(IndexGeometry, OddQuarterTurnsStandUpright) {
    for (int turns = 0; turns < 4; ++turns) {
        SCOPED_TRACE(turns);
        const bool upright = turns % 2 == 1;
        EXPECT_EQ(isPortrait(turns), upright);
        EXPECT_EQ(thumbnailPos(1, 2, turns),
                  upright ? portraitThumbnailPos(1, 2) : landscapeThumbnailPos(1, 2));
    }
}

TEST(IndexGeometry, RepaintRectangleIsTheOneTheCommandsInvalidate) {
    // The cell a record lands in, by the commands' own arithmetic, repaints the same pixels.
    MainWindowState state;
    state.thumbsPerRow = 3;
    state.topRow = 2;
    for (std::uint32_t i = 6; i < 15; ++i) {
        const int r = static_cast<int>(i) - 6;
        SCOPED_TRACE(i);
        EXPECT_EQ(invalidateThumbnail(i, state), cellRepaintRect(r % 3, r / 3));
    }
}

TEST(IndexGeometry, CellsPerRowAndRowsPerView) {
    const struct {
        int size;
        int perRow;
        int rows;
    } cases[] = {
        {0, 1, 0},   {50, 1, 0},  {108, 1, 0}, {109, 1, 0}, {139, 1, 0}, {140, 1, 1},
        {217, 1, 1}, {218, 2, 1}, {279, 2, 1}, {280, 2, 2}, {300, 2, 2}, {680, 6, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(thumbsPerRowFor(c.size), c.perRow);
        EXPECT_EQ(visibleRowsFor(c.size), c.rows);
    }
}

TEST(IndexGeometry, HitTestSeparatesCellsFromGaps) {
    const struct {
        int x;
        int y;
        int perRow;
        PressTarget target;
        int column;
        int row;
    } cases[] = {
        {60, 80, 2, PressTarget::Cell, 0, 0},
        // Left of and above the first frame count as column 0 and row 0.
        {3, 4, 2, PressTarget::Cell, 0, 0},
        // The frame's last column of pixels and the first pixel right of the label's edge.
        {109 * 1 + 109, 80, 2, PressTarget::Cell, 1, 0},
        {109 * 0 + 110, 80, 2, PressTarget::GapRight, 0, 0},
        {109 * 1 + 110, 80, 2, PressTarget::GapRight, 1, 0},
        {109 * 1 + 133, 80, 3, PressTarget::GapRight, 1, 0},
        {109 * 2 + 25, 80, 3, PressTarget::Cell, 2, 0},
        // Below a frame row, above the next one.
        {60, 140 * 0 + 150, 2, PressTarget::GapBelow, 0, 0},
        {60, 140 * 2 + 150, 2, PressTarget::GapBelow, 0, 2},
        {60, 140 * 1 + 140, 2, PressTarget::Cell, 0, 1},
        {60, 140 * 2 + 29, 2, PressTarget::GapBelow, 0, 1},
        {60, 140 * 2 + 30, 2, PressTarget::Cell, 0, 2},
        // A column at or beyond the last one of the row is a gap, whatever the row.
        {109 * 2 + 60, 80, 2, PressTarget::GapRight, 2, 0},
        {109 * 2 + 60, 140 * 0 + 150, 2, PressTarget::GapRight, 2, 0},
        // A view narrower than one cell has one column.
        {60, 80, 0, PressTarget::Cell, 0, 0},
        {109 + 60, 80, 0, PressTarget::GapRight, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y << " per row " << c.perRow);
        const PressHit hit = hitTestPress(c.x, c.y, c.perRow);
        EXPECT_EQ(hit.target, c.target);
        EXPECT_EQ(hit.column, c.column);
        EXPECT_EQ(hit.row, c.row);
    }
}

} // namespace
