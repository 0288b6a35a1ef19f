// The index view's selection rules: presses with and without Ctrl, in cells and in the gaps,
// and the arrow keys and Space, with the row scrolling and the PREVIOUS/Next state they bring.
#include "index_selection.h"

#include "index_rows.h"
#include "view_fixtures.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using view_test::fillCameraStore;

// Scans every slot up to kPhotoStoreCapacity, not just the listed records, so a flag set by
// mistake past the last photo also shows up in the comparison. The result is a set of indices,
// which lets a test state the whole selection in one expectation.
std::set<std::uint32_t> selectedOf(const PhotoStore& store) {
    std::set<std::uint32_t> selected;
    for (std::uint32_t i = 0; i < kPhotoStoreCapacity; ++i) {
        if (store.records[i].selected) {
            selected.insert(i);
        }
    }
    return selected;
}

// Writes both true and false over every slot, so it replaces whatever selection the store had.
// Call it after fillCameraStore for that reason. It leaves currentIndex and multiSelect alone, and
// a test that depends on them sets them itself.
void selectOnly(PhotoStore& store, const std::set<std::uint32_t>& selected) {
    for (std::uint32_t i = 0; i < kPhotoStoreCapacity; ++i) {
        // A set's count is 0 or 1, so an index missing from the set actively clears its record.
        store.records[i].selected = selected.count(i) != 0;
    }
}

// One row of the press table: the store and window state before the press, the point and Ctrl
// state, then what must hold afterwards. The rows use designated initializers, which must follow
// the order of declaration, so moving a member here breaks the table.
struct PressCase {
    // Also becomes the test's name once punctuation and spaces are replaced, so it must be
    // non-empty and stay unique within the table after that replacement.
    const char* what;
    int records;
    // May be 0, for a view narrower than one cell; the press must then count one column. With 5
    // records and the press in row 2, the record is (0 + 2) x 1 + 0 = 2.
    int perRow;
    // First row shown, counted in rows and not in records. With 2 per row and topRow 2, a press in
    // column 1 of the first visible row means record (2 + 0) x 2 + 1 = 5.
    int topRow;
    // Independent of currentBefore: the set may be empty while a current index still exists, as in
    // the first Ctrl case.
    std::set<std::uint32_t> selectedBefore;
    int currentBefore;
    bool multiBefore;
    int x;
    int y;
    bool ctrl;
    // expected
    int current;
    // A plain press in a cell leaves just that record, and a Ctrl press adds it to the set. A
    // press right of a frame adds record 0 without clearing anything, so {3} becomes {0, 3}. A
    // press below a frame leaves the set as it was.
    std::set<std::uint32_t> selected;
    // A plain press in a cell clears the flag. A Ctrl press sets it when some record was selected
    // beforehand, even if that is the pressed one: {1} with Ctrl on record 1 stays {1} but gives
    // true. With nothing selected before, Ctrl leaves it false. Presses in the gaps keep the old
    // value.
    bool multi;
    // Cells to be redrawn one by one: the pressed cell plus those that lost their selection. A
    // plain click on 3 with {0, 2, 4} selected gives {0, 2, 3, 4}. A gap press lists none, even
    // when it selects record 0.
    std::set<std::uint32_t> repainted;
};

// Holds no shared state; each case builds its own store and window state, so the cases can run in
// any order.
class PressTest : public ::testing::TestWithParam<PressCase> {};

