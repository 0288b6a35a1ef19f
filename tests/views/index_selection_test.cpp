// The index view's selection rules: presses with and without Ctrl, in cells and in the gaps,
// and the arrow keys and Space, with the row scrolling and the PREVIOUS/Next state they bring.
#include "index_selection.h"

#include "index_rows.h"
#include "view_fixtures.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using view_test::fillCameraStore;

// Checks pressIndexCell and pressIndexKey, which turn a mouse press or a key into a new selection,
// mostly through tables of cases. A case builds a fresh PhotoStore and MainWindowState, makes one
// call, and then compares the store, the state and the returned IndexOutcome. The selected flags
// are written after the store is filled, so that the flags of the case are the ones that count.
// Selection is read back as a set of indices over the whole capacity, so a flag set beyond the
// listed records shows up too.
std::set<std::uint32_t> selectedOf(const PhotoStore& store) {
    std::set<std::uint32_t> selected;
    for (std::uint32_t i = 0; i < kPhotoStoreCapacity; ++i) {
        if (store.records[i].selected) {
            selected.insert(i);
        }
    }
    return selected;
}

// Writes every flag up to the capacity, clearing as well as setting, so nothing the fill left
// behind remains. currentIndex and multiSelect are separate fields and have to be set by the
// caller.
void selectOnly(PhotoStore& store, const std::set<std::uint32_t>& selected) {
    for (std::uint32_t i = 0; i < kPhotoStoreCapacity; ++i) {
        store.records[i].selected = selected.count(i) != 0;
    }
}

// One press with the situation before it and the result after it. The table fills the fields by
// position, so a new field or a changed order has to be carried through every entry; several
// neighbours are plain integers, and the compiler would accept them swapped.
struct PressCase {
    const char* what;
    int records;
    int perRow;
    int topRow;
    std::set<std::uint32_t> selectedBefore;
    int currentBefore;
    bool multiBefore;
    int x;
    int y;
    bool ctrl;
    // expected
    int current;
    std::set<std::uint32_t> selected;
    bool multi;
    std::set<std::uint32_t> repainted;
};

class PressTest : public ::testing::TestWithParam<PressCase> {};

TEST_P(PressTest, ChangesSelectionAsTheRulesSay) {
    const PressCase& c = GetParam();
    PhotoStore store;
    fillCameraStore(store, c.records);
    selectOnly(store, c.selectedBefore);
    // currentIndex is held in 8 bits, while the table uses int so that its values read and print
    // as numbers.
    store.currentIndex = static_cast<std::uint8_t>(c.currentBefore);
    store.multiSelect = c.multiBefore;
    MainWindowState state;
    // A value of 0 stands for a view narrower than one cell, and the press has to treat it as one
    // cell per row: row 2, column 0 then gives record 2.
    state.thumbsPerRow = c.perRow;
    state.visibleRows = 3;
    // The pressed row is counted from here. With top row 2 and two cells per row, a press in
    // column 1 of the first visible row means (2 + 0) x 2 + 1 = 5.
    state.topRow = c.topRow;

    const IndexOutcome outcome = pressIndexCell(store, state, c.x, c.y, c.ctrl);

    // A press is handled and asks for a status update even when it lands in a gap below a row and
    // changes nothing. Only the empty store, tested separately, gives an unhandled press.
    EXPECT_TRUE(outcome.handled);
    EXPECT_TRUE(outcome.postStatus);
    EXPECT_FALSE(outcome.runLoadImages);
    // A press names the single cells to redraw and never asks for the whole view, because it does
    // not scroll.
    EXPECT_FALSE(outcome.repaintView);
    EXPECT_EQ(store.currentIndex, c.current);
    // A plain click on a cell leaves that record alone selected. A press to the right of a frame,
    // or beyond the last column, adds record 0 and keeps the rest: {3} becomes {0, 3}. A cell past
    // the last record also means record 0, but clears the others: row 2, column 1 is index 5 of 5
    // records, so {3} becomes {0}.
    EXPECT_EQ(selectedOf(store), c.selected);
    // Ctrl sets the flag only if something was selected before, even if it is the very cell being
    // pressed. The first Ctrl click on an empty selection therefore leaves it false. A plain click
    // on a cell clears it, and a press in a gap leaves it as it was.
    EXPECT_EQ(store.multiSelect, c.multi);
    // Compared as sets, so neither the order of the list nor a record listed twice matters. After
    // a plain click the set is the old selection plus the pressed cell, {0, 2, 4} and 3 giving {0,
    // 2, 3, 4}; after a Ctrl click it is the pressed cell alone, since nothing is deselected.
    EXPECT_EQ(std::set<std::uint32_t>(outcome.repaintRecords.begin(), outcome.repaintRecords.end()),
              c.repainted);
    EXPECT_EQ(state.topRow, c.topRow);
}

