// What a screen reader hears of the views: the index view names the current thumbnail and
// whether it is downloaded and selected, the photo view the photo, its size and its zoom; the
// names follow the store and the window state as keys, presses and commands change them.
#include "view_accessibility.h"

#include "command_table.h"
#include "img_view.h"
#include "mask_changes.h"
#include "tarn_view.h"
#include "view_fixtures.h"
#include "view_switch.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using view_test::makeGradient;

std::string spoken(QWidget* widget, QAccessible::Text part = QAccessible::Name) {
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(widget);
    return element != nullptr ? element->text(part).toStdString() : std::string("<none>");
}

struct IndexCase {
    const char* what;
    int count;
    // Counted from 0 as in the store, while the spoken name counts from 1: 2 of 12 is "Photo 3 of
    // 12".
    int current;
    bool selected;
    bool downloaded;
    const char* name;
};

TEST(ViewAccessibleNames, TheIndexViewNamesTheCurrentThumbnail) {
    const IndexCase cases[] = {
        {"empty store", 0, 0, false, false, "No photos"},
        {"third of twelve, selected", 12, 2, true, false, "Photo 3 of 12, selected"},
        {"first of three, not selected", 3, 0, false, false, "Photo 1 of 3"},
        {"downloaded and selected", 3, 1, true, true, "Photo 2 of 3, downloaded, selected"},
        {"last of the full store", 32, 31, false, true, "Photo 32 of 32, downloaded"},
    };
    for (const IndexCase& c : cases) {
        PhotoStore store;
        view_test::fillCameraStore(store, c.count);
        for (int i = 0; i < c.count; ++i) {
            // Clears whatever selection the filled store starts with, so the spoken state comes
            // from the case alone.
            store.records[static_cast<std::size_t>(i)].selected = false;
        }
        store.currentIndex = static_cast<std::uint8_t>(c.current);
        // An empty store has no current record to set the flags on.
        if (c.count > 0) {
            store.current().selected = c.selected;
            store.current().downloaded = c.downloaded;
        }
        EXPECT_EQ(indexViewAccessibleName(store).toStdString(), c.name) << c.what;
    }
}

// A step of 0 or more enlarges to step + 1, so 7 is 8:1. A negative step reduces to 1 - step, so
// -2 is 1:3.
struct ZoomCase {
    DisplayMode mode;
    int step;
    const char* zoom;
};

TEST(ViewAccessibleNames, ThePhotoViewNamesThePhotoItsSizeAndItsZoom) {
    QTemporaryDir runtime;
    // The directory and the variable are declared before the store, so they are still in place
    // when the store is destroyed.
    view_test::ScopedEnv env{"XDG_RUNTIME_DIR", QFile::encodeName(runtime.path())};
    PhotoStore store;
    MainWindowState state;
    view_test::fillCameraStore(store, 4);
    state.imageSource = SourceCamera;
    store.currentIndex = 1;
    // The current index points at a record here, but no photo has been loaded, and that is what
    // decides the name.
    EXPECT_EQ(photoViewAccessibleName(store, state).toStdString(), "No photo shown");

    // The photo has to be attached to the record before loadPhoto() can bring it in. Its 640 x 480
    // size is the one spoken below.
    ASSERT_TRUE(store.attachDownloadedPhoto(1, makeGradient(640, 480, 3)).ok());
    ASSERT_TRUE(store.loadPhoto(1));
    const ZoomCase cases[] = {
        {DisplayFit, 0, ", fitted to the window"}, {DisplayScaled, 0, ", zoom 1:1"},
        {DisplayScaled, 1, ", zoom 2:1"},          {DisplayScaled, 7, ", zoom 8:1"},
        {DisplayScaled, -2, ", zoom 1:3"},         {DisplayScaled, -7, ", zoom 1:8"},
    };
    for (const ZoomCase& c : cases) {
        state.displayMode = c.mode;
        // The zoom factor is left alone in this loop, so the spoken ratio must come from the mode
        // and the step.
        state.zoomStep = c.step;
        EXPECT_EQ(photoViewAccessibleName(store, state).toStdString(),
                  std::string("Photo 2 of 4, 640 x 480 pixels") + c.zoom)
            << c.step;
    }
}

// In the window's stack: the names a screen reader reads change as the user moves and zooms.
class ViewAccessibility : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        // The store and the state are brought to the point where an index has arrived before the
        // views are built on them, so their first names already describe twelve photos.
        view_test::fillCameraStore(store, 12);
        state.imageSource = SourceCamera;
        onMainWindowCreated(state, true);
        onIndexReceived(state, store);
        views = std::make_unique<ViewSwitch>(store, state, skins, ui);
        views->resize(500, 400);
        views->show();
    }

    QTemporaryDir runtime;
    view_test::ScopedEnv env{"XDG_RUNTIME_DIR", QFile::encodeName(runtime.path())};
    Skins skins;
    PhotoStore store;
    MainWindowState state;
    view_test::RecordingUi ui;
    // Declared last and so destroyed first, while the store, state, skins and ui it was given
    // still exist.
    std::unique_ptr<ViewSwitch> views;
};

TEST_F(ViewAccessibility, TheIndexViewSaysWhichThumbnailTheKeysMovedTo) {
    CTarnView* index = views->indexView();
    EXPECT_EQ(spoken(index, QAccessible::Description),
              "The camera's photos as thumbnails: the arrow keys move, Space loads the selected "
              "photos");
    EXPECT_EQ(spoken(index), indexViewAccessibleName(store).toStdString());
    // rfind() with position 0 can only match at the start, so this checks the beginning of the
    // name and leaves open what follows it.
    EXPECT_EQ(spoken(index).rfind("Photo 1 of 12", 0), 0u) << spoken(index);

    // Two steps from index 0 lead to index 2, spoken as photo 3. No showChanges() is called, so
    // the view has to renew its name itself when a key moves it.
    view_test::key(index, Qt::Key_Right);
    view_test::key(index, Qt::Key_Right);
    ASSERT_EQ(store.currentIndex, 2);
    EXPECT_EQ(spoken(index), "Photo 3 of 12, selected");

    // A command that changes the store (here a new index) shows in the name once the views are
    // brought up to date, as after every command.
    view_test::fillCameraStore(store, 0);
    views->showChanges();
    EXPECT_EQ(spoken(index), "No photos");
}

TEST_F(ViewAccessibility, ThePhotoViewSaysThePhotoAndTheZoomAfterEachChange) {
    ASSERT_TRUE(store.attachDownloadedPhoto(4, makeGradient(320, 240, 3)).ok());
    store.currentIndex = 4;
    ASSERT_TRUE(store.loadPhoto(4));
    views->showPhotoView();
    CIMGView* photo = views->photoViewIfMade();
    // The photo view may not exist until it has been shown, so the pointer is checked before it is
    // used.
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(spoken(photo), "Photo 5 of 12, 320 x 240 pixels, fitted to the window");
    EXPECT_EQ(spoken(photo, QAccessible::Description),
              "The current photo: Space returns to the index");

    // These four fields describe one zoom and are set together, as 3:1 is step 2 with factor 3.
    // Setting them does not touch the view; showChanges() carries them into the spoken name.
    state.displayMode = DisplayScaled;
    state.zoomFactor = 3.0f;
    state.zoomStep = 2;
    state.zoomCommand = CmdZoom3To1;
    views->showChanges();
    EXPECT_EQ(spoken(photo), "Photo 5 of 12, 320 x 240 pixels, zoom 3:1");
}

} // namespace