// Sets up one table row, sends a single press and checks the outcome together with the store and
// the window state. The three belong together: the outcome only tells the caller what to repaint
// or post, while the selection itself is changed in the store.
TEST_P(PressTest, ChangesSelectionAsTheRulesSay) {
    const PressCase& c = GetParam();
    PhotoStore store;
    fillCameraStore(store, c.records);
    selectOnly(store, c.selectedBefore);
    // The current index is 8 bits wide. That width matters to the press as well: in the last table
    // row the cell computes to 257, which would lie past the 32 records and fall back to record 0
    // if it were not reduced to 1 first.
    store.currentIndex = static_cast<std::uint8_t>(c.currentBefore);
    store.multiSelect = c.multiBefore;
    MainWindowState state;
    state.thumbsPerRow = c.perRow;
    // Fixed for all cases because a press must not scroll; the table varies only the top row, and
    // the last expectation checks that it stays put.
    state.visibleRows = 3;
    state.topRow = c.topRow;

    // The point is passed as raw pixels, so the case runs through the hit test and the row
    // arithmetic as well as the selection rules.
    const IndexOutcome outcome = pressIndexCell(store, state, c.x, c.y, c.ctrl);

    // True for gap presses too, including those that change nothing. Only the empty store, tested
    // separately below, makes a press unhandled.
    EXPECT_TRUE(outcome.handled);
    EXPECT_TRUE(outcome.postStatus);
    EXPECT_FALSE(outcome.runLoadImages);
    // A press asks for single cells through repaintRecords, never for the whole view, since no row
    // moves.
    EXPECT_FALSE(outcome.repaintView);
    EXPECT_EQ(store.currentIndex, c.current);
    EXPECT_EQ(selectedOf(store), c.selected);
    EXPECT_EQ(store.multiSelect, c.multi);
    // Converting to a set ignores the order of the list and any record named twice; only which
    // cells are repainted is fixed here.
    EXPECT_EQ(std::set<std::uint32_t>(outcome.repaintRecords.begin(), outcome.repaintRecords.end()),
              c.repainted);
    EXPECT_EQ(state.topRow, c.topRow);
}

// The cell (c, r) is pressed in the middle of its frame.
constexpr int midX(int c) {
    // Columns repeat every 109 pixels and the first frame covers x 25 to 108, so an offset of 60
    // falls well inside any column. For column 1 this gives 169, within the frame's 134 to 217.
    return 109 * c + 60;
}
// Rows repeat every 140 pixels and the first frame covers y 30 to 139. For row 1 this gives 220,
// within that frame's 170 to 279.
constexpr int midY(int r) {
    return 140 * r + 80;
}

