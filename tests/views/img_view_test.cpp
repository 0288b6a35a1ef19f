// CIMGView as a real widget on the offscreen platform with the generated photo background:
// where the photo lands in OverView and scaled mode, the background tiled around it and never
// inside it, the scroll extent, and the double click, Space and Copy.
#include "img_view.h"

#include "command_table.h"
#include "photo_geometry.h"
#include "view_fixtures.h"
#include "zoom_commands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using view_test::makeGradient;
using view_test::makeSolid;
using view_test::pixelOf;
using view_test::rgbAt;

// Drives a CIMGView through its public interface and compares what it paints, pixel by pixel, with
// rectangles and colours worked out beforehand. A test first puts a photo or camera records into
// the fixture's PhotoStore, then builds the view on that store together with the shared state and
// skins, and grabs the viewport as an image. A zoom change goes into the shared MainWindowState
// first, after which the view has to be told. Signals are counted in the fixture, so the input
// test can see how often they fired.
const QString kArtworkRoot = QStringLiteral(LUMETTA_ARTWORK_ROOT);
// A colour the generated backgrounds do not use, so a photo pixel is never taken for one.
constexpr QRgb kPhotoColor = 0xFF00FF;

// Owns what the view is built on, while each test holds its view in a local pointer. The view is
// therefore destroyed before the fixture, and the signal lambdas that capture the fixture cannot
// run after it is gone.
class ImgViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ColorParameter parameters = kDefaultColorParameter;
        LoadSkins(skins, parameters, DataFolders({kArtworkRoot}));
        // gtest skips the test body after a fatal failure in SetUp, so the pixel helper can
        // dereference this image without checking it again.
        ASSERT_NE(skins.photoBackgroundImage, nullptr) << "the generated Data folder is missing";
    }

    // Hands the photo over to the store; the tests read it back as records[0]. No main window
    // takes part, so the active view is set here directly.
    void openFile(std::unique_ptr<CDibImage> photo) {
        store.fillFromFile(std::move(photo), QStringLiteral("/photos/a.bmp"), false, state);
        state.activeView = ViewPhoto;
    }

    // Connects the counters and sets the size before show, so no signal is missed and the first
    // layout already has the requested size. The connections end with the view, their sender.
    std::unique_ptr<CIMGView> makeView(QSize viewport) {
        auto view = std::make_unique<CIMGView>(store, state, skins);
        QObject::connect(view.get(), &CIMGView::returnToIndexRequested, [this] { ++returns; });
        QObject::connect(view.get(), &CIMGView::pointerMoved, [this] { ++pointerMoves; });
        view->resize(viewport);
        view->show();
        return view;
    }

    // Grabs the viewport and not the whole view, so image pixel (0, 0) is the origin photoRect
    // uses and the scroll bars stay out of the picture. grab paints synchronously, so no event
    // loop has to run first.
    static QImage render(CIMGView& view) { return view.viewport()->grab().toImage(); }

    // runZoomCommand receives the state but not the view, so zoomChanged must follow before a test
    // reads the extent or the scroll ranges.
    void zoom(CIMGView& view, int command) {
        runZoomCommand(state, command);
        view.zoomChanged();
    }

    // Checks every pixel: inside the photo rectangle the photo's colour, outside it the photo
    // background tiled from the document origin (the scroll position added).
    void expectPhotoOnTiles(const QImage& rendered, const QRect& photo, QPoint scroll) const {
        const CDibImage& tile = *skins.photoBackgroundImage;
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < rendered.height(); ++y) {
            for (int x = 0; x < rendered.width(); ++x) {
                const QRgb pixel = rgbAt(rendered, x, y);
                if (photo.contains(x, y)) {
                    // A fatal assertion ends this helper at the first bad pixel, which keeps one
                    // misplaced rectangle from reporting thousands of failures. It does not end
                    // the calling test.
                    ASSERT_EQ(pixel, kPhotoColor)
                        << "background inside the photo at " << x << "," << y;
                    ++inside;
                } else {
                    const QRgb expected = pixelOf(tile, (x + scroll.x()) % tile.width(),
                                                  (y + scroll.y()) % tile.height());
                    ASSERT_EQ(pixel, expected) << "tile pattern broken at " << x << "," << y;
                    ++outside;
                }
            }
        }
        // A photo may reach past the view, so only its visible part is counted. For 440 x 330
        // inside 500 x 400 that is 145200 pixels.
        EXPECT_EQ(inside, photo.intersected(rendered.rect()).width() *
                              photo.intersected(rendered.rect()).height());
        // Some background must be visible, so this helper does not suit a view that the photo
        // fills completely; the 2:1 check has its own loop for that.
        EXPECT_GT(outside, 0);
    }

    Skins skins;
    PhotoStore store;
    MainWindowState state;
    int returns = 0;
    int pointerMoves = 0;
};

