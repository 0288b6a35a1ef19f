// The stamps by which the photo store and the main-window state say they changed: every change
// a view draws from gives another stamp, nothing else does, and a picture replaced by a new one
// (even at the old one's address) or changed in place counts.
#include "change_stamps.h"

#include "model_test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using model_test::makeGradient;

// A camera listing of three records, record 1's photo in memory.
void fill(PhotoStore& store) {
    store.beginIndexFill(3);
    for (std::uint32_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(
            store.fillIndexRecord(i, makeGradient(64, 48, static_cast<std::uint8_t>(i)), 0));
    }
    store.endIndexFill();
    store.records[1].setPhoto(makeGradient(640, 480, 9));
}

struct StoreChange {
    const char* what;
    std::function<void(PhotoStore&)> change;
};

TEST(ChangeStamps, EveryChangeAViewDrawsFromGivesAnotherStoreStamp) {
    const StoreChange changes[] = {
        {"a record selected", [](PhotoStore& s) { s.records[2].selected = true; }},
        {"the focus", [](PhotoStore& s) { s.currentIndex = 2; }},
        {"multiSelect", [](PhotoStore& s) { s.multiSelect = true; }},
        {"a quarter turn", [](PhotoStore& s) { s.records[0].quarterTurns = 1; }},
        {"the size", [](PhotoStore& s) { s.records[1].width = 320; }},
        {"downloaded", [](PhotoStore& s) { s.records[0].downloaded = true; }},
        {"the name", [](PhotoStore& s) { s.records[0].tempName = QStringLiteral("P09N"); }},
        {"the number", [](PhotoStore& s) { s.records[0].number = 7; }},
        {"JPEG", [](PhotoStore& s) { s.records[0].isJpeg = true; }},
        {"the photo's pixels in place", [](PhotoStore& s) { s.records[1].photo->pixelsChanged(); }},
        {"the thumbnail's pixels in place",
         [](PhotoStore& s) { s.records[2].thumbnail->pixelsChanged(); }},
        {"the photo released", [](PhotoStore& s) { s.records[1].releasePhoto(); }},
        {"a photo loaded", [](PhotoStore& s) { s.records[0].setPhoto(makeGradient(8, 8)); }},
        {"the count", [](PhotoStore& s) { s.photoCount = 2; }},
        {"the store reset", [](PhotoStore& s) { s.resetStore(); }},
    };
    for (const StoreChange& c : changes) {
        SCOPED_TRACE(c.what);
        PhotoStore store;
        fill(store);
        const StoreStamp before = stampOf(store);
        EXPECT_EQ(stampOf(store), before) << "nothing changed";
        c.change(store);
        EXPECT_NE(stampOf(store), before);
    }
}

TEST(ChangeStamps, APhotoReplacedByAnEqualOneIsStillAnotherPicture) {
    PhotoStore store;
    fill(store);
    // The same size and pixels, very likely at the address of the one just freed: only the
    // generation tells the two apart.
    for (int round = 0; round < 4; ++round) {
        const StoreStamp before = stampOf(store);
        store.records[1].releasePhoto();
        store.records[1].setPhoto(makeGradient(640, 480, 9));
        EXPECT_NE(stampOf(store), before) << round;
    }
}

TEST(ChangeStamps, RecordsBeyondTheCountAndFieldsNoViewDrawsLeaveTheStampAlone) {
    PhotoStore store;
    fill(store);
    const StoreStamp before = stampOf(store);
    store.records[5].selected = true;
    store.records[5].tempName = QStringLiteral("P06N");
    store.records[0].lightMode = 3;
    store.records[0].flipH = true;
    EXPECT_EQ(stampOf(store), before);
}

TEST(ChangeStamps, TheWindowStateStampFollowsWhatTheViewsDrawFromOnly) {
    const std::function<void(MainWindowState&)> changes[] = {
        [](MainWindowState& s) { s.imageSource = SourceFile; },
        [](MainWindowState& s) { s.activeView = ViewPhoto; },
        [](MainWindowState& s) { s.displayMode = DisplayScaled; },
        [](MainWindowState& s) { s.zoomFactor = 2.0f; },
        [](MainWindowState& s) { s.topRow = 1; },
        [](MainWindowState& s) { s.thumbsPerRow = 4; },
    };
    int k = 0;
    for (const auto& change : changes) {
        SCOPED_TRACE(k++);
        MainWindowState state;
        const WindowStateStamp before = stampOf(state);
        change(state);
        EXPECT_NE(stampOf(state), before);
    }
    MainWindowState state;
    const WindowStateStamp before = stampOf(state);
    setEnable(state, FileBar, EnableAssign, FileBits::All);
    state.shownTopBar = TopBarImage;
    EXPECT_EQ(stampOf(state), before) << "the masks and the bars are not drawn by the views";
}

} // namespace