// Most cases use 5 records at 2 per row, laid out as {0, 1}, {2, 3}, {4}. The cell in column 1 of
// row 2 is therefore empty: 2 x 2 + 1 = 5 is not below 5, so the press falls back to record 0 and
// then acts as an ordinary plain click on it. Pressing a gap to the right also makes record 0
// current, but keeps the other selections. The two outcomes differ only in that clearing and in
// the repainting, so both need their own rows.
INSTANTIATE_TEST_SUITE_P(
    Presses, PressTest,
    ::testing::Values(PressCase{.what = "plain click clears the others",
                                .records = 5,
                                .perRow = 2,
                                .topRow = 0,
                                .selectedBefore = {0, 2, 4},
                                .currentBefore = 4,
                                .multiBefore = true,
                                .x = midX(1),
                                .y = midY(1),
                                .ctrl = false,
                                .current = 3,
                                .selected = {3},
                                .multi = false,
                                .repainted = {0, 2, 3, 4}},
                      PressCase{.what = "plain click on the selected cell",
                                .records = 5,
                                .perRow = 2,
                                .topRow = 0,
                                .selectedBefore = {3},
                                .currentBefore = 3,
                                .multiBefore = false,
                                .x = midX(1),
                                .y = midY(1),
                                .ctrl = false,
                                .current = 3,
                                .selected = {3},
                                .multi = false,
                                .repainted = {3}},
                      PressCase{.what = "press right of a frame selects record 0, keeps the rest",
                                .records = 5,
                                .perRow = 2,
                                .topRow = 0,
                                .selectedBefore = {3},
                                .currentBefore = 3,
                                .multiBefore = false,
                                .x = 109 * 0 + 110,
                                .y = midY(1),
                                .ctrl = false,
                                .current = 0,
                                .selected = {0, 3},
                                .multi = false,
                                .repainted = {}},
                      PressCase{.what = "press right of the second column",
                                .records = 5,
                                .perRow = 2,
                                .topRow = 0,
                                .selectedBefore = {2, 4},
                                .currentBefore = 4,
                                .multiBefore = true,
                                .x = 109 * 1 + 110,
                                .y = midY(0),
                                .ctrl = false,
                                .current = 0,
                                .selected = {0, 2, 4},
                                .multi = true,
                                .repainted = {}},
                      PressCase{.what = "press beyond the last column",
                                .records = 5,
                                .perRow = 2,
                                .topRow = 0,
                                .selectedBefore = {3},
                                .currentBefore = 3,
                                .multiBefore = false,
                                .x = midX(2),
                                .y = midY(0),
                                .ctrl = false,
                                .current = 0,
                                .selected = {0, 3},
                                .multi = false,
                                .repainted = {}},
                      PressCase{.what = "press below a frame row changes nothing",
                                .records = 5,
                                .perRow = 2,
                                .topRow = 0,
                                .selectedBefore = {1, 3},
                                .currentBefore = 3,
                                .multiBefore = true,
                                .x = midX(1),
                                .y = 140 * 0 + 150,
                                .ctrl = false,
                                .current = 3,
                                .selected = {1, 3},
                                .multi = true,
                                .repainted = {}},
                      PressCase{.what = "press below the second row changes nothing",
                                .records = 5,
                                .perRow = 2,
                                .topRow = 0,
                                .selectedBefore = {4},
                                .currentBefore = 4,
                                .multiBefore = false,
                                .x = midX(0),
                                .y = 140 * 1 + 150,
                                .ctrl = true,
                                .current = 4,
                                .selected = {4},
                                .multi = false,
                                .repainted = {}},
                      PressCase{.what = "ctrl with nothing selected selects without multiSelect",
                                .records = 5,
                                .perRow = 2,
                                .topRow = 0,
                                .selectedBefore = {},
                                .currentBefore = 0,
                                .multiBefore = false,
                                .x = midX(1),
                                .y = midY(0),
                                .ctrl = true,
                                .current = 1,
                                .selected = {1},
                                .multi = false,
                                .repainted = {1}},
                      PressCase{.what = "a second ctrl click sets multiSelect",
                                .records = 5,
                                .perRow = 2,
                                .topRow = 0,
                                .selectedBefore = {1},
                                .currentBefore = 1,
                                .multiBefore = false,
                                .x = midX(0),
                                .y = midY(2),
                                .ctrl = true,
                                .current = 4,
                                .selected = {1, 4},
                                .multi = true,
                                .repainted = {4}},
                      PressCase{.what = "ctrl on the already selected cell keeps it",
                                .records = 5,
                                .perRow = 2,
                                .topRow = 0,
                                .selectedBefore = {1},
                                .currentBefore = 1,
                                .multiBefore = false,
                                .x = midX(1),
                                .y = midY(0),
                                .ctrl = true,
                                .current = 1,
                                .selected = {1},
                                .multi = true,
                                .repainted = {1}},
                      PressCase{.what = "a cell past the last record falls back to record 0",
                                .records = 5,
                                .perRow = 2,
                                .topRow = 0,
                                .selectedBefore = {3},
                                .currentBefore = 3,
                                .multiBefore = false,
                                .x = midX(1),
                                .y = midY(2),
                                .ctrl = false,
                                .current = 0,
                                .selected = {0},
                                .multi = false,
                                .repainted = {0, 3}},
                      PressCase{.what = "rows count from the top row",
                                .records = 9,
                                .perRow = 2,
                                .topRow = 2,
                                .selectedBefore = {0},
                                .currentBefore = 0,
                                .multiBefore = false,
                                .x = midX(1),
                                .y = midY(0),
                                .ctrl = false,
                                .current = 5,
                                .selected = {5},
                                .multi = false,
                                .repainted = {0, 5}},
                      PressCase{.what = "left of and above the first frame is the first cell",
                                .records = 5,
                                .perRow = 2,
                                .topRow = 0,
                                .selectedBefore = {2},
                                .currentBefore = 2,
                                .multiBefore = false,
                                .x = 4,
                                .y = 4,
                                .ctrl = false,
                                .current = 0,
                                .selected = {0},
                                .multi = false,
                                .repainted = {0, 2}},
                      PressCase{.what = "one cell per row when narrower than a cell",
                                .records = 5,
                                .perRow = 0,
                                .topRow = 0,
                                .selectedBefore = {0},
                                .currentBefore = 0,
                                .multiBefore = false,
                                .x = midX(0),
                                .y = midY(2),
                                .ctrl = false,
                                .current = 2,
                                .selected = {2},
                                .multi = false,
                                .repainted = {0, 2}},
                      // (128 + 0) x 2 + 1 = 257, which is 1 in 8 bits: a listed record.
                      PressCase{.what = "the index wraps at 256",
                                .records = 32,
                                .perRow = 2,
                                .topRow = 128,
                                .selectedBefore = {0},
                                .currentBefore = 0,
                                .multiBefore = false,
                                .x = midX(1),
                                .y = midY(0),
                                .ctrl = false,
                                .current = 1,
                                .selected = {1},
                                .multi = false,
                                .repainted = {0, 1}}),
    [](const ::testing::TestParamInfo<PressCase>& info) {
        // Works on a copy because the parameter is shared and const.
        std::string name = info.param.what;
        for (char& ch : name) {
            // The cast is needed because std::isalnum is undefined for negative values, which a
            // plain char can hold for non-ASCII text.
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                // GoogleTest accepts only letters, digits and underscores in parameter names. Each
                // other character becomes its own underscore, so "0, keeps" turns into "0__keeps";
                // two titles that differ only in punctuation would collide.
                ch = '_';
            }
        }
        return name;
    });

