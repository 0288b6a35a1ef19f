// The views on a dense screen: the cell frames are the ones drawn for the screen's ratio, the
// backgrounds lie one picture pixel to one device pixel, and the photo keeps the zoom the user
// chose in logical pixels: at a whole ratio each of its pixels becomes a square of device
// pixels of one colour, between whole ratios it is smoothed. What the views show is read back
// from the X server.
#include "artwork_manifest.h"
#include "img_view.h"
#include "index_geometry.h"
#include "screen_grab.h"
#include "sharp_artwork.h"
#include "shell_test_support.h"
#include "skins.h"
#include "tarn_view.h"
#include "view_fixtures.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <cmath>

namespace {

using test_support::shownOnScreen;
using view_test::pixelOf;
using view_test::rgbAt;

const QString kArtworkRoot = QStringLiteral(LUMETTA_ARTWORK_ROOT);

qreal ratio() {
    return qApp->devicePixelRatio();
}

bool wholeRatio() {
    return ratio() == std::floor(ratio());
}

QByteArray readData(const QString& relativePath) {
    QFile file(kArtworkRoot + QLatin1Char('/') + relativePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ViewsAtRatio : public ::testing::Test {
protected:
    void SetUp() override {
        ColorParameter parameters = kDefaultColorParameter;
        LoadSkins(skins, parameters, DataFolders({kArtworkRoot}));
        ASSERT_NE(skins.indexBackgroundImage, nullptr) << "the generated Data folder is missing";
    }

    Skins skins;
    PhotoStore store;
    MainWindowState state;
};

TEST_F(ViewsAtRatio, TheCellFramesAreTheOnesDrawnForTheScreen) {
    struct Frame {
        const CDibImage* image;
        const char* file;
    };
    const Frame frames[] = {
        {skins.frameLandscape.get(), datafile::kFrameLandscape},
        {skins.frameLandscapeSelected.get(), datafile::kFrameLandscapeSelected},
        {skins.framePortrait.get(), datafile::kFramePortrait},
        {skins.framePortraitSelected.get(), datafile::kFramePortraitSelected},
    };
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.file);
        ASSERT_NE(frame.image, nullptr);
        EXPECT_EQ(frame.image->width(), 168);
        EXPECT_EQ(frame.image->height(), 220);
        const QByteArray twin = readData(pathAtRatio(dataFilePath(frame.file), 2));
        ASSERT_EQ(twin.size(), 27720 * 4);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(frame.image->bits), twin.size()), twin);
    }
}

TEST_F(ViewsAtRatio, TheIndexShowsTheFramesOnDevicePixelsOverATileOfDevicePixels) {
    view_test::fillCameraStore(store, 2);
    CTarnView view(store, state, skins);
    view.resize(300, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QImage shown = shownOnScreen(&view);
    ASSERT_EQ(shown.size(), (QSizeF(300, 200) * ratio()).toSize());
    const CDibImage& tile = *skins.indexBackgroundImage;
    // Below the first row of cells: the background, tiled from the corner on device pixels.
    const int below = qCeil((cellFrameRect(0, 0).bottom() + 2) * ratio()) + 4;
    int wrong = 0;
    for (int y = below; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            wrong += rgbAt(shown, x, y) != pixelOf(tile, x % tile.width(), y % tile.height());
        }
    }
    EXPECT_EQ(wrong, 0) << "one tile pixel to one device pixel";
    if (!wholeRatio()) {
        return;
    }
    // Each frame's top rows, which no label or thumbnail covers: the 2x frame, pixel for pixel
    // (the first cell is the selected one).
    for (int column = 0; column < 2; ++column) {
        SCOPED_TRACE(column);
        const CDibImage& frame = store.records[static_cast<std::size_t>(column)].selected
                                     ? *skins.frameLandscapeSelected
                                     : *skins.frameLandscape;
        const QPoint corner = cellFrameRect(column, 0).topLeft() * 2;
        wrong = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                wrong += rgbAt(shown, corner.x() + x, corner.y() + y) != pixelOf(frame, x, y);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// Columns of black and white, one pixel wide.
std::unique_ptr<CDibImage> stripes(int width, int height) {
    return view_test::makePicture(width, height,
                                  [](int x, int) { return x % 2 == 0 ? 0x000000U : 0xFFFFFFU; });
}

// Within `area` of shown (device pixels, two kept clear of each edge): the pixels that are
// neither black nor white, and those that differ from the stripes at a whole ratio, each stripe
// `zoom` logical pixels wide and so a square of zoom x ratio device pixels.
struct StripeCount {
    int greys = 0;
    int wrong = 0;
};
StripeCount countStripes(const QImage& shown, const QRect& area, int zoom = 1) {
    StripeCount count;
    for (int y = area.top() + 2; y < area.bottom() - 1; ++y) {
        for (int x = area.left() + 2; x < area.right() - 1; ++x) {
            const QRgb pixel = rgbAt(shown, x, y);
            count.greys += pixel != 0x000000U && pixel != 0xFFFFFFU;
            const int column = (x - area.left()) / (zoom * static_cast<int>(ratio()));
            count.wrong += pixel != (column % 2 == 0 ? 0x000000U : 0xFFFFFFU);
        }
    }
    return count;
}

TEST_F(ViewsAtRatio, AThumbnailIsSmoothedOnlyBetweenWholeRatios) {
    store.resetStore();
    store.beginIndexFill(1);
    store.fillIndexRecord(0, stripes(64, 48), 0);
    store.endIndexFill();
    CTarnView view(store, state, skins);
    view.resize(300, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QImage shown = shownOnScreen(&view);
    const QPoint at = thumbnailPos(0, 0, 0);
    const QRect thumbnail(qRound(at.x() * ratio()), qRound(at.y() * ratio()), qRound(64 * ratio()),
                          qRound(48 * ratio()));
    const StripeCount count = countStripes(shown, thumbnail);
    if (wholeRatio()) {
        EXPECT_EQ(count.wrong, 0) << "each thumbnail pixel a square of device pixels";
    } else {
        EXPECT_GT(count.greys, thumbnail.height()) << "smoothed onto the device pixels";
    }
}

TEST_F(ViewsAtRatio, ThePhotoKeepsItsZoomAndIsSmoothedOnlyBetweenWholeRatios) {
    // Columns of black and white, one photo pixel wide.
    store.fillFromFile(stripes(40, 30), QStringLiteral("/photos/stripes.bmp"), false, state);
    state.activeView = ViewPhoto;
    state.displayMode = DisplayScaled;
    CIMGView view(store, state, skins);
    view.resize(200, 150);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    for (const int zoom : {1, 2}) {
        SCOPED_TRACE(zoom);
        state.zoomFactor = zoom;
        view.zoomChanged();
        EXPECT_EQ(view.photoRect(), QRect(0, 0, 40 * zoom, 30 * zoom))
            << "the zoom counts logical pixels";
        const QImage shown = shownOnScreen(view.viewport());
        const QRect photo(QPoint(0, 0), (QSizeF(40, 30) * zoom * ratio()).toSize());
        const StripeCount count = countStripes(shown, photo, zoom);
        if (wholeRatio()) {
            EXPECT_EQ(count.wrong, 0) << "each photo pixel a square of device pixels";
            EXPECT_EQ(count.greys, 0);
        } else {
            EXPECT_GT(count.greys, photo.height()) << "smoothed onto the device pixels";
        }
    }
}

} // namespace
