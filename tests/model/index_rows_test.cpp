// Row arithmetic of the index view: row counts, Next and PREVIOUS, the PREVIOUS/Next state
// after an index arrives and after returning from the photo view, the cell repaint rectangle
// and the record under a cell.
#include "index_rows.h"

#include "model_test_support.h"

#include <gtest/gtest.h>

using namespace model_test;

namespace {

constexpr std::uint32_t kPrev = NavBits::Previous;
constexpr std::uint32_t kNext = NavBits::Next;
constexpr std::uint32_t kBoth = kPrev | kNext;

PhotoStore storeWith(std::uint32_t count) {
    PhotoStore store;
    store.beginIndexFill(count);
    return store;
}

TEST(IndexRows, TotalRowsRoundUpAndTreatZeroPerRowAsOne) {
    struct Case {
        std::uint32_t count;
        int perRow;
        std::int32_t rows;
    };
    const Case cases[] = {{0, 5, 0},   {1, 5, 1}, {5, 5, 1}, {6, 5, 2},  {5, 2, 3},
                          {32, 1, 32}, {3, 0, 3}, {0, 0, 0}, {32, 32, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(totalRowsFor(c.count, c.perRow), c.rows) << c.count << " / " << c.perRow;
    }
}

struct ScrollCase {
    const char* name;
    std::uint32_t count;
    int perRow;
    std::int32_t topRow;
    std::int32_t topRowAfter;
    bool repaint;
    std::uint32_t navAfter; // starting from Previous and Next both enabled, plus the bar switches
};

TEST(IndexRows, NextMovesDownOneRowAndStopsAtTheLast) {
    const ScrollCase cases[] = {
        {"first of three rows", 5, 2, 0, 1, true, 7 | kBoth},
        {"onto the last row", 5, 2, 1, 2, true, 7 | kPrev},
        {"at the last row: no repaint, Next off", 5, 2, 2, 2, false, 7 | kPrev},
        {"beyond the last row is pulled back", 5, 2, 7, 2, false, 7 | kPrev},
        {"one row", 3, 5, 0, 0, false, 7 | kPrev},
        {"no rows keeps row 0", 0, 5, 0, 0, false, 7 | kPrev},
        {"zero per row counts one per row", 3, 0, 0, 1, true, 7 | kBoth},
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PhotoStore store = storeWith(c.count);
        MainWindowState state;
        state.thumbsPerRow = c.perRow;
        state.topRow = c.topRow;
        state.enableMask[NavBar] = 31;
        EXPECT_EQ(nextRow(state, store), c.repaint);
        EXPECT_EQ(state.topRow, c.topRowAfter);
        EXPECT_EQ(state.enableMask[NavBar], c.navAfter);
    }
}

TEST(IndexRows, PreviousMovesUpOneRowAndStopsAtRowZero) {
    const ScrollCase cases[] = {
        {"from the last of three rows", 5, 2, 2, 1, true, 7 | kBoth},
        {"onto row 0", 5, 2, 1, 0, true, 7 | kNext},
        {"at row 0: no repaint, PREVIOUS off", 5, 2, 0, 0, false, 7 | kNext},
        {"a negative row is put on 0", 5, 2, -3, 0, false, 7 | kNext},
        {"empty store", 0, 2, 0, 0, false, 7 | kNext},
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PhotoStore store = storeWith(c.count);
        MainWindowState state;
        state.thumbsPerRow = c.perRow;
        state.topRow = c.topRow;
        state.enableMask[NavBar] = 31;
        EXPECT_EQ(previousRow(state, store), c.repaint);
        EXPECT_EQ(state.topRow, c.topRowAfter);
        EXPECT_EQ(state.enableMask[NavBar], c.navAfter);
    }
}

struct NavCase {
    std::int32_t rows; // R, from photoCount with one cell per row
    std::int32_t top;  // f
    std::uint32_t before;
    std::uint32_t after;
};

TEST(IndexRows, NavAfterIndexReceivedFollowsRowsAndTopRow) {
    const NavCase cases[] = {
        // f = 0
        {1, 0, 7 | kBoth, 7},         // one row: both off
        {3, 0, 7, 7 | kNext},         // several rows: Next on
        {3, 0, 7 | kPrev, 7 | kBoth}, //   (PREVIOUS left as it was)
        {0, 0, 7, 7 | kBoth},         // no rows: both on
        // f != 0
        {5, 2, 7, 7 | kBoth},         // between first and last row
        {5, 4, 7 | kBoth, 7 | kPrev}, // on the last row: Next off
        {2, 1, 7 | kBoth, 7 | kPrev}, // on the last of two rows
        {5, 1, 7, 7 | kBoth},         // row 1 of 5: the "otherwise" case, both on
        {3, 6, 7, 7 | kBoth},         // beyond the last row: both on
    };
    for (const NavCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "R=" << c.rows << " f=" << c.top);
        const PhotoStore store = storeWith(static_cast<std::uint32_t>(c.rows));
        MainWindowState state;
        state.thumbsPerRow = 1;
        state.topRow = c.top;
        state.enableMask[NavBar] = c.before;
        navAfterIndexReceived(state, store);
        EXPECT_EQ(state.enableMask[NavBar], c.after);
        EXPECT_EQ(state.totalRows, c.rows);
        EXPECT_EQ(state.topRow, c.top) << "the rule does not move the row";
    }
}

TEST(IndexRows, NavAfterReturnToIndexFollowsRowsAndTopRow) {
    const NavCase cases[] = {
        {3, 2, 7, 7 | kPrev},         // last row of several: PREVIOUS on
        {3, 2, 7 | kNext, 7 | kBoth}, //   (Next left as it was)
        {1, 0, 7 | kBoth, 7},         // one row: both off
        {4, 0, 7, 7 | kNext},         // row 0 of several: Next on
        {0, 0, 7, 7 | kBoth},         // no rows: both on
        {5, 2, 7, 7 | kBoth},         // in between: both on
        {3, 9, 7, 7 | kBoth},         // beyond the last row: both on
    };
    for (const NavCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "R=" << c.rows << " f=" << c.top);
        const PhotoStore store = storeWith(static_cast<std::uint32_t>(c.rows));
        MainWindowState state;
        state.thumbsPerRow = 1;
        state.topRow = c.top;
        state.enableMask[NavBar] = c.before;
        navAfterReturnToIndex(state, store);
        EXPECT_EQ(state.enableMask[NavBar], c.after);
    }
}