// The counterpart of the fallback to record 0: with no records there is nothing to fall back to,
// so the press must neither select slot 0 nor post a status.
TEST(Press, WithAnEmptyStoreIsIgnored) {
    PhotoStore store;
    MainWindowState state;
    state.thumbsPerRow = 2;
    // The point lies in the middle of the first cell, so the hit test alone would accept it. It is
    // the empty store that makes the press ignored.
    const IndexOutcome outcome = pressIndexCell(store, state, midX(0), midY(0), false);
    EXPECT_FALSE(outcome.handled);
    EXPECT_FALSE(outcome.postStatus);
    EXPECT_TRUE(outcome.repaintRecords.empty());
    EXPECT_TRUE(selectedOf(store).empty());
}

// One row of the key table. Unlike a press, a key may scroll, so the row also carries the number
// of visible rows and the navigation mask before and after. The order of the members matters here
// too, because of the designated initializers.
struct KeyCase {
    const char* what;
    int records;
    int perRow;
    // May be 0, when not even one full row fits. Then no row counts as shown, and Down takes the
    // scrolling path even if the current record does not move.
    int visibleRows;
    int topRow;
    // The complete mask, not just the two navigation bits, so that the case also shows which bits
    // a key must leave alone.
    std::uint32_t navBefore;
    // May be empty or hold several records; an arrow deselects them all except the record it ends
    // on.
    std::set<std::uint32_t> selectedBefore;
    // Need not be a listed record. The last case starts at 250 with 32 records to exercise the
    // 8-bit addition.
    int currentBefore;
    IndexKey key;
    // expected
    int current;
    // The view moves only when the new row is outside the rows shown. With 10 records at 2 per row
    // and rows 0 and 1 visible, Down goes from record 2 to 4, which is row 2, so the top row
    // becomes 1. Moving up to a row that is still visible leaves the top row alone.
    int topRowAfter;
    // Changes only along the scrolling path. Going up from top row 1 to 0 clears Previous and sets
    // Next; going down to top row 2 of 3, with one row visible, keeps Previous and clears Next.
    // Without scrolling the mask stays as it was, even if it does not match the position.
    std::uint32_t navAfter;
    // True in exactly the rows where the top row changes, since then every cell shows another
    // record. When Down merely clears Next on the last row, nothing moved and it stays false.
    bool repaintView;
    // In every case this is just the new current record, also when the move was refused and the
    // key stayed where it was.
    std::set<std::uint32_t> selected;
};

