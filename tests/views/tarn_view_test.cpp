// CTarnView as a real widget on the offscreen platform, drawn with the generated artwork:
// layout, frames, labels, thumbnails and background in the rendered picture, and the presses,
// keys and commands that change the store.
#include "tarn_view.h"

#include "clipboard_copy.h"
#include "index_geometry.h"
#include "status_texts.h"
#include "view_fixtures.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using view_test::fillCameraStore;
using view_test::makeGradient;
using view_test::pixelOf;
using view_test::rgbAt;

const QString kArtworkRoot = QStringLiteral(LUMETTA_ARTWORK_ROOT);
// Written as 0xRRGGBB with a zero alpha byte, and compared directly with what rgbAt() returns.
constexpr QRgb kGreen = 0x00FF00;
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kRed = 0xFF0000;

// The tests share one pattern: fill the store, build a view with makeView(), then change the store
// or send events, and check either the fields of store and state or a render. The view works on
// the fixture's own store, state and skins, so a test can change a record after the view exists
// and see the change in the next render. The counters record the view's signals.
class TarnViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ColorParameter parameters = kDefaultColorParameter;
        LoadSkins(skins, parameters, DataFolders({kArtworkRoot}));
        // A fatal failure here keeps the test body from running, so the tests can dereference the
        // skins without checking them again.
        ASSERT_EQ(skins.indexBackgroundLoaded, 1) << "the generated Data folder is missing";
        ASSERT_NE(skins.frameLandscape, nullptr);
    }

    // A view of the given size, shown so that it has been resized as a user would see it.
    std::unique_ptr<CTarnView> makeView(QSize size) {
        auto view = std::make_unique<CTarnView>(store, state, skins);
        // The signals are connected before the view is resized and shown, so whatever the first
        // layout emits is counted too. A test that wants the count for a later step sets the
        // counter back to 0 first. The lambdas capture the fixture, which outlives the view
        // because the view is a local of the test body.
        QObject::connect(view.get(), &CTarnView::statusNotification,
                         [this](int code) { statusCodes.push_back(code); });
        QObject::connect(view.get(), &CTarnView::loadImagesRequested, [this] { ++loadImagesRuns; });
        QObject::connect(view.get(), &CTarnView::pointerMoved, [this] { ++pointerMoves; });
        QObject::connect(view.get(), &CTarnView::commandStatesChanged, [this] { ++stateChanges; });
        // Qt holds back the resize event of a hidden widget until it is shown, so the row counts
        // in the state are set by show(), not by this call.
        view->resize(size);
        view->show();
        return view;
    }

    // grab() paints the widget at once, without an event loop, so a change to the store needs no
    // update() before it is rendered.
    static QImage render(CTarnView& view) { return view.grab().toImage(); }

    // The pixel (x, y) of the index background tiled from the origin.
    QRgb backgroundAt(int x, int y) const {
        // The remainder folds a view position back into one tile: at x equal to the tile's width
        // it is column 0 again.
        const CDibImage& tile = *skins.indexBackgroundImage;
        return pixelOf(tile, x % tile.width(), y % tile.height());
    }

    // Whether the frame drawn at cell (c, r) shows `frame` wherever labels and thumbnails do
    // not reach: its top 9 rows and its left 6 columns down to the name label.
    static bool showsFrame(const QImage& rendered, int c, int r, const CDibImage& frame) {
        const QPoint at = cellFrameRect(c, r).topLeft();
        for (int y = 0; y < 88; ++y) {
            for (int x = 0; x < kCellFrameWidth; ++x) {
                // Skips the part that labels and thumbnails may cover. Pixel (50, 5) is compared
                // because it is in the top rows, (3, 50) because it is in the left columns, and
                // (50, 50) is left out.
                if (y >= 9 && x >= 6) {
                    continue;
                }
                if (rgbAt(rendered, at.x() + x, at.y() + y) != pixelOf(frame, x, y)) {
                    return false;
                }
            }
        }
        return true;
    }

    // The match is exact and covers the whole image, so anything drawn over even one of its pixels
    // makes this false.
    static bool showsImage(const QImage& rendered, QPoint at, const CDibImage& image) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (rgbAt(rendered, at.x() + x, at.y() + y) != pixelOf(image, x, y)) {
                    return false;
                }
            }
        }
        return true;
    }

    Skins skins;
    PhotoStore store;
    MainWindowState state;
    // The codes are kept in the order they arrive, so a test can check the sequence as well as the
    // number.
    std::vector<int> statusCodes;
    int loadImagesRuns = 0;
    int pointerMoves = 0;
    int stateChanges = 0;
};