TEST_F(ImgViewTest, OverViewShowsTheFixedSizeOnTheTiles) {
    openFile(makeSolid(640, 480, kPhotoColor));
    auto view = makeView({500, 400});
    ASSERT_EQ(view->viewport()->size(), QSize(500, 400)) << "no scroll bars in OverView";
    // The fixed size is 440 x 330, centred: (500 - 440) / 2 = 30 and (400 - 330) / 2 = 35.
    EXPECT_EQ(view->photoRect(), QRect(30, 35, 440, 330));
    EXPECT_EQ(view->documentSize(), QSize(0, 0));
    expectPhotoOnTiles(render(*view), QRect(30, 35, 440, 330), {0, 0});
}

TEST_F(ImgViewTest, OverViewFitsWhenTheFixedSizeDoesNotFit) {
    openFile(makeSolid(640, 480, kPhotoColor));
    auto view = makeView({450, 300});
    // The fixed height of 330 exceeds 300, so the photo shrinks. Rows 20 to 280 leave a height of
    // 260, and 260 x 640 / 480 = 346.67 is cut to 346, the distance from 51 to 397.
    const QRect fitted(51, 20, 397 - 51, 280 - 20);
    EXPECT_EQ(view->photoRect(), fitted);
    expectPhotoOnTiles(render(*view), fitted, {0, 0});
}

TEST_F(ImgViewTest, OverViewStandsAPortraitPhotoUpright) {
    openFile(makeSolid(480, 640, kPhotoColor));
    // A photo taller than wide gets one quarter turn when it is filed, and the fixed size then
    // swaps its sides to 330 x 440.
    ASSERT_EQ(store.records[0].quarterTurns, 1);
    auto view = makeView({500, 500});
    EXPECT_EQ(view->photoRect(), QRect(85, 30, 330, 440));
    expectPhotoOnTiles(render(*view), QRect(85, 30, 330, 440), {0, 0});
}

TEST_F(ImgViewTest, ScaledModeScrollsThePhotoAndTheTilesTogether) {
    openFile(makeSolid(640, 480, kPhotoColor));
    auto view = makeView({500, 400});
    zoom(*view, CmdZoom2To1);
    EXPECT_EQ(view->documentSize(), QSize(1280, 960));
    // Read after the zoom, because scroll bars that appear can take space from the viewport; the
    // scroll maximum is the extent minus what is left.
    const QSize page = view->viewport()->size();
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 1280 - page.width());
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 960 - page.height());
    // Scrolled into the middle the photo fills the view.
    view->horizontalScrollBar()->setValue(300);
    view->verticalScrollBar()->setValue(200);
    EXPECT_TRUE(view->photoRect().contains(QRect(QPoint(0, 0), page)));
    const QImage middle = render(*view);
    for (int y = 0; y < middle.height(); ++y) {
        for (int x = 0; x < middle.width(); ++x) {
            ASSERT_EQ(rgbAt(middle, x, y), kPhotoColor) << x << "," << y;
        }
    }
    // At 1:2 the photo covers only part of the view; the tiles fill the rest.
    zoom(*view, CmdZoom1To2);
    EXPECT_EQ(view->documentSize(), QSize(320, 240));
    // 320 x 240 fits the viewport, so the range shrinks to zero and the earlier scroll position is
    // lost. The photo now stands in the top left corner, not centred as in OverView.
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
    expectPhotoOnTiles(render(*view), QRect(0, 0, 320, 240), {0, 0});
}

TEST_F(ImgViewTest, ScaledModeKeepsTheBackgroundOutOfAScrolledPhoto) {
    // At 1:1 in a view wider than the photo and scrolled down to the end: the photo's right
    // edge lies inside the view, and the tiles beyond it continue the document's pattern.
    openFile(makeSolid(640, 480, kPhotoColor));
    auto view = makeView({720, 300});
    zoom(*view, CmdNormal);
    ASSERT_EQ(view->documentSize(), QSize(640, 480));
    ASSERT_GT(view->viewport()->width(), 640);
    ASSERT_EQ(view->horizontalScrollBar()->maximum(), 0);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    // With a viewport 300 rows high this would be 180: view row 0 then shows document row 180, and
    // the tile pattern has to start at that row as well.
    const QPoint scroll(0, view->verticalScrollBar()->value());
    ASSERT_EQ(scroll.y(), 480 - view->viewport()->height());
    // Only the visible rows are drawn: from the scroll position to the photo's bottom.
    const QRect photo = view->photoRect();
    EXPECT_EQ(photo, QRect(0, 0, 640, view->viewport()->height()));
    expectPhotoOnTiles(render(*view), photo, scroll);
}

