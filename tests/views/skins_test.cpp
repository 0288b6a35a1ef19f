/*
 * Checks that skins load from data folders, cope with missing or damaged files, and are tiled over
 * a window correctly. Each SkinsFolder test gets its own copy of the artwork, changes files in it,
 * runs LoadSkins or ReloadBackgrounds through a DataFolders, and compares the images in Skins with
 * the file contents. holdsBytes and isBlank judge frames, sameBitmap judges backgrounds. The
 * remaining tests need no folder: they check the background path table, the tile positions and the
 * pixels painted onto a small in-memory image.
 */
#include "skins.h"

#include "artwork_images.h"
#include "riff_fixtures.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

using namespace fixtures;
using namespace artwork;

namespace {

const QString kArtworkRoot = QStringLiteral(LUMETTA_ARTWORK_ROOT);
// Landscape, landscape selected, portrait, portrait selected. The first test pairs this array by
// index with the members of Skins, so a new order must be made in both places.
const char* const kFrameFiles[] = {"hn.dat", "hs.dat", "vn.dat", "vs.dat"};

// A working folder holding a copy of the generated Data, which a test may then damage.
class SkinsFolder : public ::testing::Test {
protected:
    // Runs before each test. A failed assertion here keeps the test body from running on a
    // half-filled folder.
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(QDir(folder_.path()).mkpath(QStringLiteral("Data")));
        // QFile::copy does not create folders, so Data has to exist by now.
        for (const char* file : kFrameFiles) {
            ASSERT_TRUE(
                QFile::copy(artworkPath(QLatin1String(file)), dataPath(QLatin1String(file))));
        }
        // backgroundPath already begins with "Data/", so it is joined to the root folder and not
        // passed through dataPath.
        for (int n = 0; n < kBackgroundCount; ++n) {
            ASSERT_TRUE(QFile::copy(QDir(kArtworkRoot).filePath(backgroundPath(n)),
                                    QDir(folder_.path()).filePath(backgroundPath(n))));
        }
    }

    QString dataPath(const QString& file) const {
        return QDir(folder_.path()).filePath(QStringLiteral("Data/") + file);
    }
    DataFolders folders() const { return DataFolders({folder_.path()}); }

    // Deletes the folder and its files when the test's fixture object is destroyed, so damage
    // never reaches the next test.
    QTemporaryDir folder_;
};

// `path` is read afresh here. If that fails or gives an empty image the answer is false, so a
// missing file can't pass as a match. The sizes are compared before memcmp, which keeps it inside
// both buffers.
bool sameBitmap(const CDibImage* loaded, const QString& path) {
    const auto expected = readBitmap(path);
    return loaded != nullptr && expected && !expected->isEmpty() &&
           loaded->width() == expected->width() && loaded->height() == expected->height() &&
           loaded->pixelBytes() == expected->pixelBytes() &&
           std::memcmp(loaded->bits, expected->bits,
                       static_cast<std::size_t>(loaded->pixelBytes())) == 0;
}

// A frame file is bare pixels with no header, so its bytes must equal the image memory directly.
// `bytes` may be longer than a frame; the rest is ignored, but a shorter array never matches.
bool holdsBytes(const CDibImage* frame, const QByteArray& bytes) {
    return frame != nullptr && frame->width() == kFrameWidth && frame->height() == kFrameHeight &&
           frame->bitCount() == 24 && frame->bits != nullptr &&
           frame->pixelBytes() == kFrameFileBytes && bytes.size() >= kFrameFileBytes &&
           std::memcmp(frame->bits, bytes.constData(), kFrameFileBytes) == 0;
}

// Blank means that all bytes are equal, whichever value they have, so these tests do not fix the
// colour of an empty frame. A null frame or one of the wrong size is not blank.
bool isBlank(const CDibImage* frame) {
    if (frame == nullptr || frame->bits == nullptr || frame->pixelBytes() != kFrameFileBytes) {
        return false;
    }
    for (qsizetype i = 0; i < kFrameFileBytes; ++i) {
        if (frame->bits[i] != frame->bits[0]) {
            return false;
        }
    }
    return true;
}

