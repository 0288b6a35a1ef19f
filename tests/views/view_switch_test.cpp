// The view switch: showPhotoView and Return To Index with the real views in a stack, the
// button masks and zoom state they change, and the write-back of the shown photo to its file
// in a private temporary folder.
#include "view_switch.h"

#include "command_table.h"
#include "img_view.h"
#include "mask_changes.h"
#include "status_texts.h"
#include "tarn_view.h"
#include "view_fixtures.h"

#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using view_test::makeGradient;
using view_test::pixelOf;

// Runs a ViewSwitch with its real index and photo views against a store of three camera records.
// The tests share store, state, skins and ui with the switch: they change these directly, call
// showPhotoView, returnToIndex or copy, or send synthetic events, and then read the results back
// from the same objects. SetUp leaves the index view shown, with record 0 current and its photo in
// memory. Paint counts mean something only after the event loop has run, so the repaint tests pump
// it before each comparison.
class ViewSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        // A camera listing of three records whose first photo has been downloaded to its temp
        // file and read back for showing.
        view_test::fillCameraStore(store, 3);
        state.imageSource = SourceCamera;
        onMainWindowCreated(state, true);
        onIndexReceived(state, store);
        // The photo is 640 x 480 and the thumbnails are 64 x 48, so a test can tell by size alone
        // which of the two was used.
        ASSERT_TRUE(store.attachDownloadedPhoto(0, makeGradient(640, 480, 3)).ok());
        ASSERT_TRUE(store.loadPhoto(0));
        store.currentIndex = 0;
        // Switched on so that the photo view test can see showPhotoView switch it off.
        store.multiSelect = true;

        views = std::make_unique<ViewSwitch>(store, state, skins, ui);
        QObject::connect(views.get(), &ViewSwitch::statusNotification,
                         [this](int code) { statusCodes.push_back(code); });
        // Smaller than the 640 x 480 photo both ways, so scaled display has something to scroll.
        // The widget must also be shown, because hidden widgets get no paint events.
        views->resize(500, 400);
        views->show();
    }

    QTemporaryDir runtime;
    // The initializer reads runtime, so runtime must be declared first. Standing before store, the
    // variable is set before the store is built and restored only after the store is gone.
    view_test::ScopedEnv env{"XDG_RUNTIME_DIR", QFile::encodeName(runtime.path())};
    Skins skins;
    PhotoStore store;
    MainWindowState state;
    view_test::RecordingUi ui;
    // Declared after the objects passed to its constructor, so it is destroyed before them.
    std::unique_ptr<ViewSwitch> views;
    std::vector<int> statusCodes;
};

// Counts the paint events a widget receives.
class PaintCounter final : public QObject {
public:
    // Qt drops a filter when the filter object is destroyed, so a counter may go out of scope
    // before the widget it watches.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        // False passes the event on, so the widget still paints while being counted.
        return false;
    }
    int paints = 0;
};