constexpr std::uint32_t kPrev = NavBits::Previous;
constexpr std::uint32_t kNext = NavBits::Next;
// Present before and after in every case, so a key that cleared these bits while updating Previous
// and Next would fail.
constexpr std::uint32_t kBars = 7;

// Like PressTest it carries no state of its own; each case starts from a new store and window
// state.
class KeyTest : public ::testing::TestWithParam<KeyCase> {};

// Sends one arrow key and compares the current record, scroll position, navigation mask and
// selection with the table. All rows use arrows; Space and unknown keys follow different rules and
// have their own tests below.
TEST_P(KeyTest, MovesTheCurrentRecord) {
    const KeyCase& c = GetParam();
    PhotoStore store;
    fillCameraStore(store, c.records);
    selectOnly(store, c.selectedBefore);
    store.currentIndex = static_cast<std::uint8_t>(c.currentBefore);
    // Set beforehand because an arrow leaves just one record selected. A plain click would clear
    // the flag in that situation, and only a starting value of true can show that the keys do not.
    store.multiSelect = true;
    MainWindowState state;
    state.thumbsPerRow = c.perRow;
    state.visibleRows = c.visibleRows;
    state.topRow = c.topRow;
    // Fills the one mask entry that scrolling updates. The other entries keep their defaults and
    // are not checked here.
    state.enableMask[NavBar] = c.navBefore;

    const IndexOutcome outcome = pressIndexKey(store, state, c.key);

    EXPECT_TRUE(outcome.handled);
    // The opposite of a press, which posts a status even when it hits a gap.
    EXPECT_FALSE(outcome.postStatus);
    // Loading is requested by Space alone; moving with the arrows must not start it.
    EXPECT_FALSE(outcome.runLoadImages);
    EXPECT_EQ(store.currentIndex, c.current);
    EXPECT_EQ(state.topRow, c.topRowAfter);
    // Compares the full value, so a stray change to another bit fails as well.
    EXPECT_EQ(state.enableMask[NavBar], c.navAfter);
    EXPECT_EQ(outcome.repaintView, c.repaintView);
    EXPECT_EQ(selectedOf(store), c.selected);
    EXPECT_TRUE(store.multiSelect) << "the keys leave multiSelect alone";
    // The new current cell is always repainted, and so is every cell that was deselected.
    const std::set<std::uint32_t> repainted(outcome.repaintRecords.begin(),
                                            outcome.repaintRecords.end());
    // A membership check, not an exact comparison as for presses: a key may list further cells
    // without failing.
    EXPECT_EQ(repainted.count(static_cast<std::uint32_t>(c.current)), 1u);
    // Covers the old current record too when it was selected. It also holds when the whole view is
    // repainted, so the list must be filled in either case. With an empty selection the loop has
    // nothing to check.
    for (std::uint32_t i : c.selectedBefore) {
        EXPECT_EQ(repainted.count(i), 1u) << i;
    }
}