TEST_F(SkinsFolder, LoadsTheFourFramesAndTheDefaultBackgrounds) {
    Skins skins;
    // LoadSkins can change the numbers in its parameters, so every test passes its own copy of the
    // defaults.
    ColorParameter parameters = kDefaultColorParameter;
    LoadSkins(skins, parameters, folders());
    const CDibImage* frames[] = {skins.frameLandscape.get(), skins.frameLandscapeSelected.get(),
                                 skins.framePortrait.get(), skins.framePortraitSelected.get()};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kFrameFiles[i]);
        EXPECT_TRUE(holdsBytes(frames[i], readFile(dataPath(QLatin1String(kFrameFiles[i])))));
    }
    EXPECT_EQ(skins.indexBackgroundLoaded, 1);
    // The default numbers are 8 for the index view and 5 for the photo view, hence BK08 and BK05.
    EXPECT_TRUE(sameBitmap(skins.indexBackgroundImage.get(), dataPath(QStringLiteral("BK08.bmp"))));
    EXPECT_TRUE(sameBitmap(skins.photoBackgroundImage.get(), dataPath(QStringLiteral("BK05.bmp"))));
}

TEST_F(SkinsFolder, AMissingOrShortFrameGivesABlankFrameAndALongOneItsFirstBytes) {
    // Read before the loop, which removes and overwrites this very file.
    const QByteArray whole = readFile(dataPath(QStringLiteral("hs.dat")));
    struct Case {
        const char* name;
        bool present;
        QByteArray contents;
        bool blank;
    };
    // A frame is taken whole or not at all: one byte too few gives the same blank frame as no
    // file, with no partial picture. Extra bytes, here fifty of 0x7F, must leave the first
    // kFrameFileBytes as they were.
    const Case cases[] = {
        {"missing", false, {}, true},
        {"empty", true, {}, true},
        {"one byte short", true, whole.left(kFrameFileBytes - 1), true},
        {"a hundred bytes", true, whole.left(100), true},
        {"longer than a frame", true, whole + QByteArray(50, '\x7F'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The result is not checked because the file is already gone when the second case starts.
        QFile::remove(dataPath(QStringLiteral("hs.dat")));
        if (c.present) {
            ASSERT_TRUE(writeFile(dataPath(QStringLiteral("hs.dat")), c.contents));
        }
        Skins skins;
        ColorParameter parameters = kDefaultColorParameter;
        LoadSkins(skins, parameters, folders());
        // Even without a usable file there must be a frame object; the lines below dereference it.
        ASSERT_TRUE(skins.frameLandscapeSelected);
        EXPECT_EQ(skins.frameLandscapeSelected->width(), kFrameWidth);
        EXPECT_EQ(skins.frameLandscapeSelected->height(), kFrameHeight);
        if (c.blank) {
            EXPECT_TRUE(isBlank(skins.frameLandscapeSelected.get()));
        } else {
            EXPECT_TRUE(holdsBytes(skins.frameLandscapeSelected.get(), whole));
        }
        EXPECT_TRUE(
            holdsBytes(skins.frameLandscape.get(), readFile(dataPath(QStringLiteral("hn.dat")))))
            << "the other frames are untouched";
    }
}

TEST_F(SkinsFolder, ABackgroundThatIsMissingOrNotABitmapCountsAsMissing) {
    // Kept from before the loop, as the cases overwrite the file it came from.
    const QByteArray bitmap = readFile(dataPath(QStringLiteral("BK08.bmp")));
    struct Case {
        const char* name;
        bool present;
        QByteArray contents;
    };
    // 54 bytes are the 14-byte file header and the 40-byte info header, so the last case describes
    // a picture but has no pixels. The case before it loses just the last ten bytes and must be
    // refused too.
    const Case cases[] = {
        {"missing", false, {}},
        {"empty", true, {}},
        {"a text file", true, QByteArray("this is not a bitmap\n")},
        {"cut inside its pixels", true, bitmap.left(bitmap.size() - 10)},
        {"only its headers", true, bitmap.left(54)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both default backgrounds get the same damage, so each view's image is tested in one
        // load.
        for (const char* file : {"BK08.bmp", "BK05.bmp"}) {
            QFile::remove(dataPath(QLatin1String(file)));
            if (c.present) {
                ASSERT_TRUE(writeFile(dataPath(QLatin1String(file)), c.contents));
            }
        }
        Skins skins;
        ColorParameter parameters = kDefaultColorParameter;
        LoadSkins(skins, parameters, folders());
        EXPECT_EQ(skins.indexBackgroundLoaded, 0);
        // A background that failed is a null pointer, not an empty image, so code using it has to
        // test for null.
        EXPECT_EQ(skins.indexBackgroundImage, nullptr);
        EXPECT_EQ(skins.photoBackgroundImage, nullptr);
        EXPECT_TRUE(skins.frameLandscape) << "frames load whatever the backgrounds do";
    }
}

TEST_F(SkinsFolder, BackgroundNumbersOutsideTheTableFallBackToTheirDefaults) {
    struct Case {
        std::int32_t index;
        std::int32_t photo;
        std::int32_t expectedIndex;
        std::int32_t expectedPhoto;
    };
    // Valid numbers run from 0 to 24. Each is judged by itself: INT32_MAX with 13 becomes 8 with
    // 13, so a bad index number leaves a good photo number alone.
    const Case cases[] = {
        {0, 24, 0, 24},          {24, 0, 24, 0},         {-1, 25, 8, 5},
        {1000, INT32_MIN, 8, 5}, {INT32_MAX, 13, 8, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << ", " << c.photo);
        Skins skins;
        ColorParameter parameters = kDefaultColorParameter;
        parameters.indexBackground = c.index;
        parameters.photoBackground = c.photo;
        LoadSkins(skins, parameters, folders());
        // The corrected number is written back to the parameters, so the caller sees which
        // background is in use.
        EXPECT_EQ(parameters.indexBackground, c.expectedIndex);
        EXPECT_EQ(parameters.photoBackground, c.expectedPhoto);
        EXPECT_TRUE(sameBitmap(skins.indexBackgroundImage.get(),
                               QDir(folder_.path()).filePath(backgroundPath(c.expectedIndex))));
        EXPECT_TRUE(sameBitmap(skins.photoBackgroundImage.get(),
                               QDir(folder_.path()).filePath(backgroundPath(c.expectedPhoto))));
    }
}

TEST_F(SkinsFolder, ReloadBackgroundsFreesAndReloadsBothAndLeavesTheFrames) {
    Skins skins;
    ColorParameter parameters = kDefaultColorParameter;
    LoadSkins(skins, parameters, folders());
    // Remembered so that the check after the reload can tell the same frame object from an equal
    // new one.
    const CDibImage* frame = skins.frameLandscape.get();

    // The same number for both gives two separate images of the same file.
    parameters.indexBackground = 24;
    parameters.photoBackground = 24;
    ReloadBackgrounds(skins, parameters, folders());
    EXPECT_EQ(skins.indexBackgroundLoaded, 1);
    ASSERT_TRUE(skins.indexBackgroundImage && skins.photoBackgroundImage);
    EXPECT_NE(skins.indexBackgroundImage.get(), skins.photoBackgroundImage.get());
    // The pixel memory must be separate as well, so that freeing one image leaves the other
    // usable.
    EXPECT_NE(skins.indexBackgroundImage->bits, skins.photoBackgroundImage->bits);
    EXPECT_TRUE(sameBitmap(skins.indexBackgroundImage.get(), dataPath(QStringLiteral("BK24.bmp"))));
    EXPECT_TRUE(sameBitmap(skins.photoBackgroundImage.get(), dataPath(QStringLiteral("BK24.bmp"))));
    EXPECT_EQ(skins.frameLandscape.get(), frame);

    // A file that has gone since is missing now.
    ASSERT_TRUE(QFile::remove(dataPath(QStringLiteral("BK24.bmp"))));
    // The parameters still say 24. The old images must go even though nothing can replace them.
    ReloadBackgrounds(skins, parameters, folders());
    EXPECT_EQ(skins.indexBackgroundLoaded, 0);
    EXPECT_EQ(skins.indexBackgroundImage, nullptr);
    EXPECT_EQ(skins.photoBackgroundImage, nullptr);

    FreeSkins(skins);
    EXPECT_EQ(skins.frameLandscape, nullptr);
    EXPECT_EQ(skins.framePortraitSelected, nullptr);
}

TEST_F(SkinsFolder, TheWorkingFolderComesBeforeTheInstalledDataFolder) {
    QTemporaryDir working;
    ASSERT_TRUE(QDir(working.path()).mkpath(QStringLiteral("Data")));
    const QString ownFrame = QDir(working.path()).filePath(QStringLiteral("Data/vn.dat"));
    // The filler 0x11 marks this frame as coming from the first folder, and the length is exact so
    // that it loads as a full frame.
    ASSERT_TRUE(writeFile(ownFrame, QByteArray(kFrameFileBytes, '\x11')));
    // The order of the list is the order of the search.
    const DataFolders both({working.path(), folder_.path()});

    EXPECT_EQ(both.locate(QStringLiteral("Data/vn.dat")), ownFrame);
    EXPECT_EQ(both.locate(QStringLiteral("Data/hn.dat")), dataPath(QStringLiteral("hn.dat")));
    // A file found in neither folder gives its path in the first one, so the caller still gets a
    // usable name, though opening it fails.
    EXPECT_EQ(both.locate(QStringLiteral("Data/none.dat")),
              QDir(working.path()).filePath(QStringLiteral("Data/none.dat")));

    Skins skins;
    ColorParameter parameters = kDefaultColorParameter;
    LoadSkins(skins, parameters, both);
    EXPECT_TRUE(holdsBytes(skins.framePortrait.get(), QByteArray(kFrameFileBytes, '\x11')));
    EXPECT_TRUE(
        holdsBytes(skins.frameLandscape.get(), readFile(dataPath(QStringLiteral("hn.dat")))));
    // The first folder has no backgrounds, so the search falls through file by file, not once for
    // the whole folder.
    EXPECT_EQ(skins.indexBackgroundLoaded, 1);
}

TEST(BackgroundPaths, AreTheFixedTableOfTwentyFiveFiles) {
    EXPECT_EQ(backgroundPath(0), QStringLiteral("Data/BK00.bmp"));
    EXPECT_EQ(backgroundPath(9), QStringLiteral("Data/BK09.bmp"));
    EXPECT_EQ(backgroundPath(24), QStringLiteral("Data/BK24.bmp"));
    // Just past either end the path is empty and not clamped to a neighbour; falling back to a
    // default happens in LoadSkins.
    EXPECT_TRUE(backgroundPath(25).isEmpty());
    EXPECT_TRUE(backgroundPath(-1).isEmpty());
}

TEST(TilePositions, FollowTheTilingRule) {
    struct Case {
        const char* name;
        QSize client;
        QSize tile;
        int extra;
        std::vector<QPoint> expected;
    };
    // Columns are client width / tile width, rounded down, plus `extra`; rows follow the same rule
    // with heights. 60 / 30 + 1 gives 3 columns and 59 / 30 + 1 gives 2. In the photo view 30 / 30
    // + 2 gives 3 columns and 10 / 20 + 2 gives 2 rows.
    const std::vector<Case> cases = {
        {"exactly two tiles wide gives three columns",
         {60, 20},
         {30, 20},
         1,
         {{0, 0}, {30, 0}, {60, 0}, {0, 20}, {30, 20}, {60, 20}}},
        {"a part tile counts with the extra one", {59, 19}, {30, 20}, 1, {{0, 0}, {30, 0}}},
        {"an empty client still gets one tile", {0, 0}, {30, 20}, 1, {{0, 0}}},
        {"the photo view tiles one more each way",
         {30, 10},
         {30, 20},
         2,
         {{0, 0}, {30, 0}, {60, 0}, {0, 20}, {30, 20}, {60, 20}}},
        {"a tile without width gives none", {60, 20}, {0, 20}, 1, {}},
        {"a negative client gives none", {-5, 20}, {30, 20}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares the order too: left to right within a row, then the next row down.
        EXPECT_EQ(tilePositions(c.client, c.tile, c.extra), c.expected);
    }
}

// A 3 x 2 tile whose every pixel differs, bottom row first in memory.
std::unique_ptr<CDibImage> numberedTile() {
    auto tile = std::make_unique<CDibImage>(3, 2, 24);
    // Not freed in this function, because adoptBits below hands the buffer to the tile.
    auto* bits =
        static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(tile->pixelBytes())));
    // Gives any padding at the row ends a defined value, since the loop writes only the pixels.
    std::memset(bits, 0, static_cast<std::size_t>(tile->pixelBytes()));
    for (int row = 0; row < 2; ++row) {
        for (int x = 0; x < 3; ++x) {
            std::uint8_t* pixel = bits + row * tile->RowBytes() + 3 * x;
            // Blue tells the columns apart (0, 10, 20) and green the stored rows (100, 150), so a
            // mirrored, flipped or shifted tile gives a wrong colour somewhere.
            pixel[0] = static_cast<std::uint8_t>(10 * x);         // blue
            pixel[1] = static_cast<std::uint8_t>(100 + 50 * row); // green
            pixel[2] = 200;                                       // red
        }
    }
    tile->adoptBits(bits);
    return tile;
}

TEST(DrawTiledBackground, CoversTheClientWithUnscaledTilesFromTheOrigin) {
    const auto tile = numberedTile();
    // Neither 7 nor 5 is a multiple of the tile's 3 x 2, so the last column and row of tiles are
    // cut off by the edge. The black fill shows up any gap.
    QImage surface(7, 5, QImage::Format_RGB32);
    surface.fill(Qt::black);
    QPainter painter(&surface);
    drawTiledBackground(painter, *tile, surface.size());
    // Painting must be finished before the pixels are read back.
    painter.end();
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            // Row 0 of the picture is the top one: the second row of the block.
            const int pictureRow = y % 2;
            const int storedRow = 1 - pictureRow;
            // At (4, 3) the picture row is 1, so the stored row is 0 and the column is 4 % 3 = 1:
            // red 200, green 100, blue 10.
            EXPECT_EQ(surface.pixel(x, y), qRgb(200, 100 + 50 * storedRow, 10 * (x % 3)))
                << x << "," << y;
        }
    }
}

TEST(DrawTiledBackground, AnEmptyTileOrOneWithoutPixelsDrawsNothing) {
    // Text that is no bitmap makes the constructor leave an empty image. The buffer reads from
    // `junk` without copying it and must be open before the image is built.
    QByteArray junk("not a bitmap");
    QBuffer buffer(&junk);
    buffer.open(QIODevice::ReadOnly);
    const CDibImage empty(buffer);
    ASSERT_TRUE(empty.isEmpty());
    // Has a size but was never given pixel memory, so it is a different case from the empty tile:
    // its dimensions alone would allow tiles to be laid out.
    const CDibImage headerOnly(3, 2, 24);
    for (const CDibImage* tile : {&empty, &headerOnly}) {
        QImage surface(4, 4, QImage::Format_RGB32);
        surface.fill(Qt::black);
        QPainter painter(&surface);
        drawTiledBackground(painter, *tile, surface.size());
        painter.end();
        // The whole surface is compared with an untouched black one, so a single painted pixel
        // fails the test.
        QImage black(4, 4, QImage::Format_RGB32);
        black.fill(Qt::black);
        EXPECT_EQ(surface, black);
    }
}

} // namespace