// The cell (c, r) is pressed in the middle of its frame.
constexpr int midX(int c) {
    // Columns repeat every 109 pixels and the first frame spans x 25 to 108, so an offset of 60 is
    // well inside. Column 1 gives 169, within its frame from 134 to 217.
    return 109 * c + 60;
}
// Rows repeat every 140 pixels and the first frame spans y 30 to 139. Row 1 gives 220, within its
// frame from 170 to 279. The presses below a row use an offset of 150 instead, which falls in the
// gap before the next frame.
constexpr int midY(int r) {
    return 140 * r + 80;
}

// Most cases use five records in rows of two, so the rows are {0, 1}, {2, 3} and {4}, and the cell
// beside record 4 is empty. A press at column 1, row 1 is then record (0 + 1) x 2 + 1 = 3. Offsets
// of 110 across and 150 down are the gap presses. The cases with other counts are there for the
// scrolled top row and for the wrap of the index.
INSTANTIATE_TEST_SUITE_P(
    Presses, PressTest,
    ::testing::Values(PressCase{"plain click clears the others",
                                5,
                                2,
                                0,
                                {0, 2, 4},
                                4,
                                true,
                                midX(1),
                                midY(1),
                                false,
                                3,
                                {3},
                                false,
                                {0, 2, 3, 4}},
                      PressCase{"plain click on the selected cell",
                                5,
                                2,
                                0,
                                {3},
                                3,
                                false,
                                midX(1),
                                midY(1),
                                false,
                                3,
                                {3},
                                false,
                                {3}},
                      PressCase{"press right of a frame selects record 0, keeps the rest",
                                5,
                                2,
                                0,
                                {3},
                                3,
                                false,
                                109 * 0 + 110,
                                midY(1),
                                false,
                                0,
                                {0, 3},
                                false,
                                {}},
                      PressCase{"press right of the second column",
                                5,
                                2,
                                0,
                                {2, 4},
                                4,
                                true,
                                109 * 1 + 110,
                                midY(0),
                                false,
                                0,
                                {0, 2, 4},
                                true,
                                {}},
                      PressCase{"press beyond the last column",
                                5,
                                2,
                                0,
                                {3},
                                3,
                                false,
                                midX(2),
                                midY(0),
                                false,
                                0,
                                {0, 3},
                                false,
                                {}},
                      PressCase{"press below a frame row changes nothing",
                                5,
                                2,
                                0,
                                {1, 3},
                                3,
                                true,
                                midX(1),
                                140 * 0 + 150,
                                false,
                                3,
                                {1, 3},
                                true,
                                {}},
                      PressCase{"press below the second row changes nothing",
                                5,
                                2,
                                0,
                                {4},
                                4,
                                false,
                                midX(0),
                                140 * 1 + 150,
                                true,
                                4,
                                {4},
                                false,
                                {}},
                      PressCase{"ctrl with nothing selected selects without multiSelect",
                                5,
                                2,
                                0,
                                {},
                                0,
                                false,
                                midX(1),
                                midY(0),
                                true,
                                1,
                                {1},
                                false,
                                {1}},
                      PressCase{"a second ctrl click sets multiSelect",
                                5,
                                2,
                                0,
                                {1},
                                1,
                                false,
                                midX(0),
                                midY(2),
                                true,
                                4,
                                {1, 4},
                                true,
                                {4}},
                      PressCase{"ctrl on the already selected cell keeps it",
                                5,
                                2,
                                0,
                                {1},
                                1,
                                false,
                                midX(1),
                                midY(0),
                                true,
                                1,
                                {1},
                                true,
                                {1}},
                      PressCase{"a cell past the last record falls back to record 0",
                                5,
                                2,
                                0,
                                {3},
                                3,
                                false,
                                midX(1),
                                midY(2),
                                false,
                                0,
                                {0},
                                false,
                                {0, 3}},
                      PressCase{"rows count from the top row",
                                9,
                                2,
                                2,
                                {0},
                                0,
                                false,
                                midX(1),
                                midY(0),
                                false,
                                5,
                                {5},
                                false,
                                {0, 5}},
                      PressCase{"left of and above the first frame is the first cell",
                                5,
                                2,
                                0,
                                {2},
                                2,
                                false,
                                4,
                                4,
                                false,
                                0,
                                {0},
                                false,
                                {0, 2}},
                      PressCase{"one cell per row when narrower than a cell",
                                5,
                                0,
                                0,
                                {0},
                                0,
                                false,
                                midX(0),
                                midY(2),
                                false,
                                2,
                                {2},
                                false,
                                {0, 2}},
                      // (128 + 0) x 2 + 1 = 257, which is 1 in 8 bits: a listed record.
                      PressCase{"the index wraps at 256",
                                32,
                                2,
                                128,
                                {0},
                                0,
                                false,
                                midX(1),
                                midY(0),
                                false,
                                1,
                                {1},
                                false,
                                {0, 1}}),
    [](const ::testing::TestParamInfo<PressCase>& info) {
        // gtest accepts no spaces or punctuation in a parameterised test name, so the description
        // is turned into an identifier: "plain click clears the others" becomes
        // plain_click_clears_the_others.
        std::string name = info.param.what;
        for (char& ch : name) {
            // The cast is needed because isalnum is undefined for negative values, which a plain
            // char can hold.
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        // Names have to be unique within one suite, so two descriptions that differ only in
        // punctuation would collide here.
        return name;
    });

// The press is aimed at the first cell, so it is the missing records and not a gap that make it
// ignored. Unlike a plain click past the last record, it must not fall back to record 0, and the
// flag check over the whole capacity proves that.
TEST(Press, WithAnEmptyStoreIsIgnored) {
    PhotoStore store;
    MainWindowState state;
    state.thumbsPerRow = 2;
    const IndexOutcome outcome = pressIndexCell(store, state, midX(0), midY(0), false);
    EXPECT_FALSE(outcome.handled);
    EXPECT_FALSE(outcome.postStatus);
    EXPECT_TRUE(outcome.repaintRecords.empty());
    EXPECT_TRUE(selectedOf(store).empty());
}

// One key press with the state before and after it. It carries visibleRows and the navigation
// mask, which the press table does without, because arrow keys can scroll and so change which
// navigation buttons are enabled. Fields are filled by position here as well.
struct KeyCase {
    const char* what;
    int records;
    int perRow;
    int visibleRows;
    int topRow;
    std::uint32_t navBefore;
    std::set<std::uint32_t> selectedBefore;
    int currentBefore;
    IndexKey key;
    // expected
    int current;
    int topRowAfter;
    std::uint32_t navAfter;
    bool repaintView;
    std::set<std::uint32_t> selected;
};

constexpr std::uint32_t kPrev = NavBits::Previous;
constexpr std::uint32_t kNext = NavBits::Next;
// Bits present in the mask before and after every case of the table. They must survive the key, so
// code that assigned the whole mask instead of changing the Previous and Next bits would fail.
constexpr std::uint32_t kBars = 7;

class KeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTest, MovesTheCurrentRecord) {
    const KeyCase& c = GetParam();
    PhotoStore store;
    fillCameraStore(store, c.records);
    selectOnly(store, c.selectedBefore);
    store.currentIndex = static_cast<std::uint8_t>(c.currentBefore);
    // Set before every key so that a key that cleared it would be noticed; with false as the
    // starting value that would go unseen.
    store.multiSelect = true;
    MainWindowState state;
    state.thumbsPerRow = c.perRow;
    state.visibleRows = c.visibleRows;
    state.topRow = c.topRow;
    // The mask goes in as the case states it and need not match the row position. A case can thus
    // tell a bit that was left alone from one that was worked out again.
    state.enableMask[NavBar] = c.navBefore;

