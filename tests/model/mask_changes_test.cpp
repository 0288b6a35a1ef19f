// What the mask-change events do beside the masks: the view switches, the zoom reset of Return
// To Index, the write-back of the shown photo, and the index view's resize.
#include "mask_changes.h"

#include "model_test_support.h"
#include "temp_folder.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace model_test;

namespace {

// The test framework builds a new fixture for each test, so state and store start fresh. Members
// are destroyed in reverse order, so the runtime directory outlives the store and must stay
// declared above it.
class MaskChangesTest : public ::testing::Test {
protected:
    QTemporaryDir runtime;
    ScopedEnv env{"XDG_RUNTIME_DIR", QFile::encodeName(runtime.path())};
    MainWindowState state;
    PhotoStore store;

    // Leaves the index view showing a listing of thumbnails with no photos attached; tests that
    // need a photo attach and load one afterwards. It may be called again on the same fixture, as
    // the zoom test does for its second case.
    void cameraListing(std::uint32_t count) {
        onMainWindowCreated(state, true);
        onLoadIndexChosen(state);
        const std::uint32_t kept = store.beginIndexFill(count);
        for (std::uint32_t i = 0; i < kept; ++i) {
            store.fillIndexRecord(i, makeGradient(64, 48), 1);
        }
        store.endIndexFill();
        onIndexReceived(state, store);
    }
};

TEST_F(MaskChangesTest, LoadIndexChosenMakesACameraListingShownFitted) {
    // Fitted is already the start value, so another mode has to be set first for the check to
    // prove anything.
    state.displayMode = DisplayScaled;
    onLoadIndexChosen(state);
    EXPECT_EQ(state.imageSource, SourceCamera);
    EXPECT_EQ(state.displayMode, DisplayFit);
}

TEST_F(MaskChangesTest, ShowPhotoViewSwitchesOnceAndClearsMultiSelect) {
    cameraListing(3);
    store.multiSelect = true;
    EXPECT_TRUE(onShowPhotoView(state, store));
    EXPECT_EQ(state.activeView, ViewPhoto);
    EXPECT_FALSE(store.multiSelect);
    const auto masks = state.enableMask;
    // Set again after the first switch cleared it: if the second call did more than return false,
    // the flag would be lost.
    store.multiSelect = true;
    EXPECT_FALSE(onShowPhotoView(state, store)) << "already in the photo view";
    EXPECT_EQ(state.enableMask, masks);
    EXPECT_TRUE(store.multiSelect);
}

TEST_F(MaskChangesTest, ReturnToIndexResetsTheZoomByDisplayMode) {
    struct Case {
        DisplayMode mode;
        int zoomCommand;
    };
    // Both cases share one fixture; the second can enter the photo view again because the first
    // ended back in the index view.
    for (const Case c : {Case{DisplayScaled, 32884}, Case{DisplayFit, 32881}}) {
        cameraListing(3);
        onShowPhotoView(state, store);
        state.displayMode = c.mode;
        state.zoomFactor = 4.0f;
        state.zoomStep = 3;
        state.zoomCommand = 32887;
        // Has to follow the switch to the photo view, which clears the flag itself. Like the zoom
        // values above, it is set to something other than the expected result so that the reset
        // can be seen.
        store.multiSelect = true;
        const ReturnToIndexOutcome outcome = onReturnToIndex(state, store);
        EXPECT_TRUE(outcome.switched);
        EXPECT_TRUE(outcome.spill.ok());
        EXPECT_EQ(state.activeView, ViewIndex);
        EXPECT_EQ(state.zoomFactor, 1.0f);
        EXPECT_EQ(state.zoomStep, 0);
        EXPECT_EQ(state.zoomCommand, c.zoomCommand);
        EXPECT_EQ(state.displayMode, c.mode) << "the mode itself is kept";
        EXPECT_FALSE(store.multiSelect);
    }
}

TEST_F(MaskChangesTest, ReturnToIndexWritesTheShownPhotoBack) {
    cameraListing(2);
    ASSERT_TRUE(store.attachDownloadedPhoto(0, makeGradient(64, 48)).ok());
    // Brings the attached photo into memory, which gives the return something to write back and
    // release.
    ASSERT_TRUE(store.loadPhoto(0));
    onShowPhotoView(state, store);
    const ReturnToIndexOutcome outcome = onReturnToIndex(state, store);
    EXPECT_TRUE(outcome.switched);
    EXPECT_TRUE(outcome.spill.ok());
    EXPECT_FALSE(store.records[0].photoInMemory);
}

TEST_F(MaskChangesTest, ReturnToIndexReportsAFailedWriteBackAndKeepsThePhoto) {
    cameraListing(1);
    ASSERT_TRUE(store.attachDownloadedPhoto(0, makeGradient(64, 48)).ok());
    ASSERT_TRUE(store.loadPhoto(0));
    ASSERT_TRUE(QFile::remove(store.tempPath(0)));
    // A directory now stands where the photo's temporary file was, so the file cannot be written
    // and the write-back fails.
    ASSERT_TRUE(QDir().mkdir(store.tempPath(0)));
    onShowPhotoView(state, store);
    const ReturnToIndexOutcome outcome = onReturnToIndex(state, store);
    // A failed write-back does not hold up the view switch. The photo stays in memory, as the file
    // that would have replaced it does not exist.
    EXPECT_TRUE(outcome.switched);
    EXPECT_FALSE(outcome.spill.ok());
    EXPECT_TRUE(store.records[0].photoInMemory);
    EXPECT_EQ(state.activeView, ViewIndex);
}

TEST_F(MaskChangesTest, ReturnToIndexDoesNothingAfterOpen) {
    onMainWindowCreated(state, true);
    store.fillFromFile(makeGradient(16, 8), QStringLiteral("x.bmp"), false, state);
    onFileOpened(state);
    onShowPhotoView(state, store);
    // A zoom other than 1 shows that the reset is skipped along with the view switch.
    state.zoomFactor = 2.0f;
    const auto masks = state.enableMask;
    const ReturnToIndexOutcome outcome = onReturnToIndex(state, store);
    EXPECT_FALSE(outcome.switched);
    EXPECT_EQ(state.activeView, ViewPhoto);
    EXPECT_EQ(state.zoomFactor, 2.0f);
    EXPECT_EQ(state.enableMask, masks);
    EXPECT_TRUE(store.records[0].photoInMemory);
}

TEST_F(MaskChangesTest, IndexViewResizeSetsTheGridAndTheNextButton) {
    struct Case {
        const char* name;
        std::uint32_t count;
        int width;
        int height;
        std::int32_t topRow;
        int perRow;
        int visibleRows;
        std::int32_t topRowAfter;
        std::uint32_t nav;
    };
    // The sizes fit cells 109 wide and 140 high: 300 by 300 holds 2 per row and 2 visible rows, so
    // 5 photos make 3 rows and row 1 still has one below it. A width of 50 stores 0 per row, which
    // the row count then treats as 1.
    const Case cases[] = {
        {"300 wide: 2 per row, 3 rows", 5, 300, 300, 1, 2, 2, 1, 7 | 16},
        {"one row: back to row 0, both off", 5, 600, 200, 2, 5, 1, 0, 7},
        {"no photos", 0, 600, 200, 0, 5, 1, 0, 7},
        {"narrower than a cell counts one per row", 3, 50, 140, 0, 0, 1, 0, 7 | 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhotoStore local;
        // Sets the record count without filling any record, which is all the row arithmetic needs.
        local.beginIndexFill(c.count);
        MainWindowState s;
        s.topRow = c.topRow;
        s.enableMask[NavBar] = 7 | 24;
        // Starts with Next off, so the cases that expect 16 prove that the resize turns it on.
        setEnable(s, NavBar, EnableClear, 16);
        onIndexViewResized(s, local, c.width, c.height);
        EXPECT_EQ(s.thumbsPerRow, c.perRow);
        EXPECT_EQ(s.visibleRows, c.visibleRows);
        EXPECT_EQ(s.topRow, c.topRowAfter);
        // PREVIOUS, bit 8, is masked out, so the comparison covers Next and the bar switches.
        EXPECT_EQ(s.enableMask[NavBar] & ~8u, c.nav);
    }
}

} // namespace