// Lets the pending paints happen.
void settle() {
    // Handling one event can post others, such as a repaint after a layout change, so a single
    // pass might stop too early.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

using Change = std::pair<const char*, std::function<void()>>;

TEST_F(ViewSwitchTest, EachViewRepaintsWhenWhatItDrawsFromChangedAndOnlyThen) {
    // Brought up to date twice, the view paints once: after the change, not again without one.
    const auto expectRepaintsOnChangeOnly = [this](PaintCounter& counter,
                                                   const std::vector<Change>& changes) {
        for (const auto& [what, change] : changes) {
            SCOPED_TRACE(what);
            // The first round flushes whatever earlier steps left pending; without it the
            // no-change check below could count a leftover paint.
            views->showChanges();
            settle();
            const int before = counter.paints;
            views->showChanges();
            settle();
            EXPECT_EQ(counter.paints, before) << "nothing changed: no repaint";
            change();
            views->showChanges();
            settle();
            EXPECT_GT(counter.paints, before);
        }
    };
    views->showPhotoView();
    CIMGView* photo = views->photoView();
    views->returnToIndex();
    // returnToIndex released the photo, and the photo steps below dereference it, so it is loaded
    // again.
    ASSERT_TRUE(store.loadPhoto(0));
    PaintCounter indexPaints(views->indexView());
    expectRepaintsOnChangeOnly(
        indexPaints,
        {{"a cell selected", [this] { store.records[2].selected = true; }},
         {"the first row", [this] { state.topRow = 1; }},
         {"a thumbnail's pixels in place", [this] { store.records[1].thumbnail->pixelsChanged(); }},
         {"the index background",
          [this] { skins.indexBackgroundImage = makeGradient(32, 32, 1); }}});

    // The photo view, shown: the photo's pixels changed in place, a zoom, a new background.
    views->showPhotoView();
    // A scroll area paints its content on its viewport, so the counter watches that rather than
    // the view itself.
    PaintCounter photoPaints(photo->viewport());
    expectRepaintsOnChangeOnly(
        photoPaints,
        {{"the photo's pixels in place", [this] { store.records[0].photo->pixelsChanged(); }},
         {"the zoom", [this] { state.displayMode = DisplayScaled; }},
         {"the photo background",
          [this] { skins.photoBackgroundImage = makeGradient(16, 16, 2); }}});
    // Scaled mode gave the photo its scroll range at once.
    EXPECT_GT(photo->horizontalScrollBar()->maximum(), 0);
}

TEST_F(ViewSwitchTest, TheViewsShowTheStoreWheneverTheProgramWaitsForTheUser) {
    // As while a message box or a dialog is open: the event loop is about to wait.
    const auto waitForTheUser = [] {
        // A nested loop that goes idle until the timer ends it after 30 ms. The test never calls
        // showChanges itself, so a repaint has to come from the switch acting on its own.
        QEventLoop loop;
        QTimer::singleShot(30, &loop, &QEventLoop::quit);
        loop.exec();
    };
    // Absorbs the paints of the first showing; the second wait then proves that idling alone
    // causes none.
    waitForTheUser();
    PaintCounter indexPaints(views->indexView());
    waitForTheUser();
    EXPECT_EQ(indexPaints.paints, 0);
    for (std::uint32_t i = 0; i < store.photoCount; ++i) {
        store.records[i].selected = true;
    }
    waitForTheUser();
    EXPECT_GT(indexPaints.paints, 0);
}

// The photo view is made on demand: until it is first needed the stack holds one widget and
// photoViewIfMade returns null.
TEST_F(ViewSwitchTest, StartsOnTheIndexViewWithoutAPhotoView) {
    EXPECT_EQ(views->currentWidget(), views->indexView());
    EXPECT_EQ(views->photoViewIfMade(), nullptr);
    EXPECT_EQ(views->count(), 1);
}

TEST_F(ViewSwitchTest, ShowPhotoViewSwitchesOnceAndPostsTheStatusEveryTime) {
    // Zoom is set before the switch, so the scroll range checked below must come from this state:
    // 640 pixels at 2:1 make 1280, less the viewport width.
    state.displayMode = DisplayScaled;
    state.zoomFactor = 2.0f;
    state.zoomStep = 1;
    state.zoomCommand = CmdZoom2To1;
    views->showPhotoView();

    CIMGView* photoView = views->photoViewIfMade();
    ASSERT_NE(photoView, nullptr);
    EXPECT_EQ(views->currentWidget(), photoView);
    EXPECT_FALSE(views->indexView()->isVisible());
    EXPECT_EQ(photoView->size(), views->size());
    EXPECT_EQ(state.activeView, ViewPhoto);
    // 126 covers bits 1 to 6, and of these only the ReturnToIndex bit may remain set.
    EXPECT_EQ(state.enableMask[CameraBar] & 126, CameraBits::ReturnToIndex);
    EXPECT_EQ(state.enableMask[ImageBar] & 259, 259u);
    EXPECT_EQ(state.enableMask[NavBar] & 24, 0u);
    EXPECT_FALSE(store.multiSelect);
    EXPECT_EQ(statusCodes, std::vector<int>{StatusPhotoInfo});
    // The scroll range is that of the current photo at 2:1.
    EXPECT_EQ(photoView->horizontalScrollBar()->maximum(), 1280 - photoView->viewport()->width());

    // A second call while the photo view is shown must leave the masks and the stack alone, yet
    // still post the status.
    const auto masks = state.enableMask;
    views->showPhotoView();
    EXPECT_EQ(views->photoViewIfMade(), photoView);
    EXPECT_EQ(views->count(), 2);
    EXPECT_EQ(state.enableMask, masks);
    EXPECT_EQ(statusCodes, (std::vector<int>{StatusPhotoInfo, StatusPhotoInfo}));
}

TEST_F(ViewSwitchTest, ReturnToIndexWritesThePhotoBackAndResetsTheZoom) {
    views->showPhotoView();
    state.displayMode = DisplayScaled;
    state.zoomFactor = 4.0f;
    state.zoomStep = 3;
    state.zoomCommand = CmdZoom4To1;
    // An edit left in memory: it must reach the temp file.
    store.records[0].photo->bits[0] = 0xAB;

    ASSERT_TRUE(views->returnToIndex());
    EXPECT_EQ(views->currentWidget(), views->indexView());
    EXPECT_EQ(state.activeView, ViewIndex);
    EXPECT_FALSE(store.records[0].photoInMemory);
    EXPECT_EQ(store.records[0].photo, nullptr);
    EXPECT_EQ(state.zoomFactor, 1.0f);
    EXPECT_EQ(state.zoomStep, 0);
    EXPECT_EQ(state.zoomCommand, CmdNormal);
    // Only the zoom values are reset; the display mode survives, and with scaled mode the checked
    // command is CmdNormal.
    EXPECT_EQ(state.displayMode, DisplayScaled);
    EXPECT_EQ(state.enableMask[CameraBar] & 126, 62u);
    EXPECT_EQ(state.enableMask[ImageBar] & 259, 0u);
    EXPECT_TRUE(ui.messages.isEmpty());

    // The in-memory photo is gone, so 0xAB can only come from the file. The gradient put its tag,
    // 3, in that byte.
    ASSERT_TRUE(store.loadPhoto(0));
    EXPECT_EQ(store.records[0].photo->bits[0], 0xAB);

    // The photo view is kept for the next switch.
    CIMGView* photoView = views->photoViewIfMade();
    views->showPhotoView();
    EXPECT_EQ(views->photoViewIfMade(), photoView);
    EXPECT_EQ(views->currentWidget(), photoView);
}

TEST_F(ViewSwitchTest, ReturnToIndexInOverViewChecksOverView) {
    views->showPhotoView();
    // The display mode is left as SetUp made it, and the command becomes CmdOverView instead of
    // the CmdNormal seen in scaled mode.
    ASSERT_TRUE(views->returnToIndex());
    EXPECT_EQ(state.zoomCommand, CmdOverView);
}

TEST_F(ViewSwitchTest, ReturnToIndexDoesNothingForAFileListing) {
    store.fillFromFile(makeGradient(64, 48, 1), QStringLiteral("/a/b.bmp"), false, state);
    onFileOpened(state);
    views->showPhotoView();
    const auto masks = state.enableMask;
    // False means refused: view, masks and the photo in memory all stay as they were.
    EXPECT_FALSE(views->returnToIndex());
    EXPECT_EQ(views->currentWidget(), views->photoViewIfMade());
    EXPECT_EQ(state.activeView, ViewPhoto);
    EXPECT_EQ(state.enableMask, masks);
    EXPECT_TRUE(store.records[0].photoInMemory);
}

TEST_F(ViewSwitchTest, APhotoThatCannotBeWrittenBackStaysInMemoryAndIsReported) {
    views->showPhotoView();
    // Something that is not a file stands where the photo's file was.
    const QString path = store.tempPath(0);
    ASSERT_FALSE(path.isEmpty());
    ASSERT_TRUE(QFile::remove(path));
    // A directory at the file's path makes opening it for writing fail, whatever the user's
    // permissions.
    ASSERT_TRUE(QDir().mkpath(path));
    store.records[0].photo->bits[0] = 0x5C;

    // The switch still succeeds when the write fails; the failure shows only as one message and a
    // photo kept in memory.
    EXPECT_TRUE(views->returnToIndex());
    EXPECT_EQ(views->currentWidget(), views->indexView());
    EXPECT_EQ(state.activeView, ViewIndex);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.captions[0], QStringLiteral("LUMETTA")) << ui.messages[0].toStdString();
    // Fatal on failure, because the next line dereferences the photo.
    ASSERT_TRUE(store.records[0].photoInMemory) << "the edited photo is not lost";
    EXPECT_EQ(store.records[0].photo->bits[0], 0x5C);
}

