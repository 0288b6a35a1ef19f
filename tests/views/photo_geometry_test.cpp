// The photo view's layout: the zoom table, OverView and its fit rule, the scroll extent, the
// visible part of a zoomed photo, and the background pieces around the photo.
#include "photo_geometry.h"

#include "command_table.h"

#include <QRegion>
#include <gtest/gtest.h>

namespace {

// Takes exclusive right and bottom edges, so span(51, 20, 397, 280) is 346 wide and 260 high.
// QRect's own right() and bottom() name the last pixel inside, one less than the values passed
// here.
QRect span(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

// Pins the table's row order as well as its contents, then sends each row through both lookups, so
// that a step leads to its command id and the id leads back to the same step.
TEST(ZoomTable, HoldsTheFifteenFactorsInStepOrder) {
    const struct {
        int step;
        float factor;
        int id;
        const char* text;
    } expected[] = {
        {-7, 0.125f, 32898, "1:8"}, {-6, 0.143f, 32897, "1:7"},  {-5, 0.167f, 32896, "1:6"},
        {-4, 0.2f, 32895, "1:5"},   {-3, 0.25f, 32894, "1:4"},   {-2, 0.33f, 32893, "1:3"},
        {-1, 0.5f, 32892, "1:2"},   {0, 1.0f, 32884, "Normal "}, {1, 2.0f, 32885, "2:1"},
        {2, 3.0f, 32886, "3:1"},    {3, 4.0f, 32887, "4:1"},     {4, 5.0f, 32888, "5:1"},
        {5, 6.0f, 32889, "6:1"},    {6, 7.0f, 32890, "7:1"},     {7, 8.0f, 32891, "8:1"},
    };
    // This has to stop the test on a mismatch, because the loop indexes zoomTable() with the
    // expected array's bounds.
    ASSERT_EQ(zoomTable().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].text);
        const ZoomLevel& row = zoomTable()[i];
        EXPECT_EQ(row.zoomStep, expected[i].step);
        // Exact float comparison is intended. The factors are short decimals, not quotients: 0.33f
        // takes a 640 pixel wide photo to 211, where a true third would give 213.
        EXPECT_EQ(row.factor, expected[i].factor);
        EXPECT_EQ(row.commandId, expected[i].id);
        // Compares the characters, including the blank that ends "Normal ".
        EXPECT_STREQ(row.menuText, expected[i].text);
        EXPECT_EQ(zoomLevelForStep(row.zoomStep).commandId, row.commandId);
        // The row is dereferenced on the next line, so an empty result must end the test first.
        ASSERT_TRUE(zoomLevelForCommand(row.commandId).has_value());
        EXPECT_EQ(zoomLevelForCommand(row.commandId)->zoomStep, row.zoomStep);
    }
}

// The two lookups treat unknown input differently: a step is clamped to the nearest end, 8 to 7
// and -100 to -7, while an id without a row gives an empty optional that callers must test.
TEST(ZoomTable, StepsOutsideTheTableHoldAtItsEndsAndOtherIdsHaveNoRow) {
    EXPECT_EQ(zoomLevelForStep(8).zoomStep, 7);
    EXPECT_EQ(zoomLevelForStep(-100).zoomStep, -7);
    EXPECT_FALSE(zoomLevelForCommand(CmdOverView).has_value());
    EXPECT_FALSE(zoomLevelForCommand(CmdZoomIn).has_value());
    EXPECT_FALSE(zoomLevelForCommand(CmdZoomOut).has_value());
    EXPECT_FALSE(zoomLevelForCommand(CmdCopy).has_value());
}