TEST_F(TarnViewTest, ResizeSetsTheRowsAndThePreviousNextState) {
    const struct {
        QSize size;
        int records;
        int topRow;
        int perRow;
        int rows;
        int totalRows;
        int topRowAfter;
        std::uint32_t nav;
    } cases[] = {
        // 300 / 109 = 2 per row: 5 records make 3 rows, so Next is enabled.
        {{300, 420}, 5, 0, 2, 3, 3, 0, 7 | NavBits::Next},
        // Everything on one row: back to row 0, PREVIOUS and Next disabled.
        {{680, 560}, 5, 1, 6, 4, 1, 0, 7},
        // Narrower than one cell: one per row; the row is not clamped.
        {{50, 100}, 3, 2, 1, 0, 3, 2, 7 | NavBits::Next},
    };
    // Store and state carry over from one case to the next, so what a case depends on is set again
    // here. The view of the previous case is already destroyed when the store is refilled.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size.width());
        fillCameraStore(store, c.records);
        state.topRow = c.topRow;
        // Both direction bits start out set, so a case that ends without Next shows that the
        // resize cleared it.
        state.enableMask[NavBar] = 7 | NavBits::Previous | NavBits::Next;
        stateChanges = 0;
        auto view = makeView(c.size);
        EXPECT_EQ(state.thumbsPerRow, c.perRow);
        EXPECT_EQ(state.visibleRows, c.rows);
        EXPECT_EQ(state.totalRows, c.totalRows);
        EXPECT_EQ(state.topRow, c.topRowAfter);
        EXPECT_EQ(state.enableMask[NavBar] & ~NavBits::Previous, c.nav);
        // At least one signal, not an exact number: how many resizes it takes to show a widget is
        // left open.
        EXPECT_GE(stateChanges, 1);
    }
}

TEST_F(TarnViewTest, CellsFillRowsOfTheViewWidth) {
    fillCameraStore(store, 5);
    auto view = makeView({300, 420});
    const QImage rendered = render(*view);
    // Two per row: the third record starts the second row.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // Column and row come from the index: record 3 is in column 1 of row 1, record 4 in column
        // 0 of row 2.
        EXPECT_TRUE(
            showsImage(rendered, landscapeThumbnailPos(i % 2, i / 2), *store.records[i].thumbnail));
    }
}

TEST_F(TarnViewTest, DrawingStartsAtTheTopRow) {
    fillCameraStore(store, 7);
    state.topRow = 1;
    auto view = makeView({300, 420});
    state.topRow = 1; // the resize keeps it: there are four rows
    view->update();
    const QImage rendered = render(*view);
    // With row 0 scrolled away, the first cell shows record 1 * 2 + 0 = 2, and the third row shown
    // is row 3 of the store, which starts with record 6.
    EXPECT_TRUE(showsImage(rendered, landscapeThumbnailPos(0, 0), *store.records[2].thumbnail));
    EXPECT_TRUE(showsImage(rendered, landscapeThumbnailPos(0, 2), *store.records[6].thumbnail));
}