TEST_F(ImgViewTest, ScaledModeDrawsTheVisiblePartOfThePhoto) {
    openFile(makeGradient(200, 150, 77));
    auto view = makeView({180, 120});
    zoom(*view, CmdZoom3To1);
    // Neither 91 nor 46 is a multiple of 3, so the view starts inside an enlarged pixel: 91 / 3 =
    // 30 remainder 1 makes the first column the second copy of photo column 30.
    view->horizontalScrollBar()->setValue(91);
    view->verticalScrollBar()->setValue(46);
    const QPoint scroll(91, 46);
    const QImage rendered = render(*view);
    const CDibImage& photo = *store.records[0].photo;
    int wrong = 0;
    for (int y = 0; y < rendered.height(); ++y) {
        for (int x = 0; x < rendered.width(); ++x) {
            // Document pixel (x + sx, y + sy) shows photo pixel ((x + sx) / 3, (y + sy) / 3).
            wrong +=
                rgbAt(rendered, x, y) != pixelOf(photo, (x + scroll.x()) / 3, (y + scroll.y()) / 3)
                    ? 1
                    : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(ImgViewTest, OneToThreeExtentOfAStandardPhoto) {
    openFile(makeSolid(640, 480, kPhotoColor));
    auto view = makeView({100, 100});
    zoom(*view, CmdZoom1To3);
    // Slightly less than a plain division by three, which would give 213 x 160.
    EXPECT_EQ(view->documentSize(), QSize(211, 158));
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 211 - view->viewport()->width());
    // Going back to OverView must also clear the extent and both ranges that the scaled mode left
    // behind.
    zoom(*view, CmdOverView);
    EXPECT_EQ(view->documentSize(), QSize(0, 0));
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
}

TEST_F(ImgViewTest, WithoutABackgroundThePhotoStandsOnAPlainArea) {
    // Dropped before the view is made, so even its first paint has to manage without the image.
    skins.photoBackgroundImage.reset();
    openFile(makeSolid(640, 480, kPhotoColor));
    auto view = makeView({500, 400});
    const QImage rendered = render(*view);
    const QRect photo(30, 35, 440, 330);
    // Pixel (0, 0) lies outside the photo, which starts at (30, 35), so it serves as the reference
    // for the whole surround.
    const QRgb plain = rgbAt(rendered, 0, 0);
    EXPECT_NE(plain, kPhotoColor);
    for (int y = 0; y < rendered.height(); ++y) {
        for (int x = 0; x < rendered.width(); ++x) {
            ASSERT_EQ(rgbAt(rendered, x, y), photo.contains(x, y) ? kPhotoColor : plain)
                << x << "," << y;
        }
    }
}

TEST_F(ImgViewTest, ACameraPhotoNotInMemoryPaintsNothing) {
    // The records are listed but their photos are not loaded, so shownPhoto is null although the
    // store is not empty.
    view_test::fillCameraStore(store, 2);
    state.imageSource = SourceCamera;
    state.activeView = ViewPhoto;
    auto view = makeView({500, 400});
    EXPECT_EQ(view->shownPhoto(), nullptr);
    EXPECT_TRUE(view->photoRect().isEmpty());
    const QImage rendered = render(*view);
    const QRgb erased = rgbAt(rendered, 0, 0);
    for (int y = 0; y < rendered.height(); ++y) {
        for (int x = 0; x < rendered.width(); ++x) {
            ASSERT_EQ(rgbAt(rendered, x, y), erased) << "not even the background";
        }
    }
    // In scaled mode the extent is the record's size until its photo is there.
    zoom(*view, CmdNormal);
    EXPECT_EQ(view->documentSize(), QSize(640, 480));
}

TEST_F(ImgViewTest, DoubleClickAndSpaceReturnToTheIndex) {
    openFile(makeSolid(64, 48, kPhotoColor));
    auto view = makeView({300, 300});
    using view_test::mouse;
    mouse(view->viewport(), QEvent::MouseButtonPress, {50, 50});
    mouse(view->viewport(), QEvent::MouseButtonRelease, {50, 50});
    // A single click must not leave the view; only the double click below raises the count.
    EXPECT_EQ(returns, 0);
    mouse(view->viewport(), QEvent::MouseButtonDblClick, {50, 50});
    EXPECT_EQ(returns, 1);
    view_test::key(view.get(), Qt::Key_Space);
    EXPECT_EQ(returns, 2);
    view_test::key(view.get(), Qt::Key_Return);
    view_test::key(view.get(), Qt::Key_Down);
    EXPECT_EQ(returns, 2);
    mouse(view->viewport(), QEvent::MouseMove, {60, 60});
    // The count is a total for the whole test, so the clicks and keys before the move must not
    // have reported any pointer movement.
    EXPECT_EQ(pointerMoves, 1);
}

TEST_F(ImgViewTest, CopyPutsTheShownPhotoOnTheClipboard) {
    openFile(makeGradient(640, 480, 5));
    auto view = makeView({300, 300});
    ASSERT_TRUE(view->copy());
    const QMimeData* pasted = QGuiApplication::clipboard()->mimeData();
    // A .bmp file: its 14-byte file header, then the packed bitmap.
    const QByteArray packed = pasted->data(QStringLiteral("image/bmp")).mid(14);
    const CDibImage& photo = *store.records[0].photo;
    ASSERT_EQ(packed.size(), 40 + 921600);
    EXPECT_EQ(std::memcmp(packed.constData(), photo.header, 40), 0);
    EXPECT_EQ(std::memcmp(packed.constData() + 40, photo.bits, 921600), 0);
    QImage png;
    ASSERT_TRUE(png.loadFromData(pasted->data(QStringLiteral("image/png")), "PNG"));
    EXPECT_EQ(rgbAt(png, 123, 45), pixelOf(photo, 123, 45));
}

} // namespace