    const IndexOutcome outcome = pressIndexKey(store, state, c.key);

    EXPECT_TRUE(outcome.handled);
    // Keys are handled without asking for a status update, which is where they differ from
    // presses.
    EXPECT_FALSE(outcome.postStatus);
    EXPECT_FALSE(outcome.runLoadImages);
    // Left and Right stay within the row: with two per row, record 1 is the end of its row and
    // Right keeps it. Up and Down move by one full row, so Down from 1 gives 3. A target at or
    // past the record count is refused: from 3 it would be 5 of 5 records, and the current record
    // stays 3.
    EXPECT_EQ(store.currentIndex, c.current);
    // The rows scroll only as far as needed to show the new record. With two rows shown from row
    // 0, Down from record 2 reaches record 4 in row 2, just below the view, so the top row becomes
    // 1.
    EXPECT_EQ(state.topRow, c.topRowAfter);
    // Scrolling down enables Previous and, once the last row is reached, disables Next; scrolling
    // up enables Next and, at row 0, disables Previous. If the target row is already shown, the
    // mask stays as it was, so "up within the rows shown" does not gain Next.
    EXPECT_EQ(state.enableMask[NavBar], c.navAfter);
    // A change of the top row moves every cell, so single cells no longer suffice and the whole
    // view has to be redrawn. The case with no visible rows updates the mask but keeps its top
    // row, and asks for no full repaint.
    EXPECT_EQ(outcome.repaintView, c.repaintView);
    // An arrow leaves just the current record selected, even with multiSelect set: {0, 1, 4} and
    // Left from 1 give {0}.
    EXPECT_EQ(selectedOf(store), c.selected);
    EXPECT_TRUE(store.multiSelect) << "the keys leave multiSelect alone";
    // The new current cell is always repainted, and so is every cell that was deselected.
    const std::set<std::uint32_t> repainted(outcome.repaintRecords.begin(),
                                            outcome.repaintRecords.end());
    // Only membership is tested, not equality as for presses, so a key may list further cells
    // without failing.
    EXPECT_EQ(repainted.count(static_cast<std::uint32_t>(c.current)), 1u);
    for (std::uint32_t i : c.selectedBefore) {
        EXPECT_EQ(repainted.count(i), 1u) << i;
    }
}