// Up and Down move by a full row, Left and Right by one record within the row. A move is refused
// if it would leave the row or pass the last record: at 2 per row, Right from 1 stays at 1 instead
// of going on to 2, and Down from 3 would need record 5 of 5 and stays at 3. The scrolling cases
// choose few visible rows so that a single key crosses the edge of the view.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTest,
    ::testing::Values(
        // 5 records, 2 per row: rows {0, 1}, {2, 3}, {4}.
        KeyCase{.what = "down from the last record changes nothing",
                .records = 5,
                .perRow = 2,
                .visibleRows = 3,
                .topRow = 0,
                .navBefore = kBars | kNext,
                .selectedBefore = {4},
                .currentBefore = 4,
                .key = IndexKey::Down,
                .current = 4,
                .topRowAfter = 0,
                .navAfter = kBars | kNext,
                .repaintView = false,
                .selected = {4}},
        KeyCase{.what = "down moves one row",
                .records = 5,
                .perRow = 2,
                .visibleRows = 3,
                .topRow = 0,
                .navBefore = kBars | kNext,
                .selectedBefore = {1},
                .currentBefore = 1,
                .key = IndexKey::Down,
                .current = 3,
                .topRowAfter = 0,
                .navAfter = kBars | kNext,
                .repaintView = false,
                .selected = {3}},
        KeyCase{.what = "down with no record below stays",
                .records = 5,
                .perRow = 2,
                .visibleRows = 3,
                .topRow = 0,
                .navBefore = kBars,
                .selectedBefore = {3},
                .currentBefore = 3,
                .key = IndexKey::Down,
                .current = 3,
                .topRowAfter = 0,
                .navAfter = kBars,
                .repaintView = false,
                .selected = {3}},
        KeyCase{.what = "right in the last, short row stays on the last record",
                .records = 5,
                .perRow = 3,
                .visibleRows = 3,
                .topRow = 0,
                .navBefore = kBars,
                .selectedBefore = {4},
                .currentBefore = 4,
                .key = IndexKey::Right,
                .current = 4,
                .topRowAfter = 0,
                .navAfter = kBars,
                .repaintView = false,
                .selected = {4}},
        KeyCase{.what = "right moves within the row",
                .records = 5,
                .perRow = 3,
                .visibleRows = 3,
                .topRow = 0,
                .navBefore = kBars,
                .selectedBefore = {0},
                .currentBefore = 0,
                .key = IndexKey::Right,
                .current = 1,
                .topRowAfter = 0,
                .navAfter = kBars,
                .repaintView = false,
                .selected = {1}},
        KeyCase{.what = "right at the end of a row does not wrap",
                .records = 5,
                .perRow = 2,
                .visibleRows = 3,
                .topRow = 0,
                .navBefore = kBars,
                .selectedBefore = {1},
                .currentBefore = 1,
                .key = IndexKey::Right,
                .current = 1,
                .topRowAfter = 0,
                .navAfter = kBars,
                .repaintView = false,
                .selected = {1}},
        KeyCase{.what = "left moves within the row",
                .records = 5,
                .perRow = 2,
                .visibleRows = 3,
                .topRow = 0,
                .navBefore = kBars,
                .selectedBefore = {3},
                .currentBefore = 3,
                .key = IndexKey::Left,
                .current = 2,
                .topRowAfter = 0,
                .navAfter = kBars,
                .repaintView = false,
                .selected = {2}},
        KeyCase{.what = "left at the start of a row does not wrap",
                .records = 5,
                .perRow = 2,
                .visibleRows = 3,
                .topRow = 0,
                .navBefore = kBars,
                .selectedBefore = {2},
                .currentBefore = 2,
                .key = IndexKey::Left,
                .current = 2,
                .topRowAfter = 0,
                .navAfter = kBars,
                .repaintView = false,
                .selected = {2}},
        KeyCase{.what = "an arrow deselects every other record",
                .records = 5,
                .perRow = 2,
                .visibleRows = 3,
                .topRow = 0,
                .navBefore = kBars,
                .selectedBefore = {0, 1, 4},
                .currentBefore = 1,
                .key = IndexKey::Left,
                .current = 0,
                .topRowAfter = 0,
                .navAfter = kBars,
                .repaintView = false,
                .selected = {0}},
        KeyCase{.what = "up on the first row stays",
                .records = 5,
                .perRow = 2,
                .visibleRows = 3,
                .topRow = 0,
                .navBefore = kBars | kPrev,
                .selectedBefore = {1},
                .currentBefore = 1,
                .key = IndexKey::Up,
                .current = 1,
                .topRowAfter = 0,
                .navAfter = kBars | kPrev,
                .repaintView = false,
                .selected = {1}},
        KeyCase{.what = "up above the rows shown scrolls to row 0",
                .records = 9,
                .perRow = 2,
                .visibleRows = 2,
                .topRow = 1,
                .navBefore = kBars | kPrev,
                .selectedBefore = {3},
                .currentBefore = 3,
                .key = IndexKey::Up,
                .current = 1,
                .topRowAfter = 0,
                .navAfter = kBars | kNext,
                .repaintView = true,
                .selected = {1}},
        KeyCase{.what = "up above the rows shown scrolls one row",
                .records = 9,
                .perRow = 2,
                .visibleRows = 2,
                .topRow = 2,
                .navBefore = kBars | kPrev,
                .selectedBefore = {4},
                .currentBefore = 4,
                .key = IndexKey::Up,
                .current = 2,
                .topRowAfter = 1,
                .navAfter = kBars | kPrev | kNext,
                .repaintView = true,
                .selected = {2}},
        KeyCase{.what = "up within the rows shown does not scroll",
                .records = 9,
                .perRow = 2,
                .visibleRows = 2,
                .topRow = 1,
                .navBefore = kBars | kPrev,
                .selectedBefore = {5},
                .currentBefore = 5,
                .key = IndexKey::Up,
                .current = 3,
                .topRowAfter = 1,
                .navAfter = kBars | kPrev,
                .repaintView = false,
                .selected = {3}},
        // 10 records, 2 per row, 2 rows shown: 5 rows.
        KeyCase{.what = "down below the rows shown scrolls one row",
                .records = 10,
                .perRow = 2,
                .visibleRows = 2,
                .topRow = 0,
                .navBefore = kBars | kNext,
                .selectedBefore = {2},
                .currentBefore = 2,
                .key = IndexKey::Down,
                .current = 4,
                .topRowAfter = 1,
                .navAfter = kBars | kPrev | kNext,
                .repaintView = true,
                .selected = {4}},
        KeyCase{.what = "down onto the last row disables Next",
                .records = 6,
                .perRow = 2,
                .visibleRows = 1,
                .topRow = 1,
                .navBefore = kBars | kPrev | kNext,
                .selectedBefore = {2},
                .currentBefore = 2,
                .key = IndexKey::Down,
                .current = 4,
                .topRowAfter = 2,
                .navAfter = kBars | kPrev,
                .repaintView = true,
                .selected = {4}},
        KeyCase{.what = "down on the last row keeps it and disables Next",
                .records = 6,
                .perRow = 2,
                .visibleRows = 0,
                .topRow = 2,
                .navBefore = kBars | kPrev | kNext,
                .selectedBefore = {4},
                .currentBefore = 4,
                .key = IndexKey::Down,
                .current = 4,
                .topRowAfter = 2,
                .navAfter = kBars | kPrev,
                .repaintView = false,
                .selected = {4}},
        KeyCase{.what = "one cell per row when narrower than a cell",
                .records = 3,
                .perRow = 0,
                .visibleRows = 3,
                .topRow = 0,
                .navBefore = kBars,
                .selectedBefore = {0},
                .currentBefore = 0,
                .key = IndexKey::Down,
                .current = 1,
                .topRowAfter = 0,
                .navAfter = kBars,
                .repaintView = false,
                .selected = {1}},
        // 250 + 10 = 260, which is 4 in 8 bits: below photoCount, so the move is taken.
        KeyCase{.what = "down adds in 8 bits",
                .records = 32,
                .perRow = 10,
                .visibleRows = 3,
                .topRow = 0,
                .navBefore = kBars,
                .selectedBefore = {},
                .currentBefore = 250,
                .key = IndexKey::Down,
                .current = 4,
                .topRowAfter = 0,
                .navAfter = kBars,
                .repaintView = false,
                .selected = {4}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name) {
            // Replaces whatever GoogleTest does not allow in a name, as for the presses. Titles
            // need to be unique only within this table: the one about a view narrower than a cell
            // occurs in both, under different suites.
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

// Keys and presses differ on an empty store: a press is ignored, whereas an arrow is handled and
// still marks slot 0 as selected.
TEST(Keys, OnAnEmptyStoreStillSelectRecordZeroAndNeverScrollAboveRowZero) {
    // The store and state are built anew for each arrow, so no key starts from a row or selection
    // left by the one before.
    for (const IndexKey key : {IndexKey::Left, IndexKey::Up, IndexKey::Right, IndexKey::Down}) {
        PhotoStore store;
        MainWindowState state;
        state.thumbsPerRow = 3;
        // With no rows shown, top row 0 plus 0 visible rows gives 0, so even row 0 lies outside
        // the visible range and the scrolling arithmetic comes into play with no records to count
        // rows from.
        state.visibleRows = 0;
        // Both directions start enabled so that the keys meet a mask claiming there is something
        // to scroll to. The resulting mask is not checked.
        state.enableMask[NavBar] = kBars | kNext | kPrev;
        const IndexOutcome outcome = pressIndexKey(store, state, key);
        EXPECT_TRUE(outcome.handled);
        EXPECT_EQ(store.currentIndex, 0);
        // The slot can be read although no photo is listed, because records covers the full
        // capacity.
        EXPECT_TRUE(store.records[0].selected);
        EXPECT_EQ(state.topRow, 0) << "a negative row would draw before the first record";
    }
}

// Space adds the current record to the selection and keeps the others, whereas an arrow would
// leave only one selected.
TEST(Keys, SpaceSelectsTheCurrentRecordAndLoadsImages) {
    PhotoStore store;
    fillCameraStore(store, 5);
    // The selected record differs from the current one on purpose. If they were the same, the test
    // could not tell whether Space acts on currentIndex or on the existing selection.
    selectOnly(store, {1});
    store.currentIndex = 3;
    MainWindowState state;
    state.thumbsPerRow = 2;
    const IndexOutcome outcome = pressIndexKey(store, state, IndexKey::Space);
    EXPECT_TRUE(outcome.handled);
    // The outcome only carries the request; this test needs no loader, since acting on the flag is
    // left to the caller.
    EXPECT_TRUE(outcome.runLoadImages);
    EXPECT_EQ(store.currentIndex, 3);
    // The extra parentheses are required: the comma inside the braces would otherwise split the
    // macro's arguments.
    EXPECT_EQ(selectedOf(store), (std::set<std::uint32_t>{1, 3}));
}

// An unhandled key must leave no trace, neither in the outcome nor in the store or the navigation
// masks.
TEST(Keys, OtherKeysDoNothing) {
    PhotoStore store;
    fillCameraStore(store, 5);
    selectOnly(store, {2});
    store.currentIndex = 2;
    MainWindowState state;
    state.thumbsPerRow = 2;
    // Copied before the call because the key function receives the state by reference and could
    // alter it.
    const MainWindowState before = state;
    const IndexOutcome outcome = pressIndexKey(store, state, IndexKey::Other);
    EXPECT_FALSE(outcome.handled);
    EXPECT_FALSE(outcome.runLoadImages);
    EXPECT_TRUE(outcome.repaintRecords.empty());
    EXPECT_EQ(store.currentIndex, 2);
    EXPECT_EQ(selectedOf(store), (std::set<std::uint32_t>{2}));
    // Compares the masks of all bars at once, not only the navigation entry.
    EXPECT_EQ(state.enableMask, before.enableMask);
}

} // namespace