TEST_F(ViewSwitchTest, ThePhotoViewsDoubleClickReturnsToTheIndex) {
    views->showPhotoView();
    QWidget* viewport = views->photoViewIfMade()->viewport();
    view_test::mouse(viewport, QEvent::MouseButtonDblClick, {20, 20});
    EXPECT_EQ(views->currentWidget(), views->indexView());
    EXPECT_EQ(state.activeView, ViewIndex);
    EXPECT_FALSE(store.records[0].photoInMemory);
}

TEST_F(ViewSwitchTest, CopyTakesThePictureOfTheViewShown) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The index view is shown, so the copy is the current record's thumbnail.
    ASSERT_TRUE(views->copy());
    EXPECT_EQ(clipboard->image().size(), QSize(64, 48));
    views->showPhotoView();
    ASSERT_TRUE(views->copy());
    EXPECT_EQ(clipboard->image().size(), QSize(640, 480));
    // A .bmp file: its 14-byte file header, then the packed bitmap.
    const QByteArray packed = clipboard->mimeData()->data(QStringLiteral("image/bmp")).mid(14);
    // A 40-byte header plus 640 x 3 = 1920 bytes a row, already a multiple of 4 and so unpadded,
    // times 480 rows = 921600.
    ASSERT_EQ(packed.size(), 40 + 921600);
    EXPECT_EQ(std::memcmp(packed.constData() + 40, store.records[0].photo->bits, 921600), 0);
}

TEST_F(ViewSwitchTest, TheIndexViewsRequestsReachTheMainWindow) {
    int loadImages = 0;
    int pointer = 0;
    QObject::connect(views.get(), &ViewSwitch::loadImagesRequested, [&] { ++loadImages; });
    QObject::connect(views.get(), &ViewSwitch::pointerMoved, [&] { ++pointer; });
    CTarnView* index = views->indexView();
    // The point lies in the second record's cell, so the press moves currentIndex from 0 to 1 and
    // posts the status once.
    view_test::mouse(index, QEvent::MouseButtonPress, {109 + 60, 80});
    EXPECT_EQ(store.currentIndex, 1);
    EXPECT_EQ(statusCodes, std::vector<int>{StatusPhotoInfo});
    view_test::mouse(index, QEvent::MouseButtonDblClick, {109 + 60, 80});
    EXPECT_EQ(loadImages, 1);
    view_test::mouse(index, QEvent::MouseMove, {5, 5});
    EXPECT_EQ(pointer, 1);
}

} // namespace