// An odd number of quarter turns takes the portrait frame and an even one the landscape frame, so
// two turns look like none. The selection picks the variant within that pair.
TEST_F(TarnViewTest, EachCellHasTheFrameOfItsTurnAndSelection) {
    fillCameraStore(store, 5);
    const struct {
        int turns;
        bool selected;
        const CDibImage* frame;
    } cells[] = {
        {0, false, skins.frameLandscape.get()},
        {0, true, skins.frameLandscapeSelected.get()},
        {1, true, skins.framePortraitSelected.get()},
        {3, false, skins.framePortrait.get()},
        {2, true, skins.frameLandscapeSelected.get()},
    };
    for (int i = 0; i < 5; ++i) {
        store.records[i].quarterTurns = cells[i].turns;
        store.records[i].selected = cells[i].selected;
        // A record on its side needs an upright thumbnail, here 48 x 64, to match the place
        // thumbnailPos() gives for its turns.
        if (cells[i].turns % 2 == 1) {
            store.records[i].setThumbnail(makeGradient(48, 64, 100 + i));
        }
    }
    // 600 / 109 = 5 per row, so the five records share row 0 and record i is in column i.
    auto view = makeView({600, 300});
    const QImage rendered = render(*view);
    const CDibImage* frames[] = {skins.frameLandscape.get(), skins.frameLandscapeSelected.get(),
                                 skins.framePortrait.get(), skins.framePortraitSelected.get()};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        for (const CDibImage* frame : frames) {
            // The generated frames differ where this looks, so exactly one of them matches.
            EXPECT_EQ(showsFrame(rendered, i, 0, *frame), frame == cells[i].frame);
        }
        EXPECT_TRUE(
            showsImage(rendered, thumbnailPos(i, 0, cells[i].turns), *store.records[i].thumbnail));
    }
}

// The pixels that differ between two renders, which must all lie in `area`.
std::vector<QPoint> differences(const QImage& a, const QImage& b) {
    std::vector<QPoint> points;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (rgbAt(a, x, y) != rgbAt(b, x, y)) {
                points.emplace_back(x, y);
            }
        }
    }
    return points;
}

TEST_F(TarnViewTest, NumberLabelIsGreenWhenDownloadedAndBlackOtherwise) {
    fillCameraStore(store, 2);
    store.records[1].number = 27;
    auto view = makeView({300, 200});
    // Only this flag changes between the two renders, so the pixels that differ are those of the
    // number's text, with no need to know the font's shapes.
    store.records[1].downloaded = true;
    const QImage downloaded = render(*view);
    store.records[1].downloaded = false;
    const QImage pending = render(*view);
    store.records[1].number = 0;
    store.records[1].tempName.clear();

    const std::vector<QPoint> text = differences(downloaded, pending);
    // Without a minimum the loop below would pass on an empty list, for example if both states
    // used the same colour.
    ASSERT_GT(text.size(), 10u) << "the number is drawn in both colours";
    int green = 0;
    for (const QPoint p : text) {
        EXPECT_TRUE(numberLabelRect(1, 0).contains(p));
        // Counted here and compared with the number of points after the loop, so a single
        // differing pixel that is not pure green fails the test. Blended edge pixels would fail it
        // as well.
        green += rgbAt(downloaded, p.x(), p.y()) == kGreen ? 1 : 0;
        EXPECT_EQ(rgbAt(pending, p.x(), p.y()), kBlack);
    }
    EXPECT_EQ(green, static_cast<int>(text.size()));
}

TEST_F(TarnViewTest, NameLabelIsRedAndCentred) {
    fillCameraStore(store, 1);
    auto view = makeView({300, 200});
    const QImage named = render(*view);
    // Clearing the name leaves the rest of the cell as it was, so the difference between the
    // renders is the name's text.
    store.records[0].tempName.clear();
    const QImage unnamed = render(*view);

    const std::vector<QPoint> text = differences(named, unnamed);
    ASSERT_GT(text.size(), 10u);
    // The start values lie beyond any pixel of the render on the opposite side, so the first point
    // replaces both.
    int left = 1 << 20;
    int right = -1;
    for (const QPoint p : text) {
        EXPECT_TRUE(nameLabelRect(0, 0).contains(p));
        EXPECT_EQ(rgbAt(named, p.x(), p.y()), kRed);
        left = std::min(left, p.x());
        right = std::max(right, p.x());
    }
    const QRect label = nameLabelRect(0, 0);
    const double labelCentre = label.left() + label.width() / 2.0;
    // The + 1 turns the last column into the right edge of the text: columns 10 to 19 have their
    // middle at 15. The tolerance of 3 leaves room for the uneven space around glyphs.
    EXPECT_NEAR((left + right + 1) / 2.0, labelCentre, 3.0);
}