// The fixed size is 440 x 330, or 330 x 440 for an odd turn count, centred in the client area.
// When it doesn't fit with 20 pixels on each side, the photo is scaled to the room left. For 450 x
// 300 the height decides: s = 260 / 480, dw = 346.67, left = (int)103.33 / 2 = 51, right =
// (int)397.67 = 397.
TEST(OverView, FixedPresentationSizeOrFit) {
    const struct {
        const char* what;
        QSize client;
        QSize photo;
        // Only odd or even matters in these cases: 2 turns give the landscape size like 0, and 3
        // give the portrait size like 1.
        int quarterTurns;
        QRect expected;
    } cases[] = {
        {"landscape at the fixed size", {500, 400}, {640, 480}, 0, QRect(30, 35, 440, 330)},
        {"too narrow: fitted", {450, 300}, {640, 480}, 0, span(51, 20, 397, 280)},
        {"portrait at the fixed size", {500, 500}, {480, 640}, 1, QRect(85, 30, 330, 440)},
        {"portrait, too low for 440: fitted", {500, 400}, {480, 640}, 1, span(115, 20, 385, 380)},
        {"a big photo is shrunk to the fixed size",
         {600, 500},
         {800, 600},
         0,
         QRect(80, 85, 440, 330)},
        {"a small photo is enlarged to it", {600, 500}, {320, 240}, 2, QRect(80, 85, 440, 330)},
        {"exactly the fixed size plus margins", {480, 370}, {640, 480}, 0, QRect(20, 20, 440, 330)},
        {"one pixel too low: fitted", {480, 369}, {640, 480}, 0, span(20, 20, 458, 349)},
        // A landscape photo needs only 330 rows; a portrait one with an even turn count is
        // still shown at the landscape size.
        {"square photo, low window", {500, 380}, {480, 480}, 0, QRect(30, 25, 440, 330)},
        {"no room at all", {30, 30}, {640, 480}, 0, QRect(15, 15, 0, 0)},
        // A square photo is neither wider nor taller than it is: the fixed size is used however
        // low the window, and the centring halves (201 - 330 = -129) toward zero, giving -64.
        {"square photo, window lower than the fixed size",
         {500, 201},
         {480, 480},
         0,
         QRect(30, -64, 440, 330)},
        {"square photo with an odd turn count stands at the portrait size",
         {481, 101},
         {480, 480},
         3,
         QRect(75, -169, 330, 440)},
        // Fitted by the height: s = 160 / 480, dw = 213.33, left = (int)(500 - 213.33) / 2 =
        // 286 / 2 = 143, right = (int)(143 + 213.33) = 356.
        {"fitted by the height, fractional width",
         {500, 200},
         {640, 480},
         0,
         span(143, 20, 356, 180)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The position is compared even where the size is zero: with no room, the empty rectangle
        // still sits at the centre, 30 / 2 = 15.
        EXPECT_EQ(overViewPhotoRect(c.client, c.photo, c.quarterTurns), c.expected);
    }
}

// One dimension of zero or less is enough to make the result empty, as 640 x -1 shows. Where the
// empty rectangle lies is left open.
TEST(OverView, EmptyPhotoHasNoRectangle) {
    EXPECT_TRUE(overViewPhotoRect(QSize(500, 400), QSize(0, 0), 0).isEmpty());
    EXPECT_TRUE(overViewPhotoRect(QSize(500, 400), QSize(640, -1), 0).isEmpty());
}

// Each side is multiplied by the factor and truncated, not rounded: 479 * 0.125 = 59.875 gives 59.
// Outside scaled mode the extent is 0 x 0 whatever the factor, so there is nothing to scroll.
TEST(ScrollExtent, IsThePhotoScaledInScaledModeOnly) {
    const struct {
        DisplayMode mode;
        float factor;
        QSize photo;
        QSize extent;
    } cases[] = {
        {DisplayScaled, 0.33f, {640, 480}, {211, 158}},
        {DisplayScaled, 0.143f, {640, 480}, {91, 68}},
        {DisplayScaled, 0.125f, {641, 479}, {80, 59}},
        {DisplayScaled, 1.0f, {640, 480}, {640, 480}},
        {DisplayScaled, 8.0f, {640, 480}, {5120, 3840}},
        {DisplayFit, 2.0f, {640, 480}, {0, 0}},
        {DisplayScaled, 2.0f, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        EXPECT_EQ(scrollExtent(c.mode, c.factor, c.photo), c.extent);
    }
}

// The source is in photo pixels and the destination in scaled document pixels, not relative to the
// window. Scrolled to 980 at 2:1, the source starts at 490; its right edge, 490 + 320 + 2 = 812,
// is cut to the photo's 640 and lands at 1280. At 1:3, scroll 10 gives source 30 and destination
// (int)9.9 = 9, so truncation starts slightly before the scroll position and leaves no gap.
TEST(ScaledPart, FollowsTheScrollPosition) {
    const struct {
        const char* what;
        QPoint scroll;
        float factor;
        QSize client;
        QRect source;
        QRect destination;
    } cases[] = {
        {"1:1 at the origin: the whole photo",
         {0, 0},
         1.0f,
         {500, 400},
         QRect(0, 0, 640, 480),
         QRect(0, 0, 640, 480)},
        // left = 50, top = 25; right = 50 + 640 / 2 + 2, bottom = 25 + 480 / 2 + 2.
        {"2:1 scrolled",
         {100, 50},
         2.0f,
         {300, 200},
         span(50, 25, 372, 267),
         span(100, 50, 744, 534)},
        {"2:1 at the far end",
         {1280 - 300, 960 - 200},
         2.0f,
         {300, 200},
         span(490, 380, 640, 480),
         span(980, 760, 1280, 960)},
        {"1:2: the rest of the photo from the scroll position",
         {0, 0},
         0.5f,
         {500, 400},
         QRect(0, 0, 640, 480),
         QRect(0, 0, 320, 240)},
        {"1:3 scrolled", {10, 4}, 0.33f, {100, 100}, span(30, 12, 640, 480), span(9, 3, 211, 158)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScaledPart part = scaledPhotoPart(c.scroll, c.factor, QSize(640, 480), c.client);
        EXPECT_EQ(part.source, c.source);
        EXPECT_EQ(part.destination, c.destination);
    }
}

// Odd photo and client sizes make the divisions inexact, so lost rounding pixels would show up as
// uncovered edges.
TEST(ScaledPart, CoversTheVisiblePhotoAndNoMoreThanItAtEveryFactor) {
    // Wherever the view is scrolled, the destination reaches every edge of the client area the
    // photo reaches, and above 1:1 only a part of the photo is stretched.
    const QSize photo(641, 479);
    const QSize client(317, 211);
    for (const ZoomLevel& level : zoomTable()) {
        const QSize extent = scrollExtent(DisplayScaled, level.factor, photo);
        for (int sx : {0, 1, 7, 33, 150, 999}) {
            for (int sy : {0, 3, 61, 250}) {
                // Limits the scroll to what the extent allows: at 1:1 the 999 becomes 641 - 317 =
                // 324. The inner max is needed when the scaled photo is smaller than the client,
                // as at 1:3, where 211 - 317 is negative.
                const QPoint scroll(std::min(sx, std::max(0, extent.width() - client.width())),
                                    std::min(sy, std::max(0, extent.height() - client.height())));
                SCOPED_TRACE(testing::Message()
                             << level.menuText << " scroll " << scroll.x() << "," << scroll.y());
                const ScaledPart part = scaledPhotoPart(scroll, level.factor, photo, client);
                // The client rectangle is cut to the extent, since a small photo leaves window
                // area that the destination need not reach.
                const QRect visible = QRect(scroll, client).intersected(QRect(QPoint(), extent));
                EXPECT_TRUE(part.destination.contains(visible))
                    << "destination " << part.destination.x() << "," << part.destination.y() << " "
                    << part.destination.width() << "x" << part.destination.height();
                // The extra rounding pixels must not push the source past the photo's last row or
                // column.
                EXPECT_TRUE(QRect(QPoint(), photo).contains(part.source));
                if (level.factor >= 1.0f) {
                    // At most max(w, W) / Z photo pixels (plus the rounding pixels) from the
                    // scroll position: at 8:1 a tenth of the photo, not the whole of it.
                    EXPECT_LE(part.source.width(),
                              std::max(photo.width(), client.width()) / level.factor + 3);
                    EXPECT_LE(part.source.height(),
                              std::max(photo.height(), client.height()) / level.factor + 3);
                }
            }
        }
    }
}

// Only the source is checked; a caller can tell from its being empty that there is nothing to
// draw.
TEST(ScaledPart, EmptyPhotoOrFactorGivesNothing) {
    EXPECT_TRUE(scaledPhotoPart({0, 0}, 1.0f, QSize(0, 0), QSize(100, 100)).source.isEmpty());
    EXPECT_TRUE(scaledPhotoPart({0, 0}, 0.0f, QSize(64, 48), QSize(100, 100)).source.isEmpty());
}

// The new top is the photo height minus the old bottom edge: 100 - (20 + 40) = 40. Column, width
// and height stay, and a rectangle covering the full height is unchanged.
TEST(BottomUpSource, CountsRowsFromTheBottom) {
    EXPECT_EQ(bottomUpSource(QRect(10, 20, 30, 40), 100), QRect(10, 40, 30, 40));
    EXPECT_EQ(bottomUpSource(QRect(0, 0, 64, 48), 48), QRect(0, 0, 64, 48));
    EXPECT_EQ(bottomUpSource(QRect(0, 0, 64, 1), 48), QRect(0, 47, 64, 1));
}

// The first and last tile come from dividing the first and last visible pixel by the tile size.
// Columns 100 to 399 with 64 pixel tiles give 100 / 64 = 1 to 399 / 64 = 6. A width of exactly 128
// ends at pixel 127, so no third column is added.
TEST(BackgroundTiles, CoverTheVisibleAreaFromTheDocumentOrigin) {
    const struct {
        QRect visible;
        QSize tile;
        int firstColumn, lastColumn, firstRow, lastRow;
    } cases[] = {
        {QRect(0, 0, 500, 400), {64, 64}, 0, 7, 0, 6},
        {QRect(0, 0, 128, 64), {64, 64}, 0, 1, 0, 0},
        {QRect(100, 70, 300, 200), {64, 64}, 1, 6, 1, 4},
        {QRect(0, 0, 10, 10), {37, 23}, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const std::vector<QRect> tiles = photoBackgroundTiles(c.visible, c.tile);
        const int columns = c.lastColumn - c.firstColumn + 1;
        const int rows = c.lastRow - c.firstRow + 1;
        // Stops the test before front() and back() could be called on an empty vector.
        ASSERT_EQ(tiles.size(), static_cast<std::size_t>(columns * rows));
        // With the check of the last tile, this fixes the order: from the top-left tile to the
        // bottom-right one.
        EXPECT_EQ(
            tiles.front(),
            QRect(QPoint(c.firstColumn * c.tile.width(), c.firstRow * c.tile.height()), c.tile));
        EXPECT_EQ(
            tiles.back(),
            QRect(QPoint(c.lastColumn * c.tile.width(), c.lastRow * c.tile.height()), c.tile));
        QRegion covered;
        for (const QRect& t : tiles) {
            // Tiles start at multiples of their size from the document origin, not at the visible
            // corner, so the pattern stays in place while scrolling.
            EXPECT_EQ(t.x() % c.tile.width(), 0);
            EXPECT_EQ(t.y() % c.tile.height(), 0);
            covered += t;
        }
        EXPECT_TRUE(QRegion(c.visible).subtracted(covered).isEmpty());
    }
    // A tile without width gives no tiles, where dividing by it would fail.
    EXPECT_TRUE(photoBackgroundTiles(QRect(0, 0, 100, 100), QSize(0, 5)).empty());
}

// The pieces are what remains of the tile once the photo is cut out. The tile covers pixels 64 to
// 127 both ways, so a photo starting at 128 leaves it whole, and one from 80 to 89 across and 90
// to 99 down leaves four pieces with 4096 - 100 = 3996 pixels.
TEST(TilePieces, CoverExactlyTheTileOutsideThePhoto) {
    const QRect tile(64, 64, 64, 64);
    const struct {
        const char* what;
        QRect photo;
        std::size_t pieces;
    } cases[] = {
        {"apart", QRect(0, 0, 10, 10), 1},
        {"touching edges do not overlap", QRect(128, 64, 50, 50), 1},
        {"covering", QRect(0, 0, 300, 300), 0},
        {"inside", QRect(80, 90, 10, 10), 4},
        {"over a corner", QRect(100, 100, 100, 100), 2},
        {"over an edge", QRect(100, 0, 100, 300), 1},
        // No corner of either lies in the other: a corner test alone would miss this overlap.
        {"crossing", QRect(0, 80, 300, 10), 2},
        {"crossing upright", QRect(80, 0, 10, 300), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<QRect> pieces = tilePiecesAroundPhoto(tile, c.photo);
        EXPECT_EQ(pieces.size(), c.pieces);
        QRegion covered;
        // Summed beside the region because a union hides double painting: two overlapping pieces
        // could still give the right region, but their areas would add up to too much.
        long long area = 0;
        for (const QRect& piece : pieces) {
            // An empty piece would raise the count without changing region or area.
            EXPECT_FALSE(piece.isEmpty());
            EXPECT_FALSE(piece.intersects(c.photo)) << "a piece paints inside the photo";
            EXPECT_TRUE(tile.contains(piece));
            covered += piece;
            area += static_cast<long long>(piece.width()) * piece.height();
        }
        const QRegion expected = QRegion(tile).subtracted(QRegion(c.photo));
        EXPECT_EQ(covered, expected);
        long long expectedArea = 0;
        // A QRegion's rectangles do not overlap, so their sum is the true area to compare with.
        for (const QRect& r : expected) {
            expectedArea += static_cast<long long>(r.width()) * r.height();
        }
        EXPECT_EQ(area, expectedArea) << "pieces overlap";
    }
}

} // namespace