// The cases cover each direction moving, stopping at an edge and, for Up and Down, scrolling. The
// number of rows shown decides whether a move scrolls: six records in rows of two make three rows,
// so with one row shown, moving from record 2 to 4 makes row 2 the top row and leaves nothing
// below it. The case with zero rows shown starts on that last row and has to stay there. A perRow
// of 0 again counts as one, so Down from 0 gives 1.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTest,
    ::testing::Values(
        // 5 records, 2 per row: rows {0, 1}, {2, 3}, {4}.
        KeyCase{"down from the last record changes nothing",
                5,
                2,
                3,
                0,
                kBars | kNext,
                {4},
                4,
                IndexKey::Down,
                4,
                0,
                kBars | kNext,
                false,
                {4}},
        KeyCase{"down moves one row",
                5,
                2,
                3,
                0,
                kBars | kNext,
                {1},
                1,
                IndexKey::Down,
                3,
                0,
                kBars | kNext,
                false,
                {3}},
        KeyCase{"down with no record below stays",
                5,
                2,
                3,
                0,
                kBars,
                {3},
                3,
                IndexKey::Down,
                3,
                0,
                kBars,
                false,
                {3}},
        KeyCase{"right in the last, short row stays on the last record",
                5,
                3,
                3,
                0,
                kBars,
                {4},
                4,
                IndexKey::Right,
                4,
                0,
                kBars,
                false,
                {4}},
        KeyCase{"right moves within the row",
                5,
                3,
                3,
                0,
                kBars,
                {0},
                0,
                IndexKey::Right,
                1,
                0,
                kBars,
                false,
                {1}},
        KeyCase{"right at the end of a row does not wrap",
                5,
                2,
                3,
                0,
                kBars,
                {1},
                1,
                IndexKey::Right,
                1,
                0,
                kBars,
                false,
                {1}},
        KeyCase{"left moves within the row",
                5,
                2,
                3,
                0,
                kBars,
                {3},
                3,
                IndexKey::Left,
                2,
                0,
                kBars,
                false,
                {2}},
        KeyCase{"left at the start of a row does not wrap",
                5,
                2,
                3,
                0,
                kBars,
                {2},
                2,
                IndexKey::Left,
                2,
                0,
                kBars,
                false,
                {2}},
        KeyCase{"an arrow deselects every other record",
                5,
                2,
                3,
                0,
                kBars,
                {0, 1, 4},
                1,
                IndexKey::Left,
                0,
                0,
                kBars,
                false,
                {0}},
        KeyCase{"up on the first row stays",
                5,
                2,
                3,
                0,
                kBars | kPrev,
                {1},
                1,
                IndexKey::Up,
                1,
                0,
                kBars | kPrev,
                false,
                {1}},
        KeyCase{"up above the rows shown scrolls to row 0",
                9,
                2,
                2,
                1,
                kBars | kPrev,
                {3},
                3,
                IndexKey::Up,
                1,
                0,
                kBars | kNext,
                true,
                {1}},
        KeyCase{"up above the rows shown scrolls one row",
                9,
                2,
                2,
                2,
                kBars | kPrev,
                {4},
                4,
                IndexKey::Up,
                2,
                1,
                kBars | kPrev | kNext,
                true,
                {2}},
        KeyCase{"up within the rows shown does not scroll",
                9,
                2,
                2,
                1,
                kBars | kPrev,
                {5},
                5,
                IndexKey::Up,
                3,
                1,
                kBars | kPrev,
                false,
                {3}},
        // 10 records, 2 per row, 2 rows shown: 5 rows.
        KeyCase{"down below the rows shown scrolls one row",
                10,
                2,
                2,
                0,
                kBars | kNext,
                {2},
                2,
                IndexKey::Down,
                4,
                1,
                kBars | kPrev | kNext,
                true,
                {4}},
        KeyCase{"down onto the last row disables Next",
                6,
                2,
                1,
                1,
                kBars | kPrev | kNext,
                {2},
                2,
                IndexKey::Down,
                4,
                2,
                kBars | kPrev,
                true,
                {4}},
        KeyCase{"down on the last row keeps it and disables Next",
                6,
                2,
                0,
                2,
                kBars | kPrev | kNext,
                {4},
                4,
                IndexKey::Down,
                4,
                2,
                kBars | kPrev,
                false,
                {4}},
        KeyCase{"one cell per row when narrower than a cell",
                3,
                0,
                3,
                0,
                kBars,
                {0},
                0,
                IndexKey::Down,
                1,
                0,
                kBars,
                false,
                {1}},
        // 250 + 10 = 260, which is 4 in 8 bits: below photoCount, so the move is taken.
        KeyCase{"down adds in 8 bits",
                32,
                10,
                3,
                0,
                kBars,
                {},
                250,
                IndexKey::Down,
                4,
                0,
                kBars,
                false,
                {4}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) {
        // Same conversion as for the presses. A comma followed by a space becomes two underscores,
        // as in right_in_the_last__short_row_stays_on_the_last_record. A description may appear in
        // both tables, since the suites have different names.
        std::string name = info.param.what;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

// Unlike a press, an arrow key on an empty store is handled and marks record 0 as selected,
// although no record is listed.
TEST(Keys, OnAnEmptyStoreStillSelectRecordZeroAndNeverScrollAboveRowZero) {
    for (const IndexKey key : {IndexKey::Left, IndexKey::Up, IndexKey::Right, IndexKey::Down}) {
        // Built anew for each key, so the selection left by one key cannot make the check for the
        // next one pass.
        PhotoStore store;
        MainWindowState state;
        state.thumbsPerRow = 3;
        // With no visible rows, row 0 already counts as below the view, which leads Down towards
        // scrolling. An empty store has 0 rows, and a last row taken as 0 - 1 would be -1, so the
        // top row needs a lower bound of 0.
        state.visibleRows = 0;
        state.enableMask[NavBar] = kBars | kNext | kPrev;
        const IndexOutcome outcome = pressIndexKey(store, state, key);
        EXPECT_TRUE(outcome.handled);
        EXPECT_EQ(store.currentIndex, 0);
        EXPECT_TRUE(store.records[0].selected);
        EXPECT_EQ(state.topRow, 0) << "a negative row would draw before the first record";
    }
}

// Space works on the record that is current and moves nothing. The current record starts out
// unselected here, so the test can see that Space is what selects it.
TEST(Keys, SpaceSelectsTheCurrentRecordAndLoadsImages) {
    PhotoStore store;
    fillCameraStore(store, 5);
    selectOnly(store, {1});
    store.currentIndex = 3;
    MainWindowState state;
    state.thumbsPerRow = 2;
    const IndexOutcome outcome = pressIndexKey(store, state, IndexKey::Space);
    EXPECT_TRUE(outcome.handled);
    // The outcome only asks for the load; carrying it out is left to the caller. The arrow tests
    // expect this flag to be false, which sets Space apart from them.
    EXPECT_TRUE(outcome.runLoadImages);
    EXPECT_EQ(store.currentIndex, 3);
    // Space adds to the selection where an arrow would replace it, so record 1 stays selected
    // beside 3.
    EXPECT_EQ(selectedOf(store), (std::set<std::uint32_t>{1, 3}));
}

// An unhandled result tells the caller that the key was not used, and it must come with no side
// effects: no load, no repaint, and the same current record and selection as before.
TEST(Keys, OtherKeysDoNothing) {
    PhotoStore store;
    fillCameraStore(store, 5);
    selectOnly(store, {2});
    store.currentIndex = 2;
    MainWindowState state;
    state.thumbsPerRow = 2;
    // A copy taken before the call, because pressIndexKey works on the state it is given; the
    // navigation mask is compared with this copy afterwards.
    const MainWindowState before = state;
    const IndexOutcome outcome = pressIndexKey(store, state, IndexKey::Other);
    EXPECT_FALSE(outcome.handled);
    EXPECT_FALSE(outcome.runLoadImages);
    EXPECT_TRUE(outcome.repaintRecords.empty());
    EXPECT_EQ(store.currentIndex, 2);
    EXPECT_EQ(selectedOf(store), (std::set<std::uint32_t>{2}));
    EXPECT_EQ(state.enableMask, before.enableMask);
}

} // namespace