TEST_F(TarnViewTest, APortraitThumbnailCoversTheNumberLabel) {
    fillCameraStore(store, 1);
    // Eight wide digits make the text long enough to reach into the portrait area.
    store.records[0].number = 88888888;
    store.records[0].downloaded = true;
    auto view = makeView({300, 200});
    // Standing on its side, the number's text reaches where a portrait thumbnail lies ...
    const QRect portraitArea(portraitThumbnailPos(0, 0), QSize(48, 64));
    const QImage landscape = render(*view);
    int greenUnderPortrait = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=.
    for (int y = portraitArea.top(); y <= portraitArea.bottom(); ++y) {
        for (int x = portraitArea.left(); x <= portraitArea.right(); ++x) {
            greenUnderPortrait += rgbAt(landscape, x, y) == kGreen ? 1 : 0;
        }
    }
    // If no green lay in this area, the second half would pass whatever the drawing order.
    ASSERT_GT(greenUnderPortrait, 0);
    // ... and the thumbnail, drawn after the labels, covers it.
    store.records[0].quarterTurns = 1;
    store.records[0].setThumbnail(makeGradient(48, 64, 9));
    const QImage portrait = render(*view);
    EXPECT_TRUE(showsImage(portrait, portraitArea.topLeft(), *store.records[0].thumbnail));
}

TEST_F(TarnViewTest, TheBackgroundIsTiledAroundTheCells) {
    fillCameraStore(store, 3);
    auto view = makeView({400, 330});
    const QImage rendered = render(*view);
    int checked = 0;
    for (int y = 0; y < rendered.height(); ++y) {
        for (int x = 0; x < rendered.width(); ++x) {
            bool inCell = false;
            for (int i = 0; i < 3; ++i) {
                inCell = inCell || cellFrameRect(i, 0).contains(x, y);
            }
            if (!inCell) {
                // ASSERT rather than EXPECT stops at the first wrong pixel; otherwise one shifted
                // tile would report thousands.
                ASSERT_EQ(rgbAt(rendered, x, y), backgroundAt(x, y)) << x << "," << y;
                ++checked;
            }
        }
    }
    // More than half of the 132000 pixels must have been compared, so cell rectangles that grew
    // over the view cannot empty the test.
    EXPECT_GT(checked, 400 * 330 / 2);
}

TEST_F(TarnViewTest, AnEmptyStoreShowsOnlyTheBackground) {
    auto view = makeView({350, 290});
    const QImage rendered = render(*view);
    for (int y = 0; y < rendered.height(); ++y) {
        for (int x = 0; x < rendered.width(); ++x) {
            ASSERT_EQ(rgbAt(rendered, x, y), backgroundAt(x, y)) << x << "," << y;
        }
    }
}

TEST_F(TarnViewTest, WithoutABackgroundTheAreaIsPlain) {
    // SetUp() has loaded the background, so it is taken away again before the view is made.
    skins.indexBackgroundImage.reset();
    skins.indexBackgroundLoaded = 0;
    fillCameraStore(store, 1);
    auto view = makeView({300, 300});
    const QImage rendered = render(*view);
    // The bottom right corner is outside the only cell and serves as the reference. Which colour
    // it has is left open; the area must just be uniform.
    const QRgb plain = rgbAt(rendered, 299, 299);
    for (int y = 0; y < rendered.height(); ++y) {
        for (int x = 0; x < rendered.width(); ++x) {
            if (!cellFrameRect(0, 0).contains(x, y)) {
                ASSERT_EQ(rgbAt(rendered, x, y), plain) << x << "," << y;
            }
        }
    }
    EXPECT_TRUE(showsImage(rendered, landscapeThumbnailPos(0, 0), *store.records[0].thumbnail));
}