TEST(IndexRows, InvalidateThumbnailCoversTheCellFrameWithItsMargin) {
    struct Case {
        std::uint32_t record;
        int perRow;
        std::int32_t topRow;
        QRect rect;
    };
    const Case cases[] = {
        {0, 3, 0, QRect(QPoint(21, 26), QPoint(112, 143))},
        {4, 3, 0, QRect(QPoint(109 + 21, 140 + 26), QPoint(109 + 112, 140 + 143))},
        {7, 3, 2, QRect(QPoint(109 + 21, 26), QPoint(109 + 112, 143))},
        {2, 0, 0, QRect(QPoint(21, 280 + 26), QPoint(112, 280 + 143))}, // one cell per row
        // A record above the first visible row lies in a row above the view.
        {2, 3, 1, QRect(QPoint(218 + 21, -140 + 26), QPoint(218 + 112, -140 + 143))},
    };
    for (const Case& c : cases) {
        MainWindowState state;
        state.thumbsPerRow = c.perRow;
        state.topRow = c.topRow;
        EXPECT_EQ(invalidateThumbnail(c.record, state), c.rect) << c.record;
    }
    MainWindowState state;
    state.thumbsPerRow = 3;
    const QRect rect = invalidateThumbnail(0, state);
    EXPECT_EQ(rect.width(), 92);
    EXPECT_EQ(rect.height(), 118);
}

TEST(IndexRows, CellRecordIndexWrapsAtEightBits) {
    struct Case {
        int topRow;
        int row;
        int column;
        int perRow;
        std::uint32_t count;
        std::uint8_t index;
    };
    const Case cases[] = {
        {0, 0, 0, 5, 10, 0},  {1, 0, 2, 5, 10, 7},
        {0, 1, 4, 5, 10, 9},  {0, 2, 0, 5, 10, 0}, // beyond the records: record 0
        {0, 3, 0, 0, 10, 3},                       // zero per row counts one per row
        {51, 1, 4, 5, 32, 8},                      // 52 x 5 + 4 = 264 -> 8 in 8 bits, below 32
        {51, 1, 0, 5, 32, 4},                      // 260 -> 4
        {-1, 0, 1, 5, 32, 0},                      // -5 + 1 = -4 -> 252, not below 32: record 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cellRecordIndex(c.topRow, c.row, c.column, c.perRow, c.count), c.index)
            << c.topRow << " " << c.row << " " << c.column;
    }
}

} // namespace