TEST_F(TarnViewTest, PressesSelectAndPostTheStatus) {
    fillCameraStore(store, 5);
    auto view = makeView({300, 420});
    using view_test::mouse;
    // A plain click on record 3.
    mouse(view.get(), QEvent::MouseButtonPress, {109 + 60, 140 + 80});
    mouse(view.get(), QEvent::MouseButtonRelease, {109 + 60, 140 + 80});
    EXPECT_EQ(store.currentIndex, 3);
    EXPECT_FALSE(store.records[0].selected);
    EXPECT_TRUE(store.records[3].selected);
    // Ctrl+click adds record 4.
    mouse(view.get(), QEvent::MouseButtonPress, {60, 280 + 80}, Qt::ControlModifier);
    EXPECT_EQ(store.currentIndex, 4);
    EXPECT_TRUE(store.records[3].selected);
    EXPECT_TRUE(store.multiSelect);
    // In the gap below a row: only the status.
    mouse(view.get(), QEvent::MouseButtonPress, {60, 150});
    EXPECT_EQ(store.currentIndex, 4);
    EXPECT_TRUE(store.multiSelect);
    // One code for each of the three left presses, the one in the gap included; the release added
    // none.
    EXPECT_EQ(statusCodes, (std::vector<int>{StatusPhotoInfo, StatusPhotoInfo, StatusPhotoInfo}));
    // The right button does not select.
    mouse(view.get(), QEvent::MouseButtonPress, {60, 80}, Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(store.currentIndex, 4);
    EXPECT_EQ(statusCodes.size(), 3u);
    // The drawing follows the selection.
    const QImage rendered = render(*view);
    // Cell (1, 1) is record 3 and cell (0, 2) is record 4, the two selected above; record 0 keeps
    // the plain frame.
    EXPECT_TRUE(showsFrame(rendered, 1, 1, *skins.frameLandscapeSelected));
    EXPECT_TRUE(showsFrame(rendered, 0, 2, *skins.frameLandscapeSelected));
    EXPECT_TRUE(showsFrame(rendered, 0, 0, *skins.frameLandscape));
    EXPECT_EQ(loadImagesRuns, 0);
}

TEST_F(TarnViewTest, DoubleClickAndSpaceRunLoadImages) {
    fillCameraStore(store, 5);
    auto view = makeView({300, 420});
    using view_test::mouse;
    mouse(view.get(), QEvent::MouseButtonPress, {109 + 60, 80});
    mouse(view.get(), QEvent::MouseButtonRelease, {109 + 60, 80});
    // Qt sends the second press of a double click as MouseButtonDblClick, so the events are sent
    // in the order a real double click gives. The first press selects record 1 and the double
    // click then runs the command.
    mouse(view.get(), QEvent::MouseButtonDblClick, {109 + 60, 80});
    EXPECT_EQ(loadImagesRuns, 1);
    EXPECT_EQ(store.currentIndex, 1) << "the first press of the double click selected the cell";
    EXPECT_TRUE(store.records[1].selected);
    view_test::key(view.get(), Qt::Key_Space);
    EXPECT_EQ(loadImagesRuns, 2);
}

TEST_F(TarnViewTest, ArrowKeysMoveAndScroll) {
    fillCameraStore(store, 10);
    auto view = makeView({300, 280}); // 2 per row, 2 rows shown, 5 rows
    ASSERT_EQ(state.visibleRows, 2);
    store.currentIndex = 2;
    stateChanges = 0;
    // Record 2 is in row 1, the last of the two rows shown. Down adds one row's worth, 2 + 2 = 4,
    // which lies in row 2, so the view scrolls by one row.
    view_test::key(view.get(), Qt::Key_Down);
    EXPECT_EQ(store.currentIndex, 4);
    EXPECT_EQ(state.topRow, 1);
    EXPECT_TRUE(state.enableMask[NavBar] & NavBits::Previous);
    EXPECT_EQ(stateChanges, 1);
    view_test::key(view.get(), Qt::Key_Right);
    EXPECT_EQ(store.currentIndex, 5);
    const QImage rendered = render(*view);
    // Row 1 of the store is now the first row shown, with record 5 selected.
    EXPECT_TRUE(showsImage(rendered, landscapeThumbnailPos(0, 0), *store.records[2].thumbnail));
    EXPECT_TRUE(showsFrame(rendered, 1, 1, *skins.frameLandscapeSelected));
    EXPECT_TRUE(showsFrame(rendered, 0, 1, *skins.frameLandscape));
    // Other keys do nothing.
    view_test::key(view.get(), Qt::Key_PageDown);
    view_test::key(view.get(), Qt::Key_A);
    EXPECT_EQ(store.currentIndex, 5);
    EXPECT_EQ(state.topRow, 1);
    EXPECT_EQ(loadImagesRuns, 0);
}

TEST_F(TarnViewTest, NextAndPreviousScrollByOneRow) {
    fillCameraStore(store, 10);
    auto view = makeView({300, 280});
    view->onNext();
    EXPECT_EQ(state.topRow, 1);
    EXPECT_TRUE(state.enableMask[NavBar] & NavBits::Previous);
    EXPECT_TRUE(
        showsImage(render(*view), landscapeThumbnailPos(0, 0), *store.records[2].thumbnail));
    // Six calls in all, but the top row stops at 4, the last of the five rows, even though the
    // view has room for two. Further calls leave it there.
    for (int i = 0; i < 5; ++i) {
        view->onNext();
    }
    EXPECT_EQ(state.topRow, 4);
    EXPECT_FALSE(state.enableMask[NavBar] & NavBits::Next);
    view->onPrevious();
    // Row 3 starts with record 3 * 2 = 6, which the render below must show in the first cell.
    EXPECT_EQ(state.topRow, 3);
    EXPECT_TRUE(state.enableMask[NavBar] & NavBits::Next);
    EXPECT_TRUE(
        showsImage(render(*view), landscapeThumbnailPos(0, 0), *store.records[6].thumbnail));
}

TEST_F(TarnViewTest, MouseMovesResetTheBarsHover) {
    fillCameraStore(store, 1);
    auto view = makeView({300, 300});
    view_test::mouse(view.get(), QEvent::MouseMove, {10, 10});
    view_test::mouse(view.get(), QEvent::MouseMove, {20, 10});
    // One signal for each move, and moving the pointer leaves the current record alone.
    EXPECT_EQ(pointerMoves, 2);
    EXPECT_EQ(store.currentIndex, 0);
}

TEST_F(TarnViewTest, CopyPutsTheCurrentThumbnailOnTheClipboard) {
    fillCameraStore(store, 3);
    store.currentIndex = 2;
    auto view = makeView({300, 300});
    ASSERT_TRUE(view->copy());
    // A .bmp file: its 14-byte file header, then the packed bitmap.
    const QByteArray packed =
        QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/bmp")).mid(14);
    const CDibImage& thumbnail = *store.records[2].thumbnail;
    // The pixels follow the 40-byte info header directly, with no palette between. A fatal check
    // of the size comes first because memcmp() below reads that many bytes.
    ASSERT_EQ(packed.size(), 40 + thumbnail.pixelBytes());
    EXPECT_EQ(std::memcmp(packed.constData() + 40, thumbnail.bits,
                          static_cast<std::size_t>(thumbnail.pixelBytes())),
              0);
}

} // namespace
