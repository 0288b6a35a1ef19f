// Copy: the packed bitmap and the PNG on the application's clipboard (the offscreen platform
// keeps an in-process clipboard), read back pixel for pixel.
#include "clipboard_copy.h"

#include "main_window_state.h"
#include "photo_store.h"
#include "view_fixtures.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using view_test::makeGradient;
using view_test::makePicture;
using view_test::pixelOf;
using view_test::rgbAt;

// Checks the bytes and pictures that a copy produces, and which picture is chosen for copying.
// expectBitmapFileOf tests the 14-byte file header, passes the rest to expectPackedBitmapOf, then
// lets Qt decode the whole file for expectSamePixels. The ClipboardTest cases go through
// copyToClipboard with either the system clipboard or one that refuses. The last tests need no
// clipboard: they compare the pointers that thumbnailToCopy and photoToCopy return with the
// store's own pictures.
std::int32_t le32(const QByteArray& bytes, int at) {
    std::int32_t value = 0;
    std::memcpy(&value, bytes.constData() + at, 4);
    return value;
}
// Copying the bytes avoids a misaligned read, but takes them in the host's order, so the result
// matches the file's little-endian fields on a little-endian host. The caller must make sure that
// two bytes exist at this offset.
std::uint16_t le16(const QByteArray& bytes, int at) {
    std::uint16_t value = 0;
    std::memcpy(&value, bytes.constData() + at, 2);
    return value;
}

// Every pixel of a picture read from the clipboard against the bitmap it came from.
void expectSamePixels(const QImage& pasted, const CDibImage& original) {
    // Sizes must agree before the loop, which reads both pictures at the same coordinates.
    ASSERT_EQ(pasted.width(), original.width());
    ASSERT_EQ(pasted.height(), original.height());
    // Mismatches are counted so that a bad copy gives one failure with a total, not one for each
    // pixel.
    int wrong = 0;
    for (int y = 0; y < original.height(); ++y) {
        for (int x = 0; x < original.width(); ++x) {
            wrong += rgbAt(pasted, x, y) != pixelOf(original, x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// The packed bitmap read back as a picture: header fields, then the bottom-up rows.
void expectPackedBitmapOf(const QByteArray& packed, const CDibImage& original) {
    // This sum holds only for pictures without a colour table, such as 24-bit ones. It has to be
    // an ASSERT, because the memcmp calls below read that many bytes.
    ASSERT_EQ(packed.size(), 40 + original.pixelBytes());
    EXPECT_EQ(le32(packed, 0), 40) << "biSize: no file header in front";
    EXPECT_EQ(le32(packed, 4), original.width());
    // A positive height marks the rows as bottom-up.
    EXPECT_EQ(le32(packed, 8), original.height());
    EXPECT_EQ(le16(packed, 14), 24);
    EXPECT_EQ(std::memcmp(packed.constData(), original.header, 40), 0);
    EXPECT_EQ(std::memcmp(packed.constData() + 40, original.bits,
                          static_cast<std::size_t>(original.pixelBytes())),
              0);
}

// The clipboard's "image/bmp": a whole .bmp file, its 14-byte file header in front of the packed
// bitmap, which any BMP reader (here Qt's own) takes.
void expectBitmapFileOf(const QByteArray& file, const CDibImage& original) {
    // Stops here on a short file, before the fixed offsets below are read.
    ASSERT_EQ(file.size(), 14 + 40 + original.pixelBytes());
    EXPECT_EQ(file.left(2), QByteArray("BM"));
    EXPECT_EQ(le32(file, 2), file.size()) << "bfSize";
    EXPECT_EQ(le32(file, 10), 14 + 40) << "bfOffBits";
    expectPackedBitmapOf(file.mid(14), original);
    QImage read;
    ASSERT_TRUE(read.loadFromData(file, "BMP"));
    expectSamePixels(read, original);
}

// Gives each test a clipboard with known text on it, so that a copy that should change nothing can
// be told from one that did.
class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        clipboard = QGuiApplication::clipboard();
        ASSERT_NE(clipboard, nullptr);
        // Reading the text back at once separates a platform without a usable clipboard from a
        // failure in the copying code.
        clipboard->setText(QStringLiteral("before"));
        ASSERT_EQ(clipboard->text(), QStringLiteral("before"))
            << "the platform has no working clipboard";
    }
    // Belongs to the application, so the fixture does not delete it.
    QClipboard* clipboard = nullptr;
    SystemClipboard system;
};

// A clipboard held by someone else: it refuses, and drops what it was offered.
class RefusingClipboard : public ClipboardSink {
public:
    // The data arrives by unique_ptr and is destroyed on return. The flag records that a real
    // object was offered, which tells a refusal from a copy that gave up earlier.
    bool offer(std::unique_ptr<QMimeData> data) override {
        offered = data != nullptr;
        return false;
    }
    bool offered = false;
};

TEST(PackedDib, IsTheHeaderFollowedByThePaddedRows) {
    // 5 pixels of 3 bytes are padded to 16 bytes a row.
    const auto image = makeGradient(5, 3, 40);
    const QByteArray packed = packedDib(*image);
    ASSERT_EQ(packed.size(), 40 + 16 * 3);
    expectPackedBitmapOf(packed, *image);
}

TEST(PackedDib, OfAPhotoIsFortyBytesMoreThanItsPixels) {
    const auto photo = makeGradient(640, 480, 1);
    // A row of 640 * 3 = 1920 bytes is already a multiple of 4, so there is no padding: 1920 * 480
    // = 921600.
    EXPECT_EQ(packedDib(*photo).size(), 40 + 921600);
}

TEST(PackedDib, KeepsTheColourTableOfAnIndexedPicture) {
    CDibImage indexed(4, 2, 8);
    // Table entries are four bytes each in the order blue, green, red, reserved, and start after
    // the 40-byte header, so the red of entry 3 is at 40 + 12 + 2 = 54.
    indexed.header[40 + 4 * 3 + 2] = 200; // entry 3 is red 200
    // Four one-byte pixels fill a row without padding, so two rows take 8 bytes. The zeroed ones
    // all refer to entry 0.
    auto* pixels = static_cast<std::uint8_t*>(std::calloc(8, 1));
    pixels[0] = 3;
    indexed.bits = pixels;
    const QByteArray packed = packedDib(indexed);
    // The 1064 bytes in front are the 40-byte header and 256 table entries of 4 bytes.
    ASSERT_EQ(packed.size(), 1064 + 8);
    EXPECT_EQ(static_cast<std::uint8_t>(packed[1064]), 3);
    // The bottom-left pixel, through the table.
    EXPECT_EQ(view_test::rgbOf(uprightImage(indexed).pixel(0, 1)),
              view_test::rgbOf(qRgb(200, 0, 0)));
}

TEST(BitmapFile, OfAnIndexedPictureKeepsItsColourTableBehindTheFileHeader) {
    CDibImage indexed(4, 2, 8);
    auto* pixels = static_cast<std::uint8_t*>(std::calloc(8, 1));
    indexed.bits = pixels;
    const QByteArray file = bitmapFile(indexed);
    ASSERT_EQ(file.size(), 14 + 1064 + 8);
    EXPECT_EQ(le32(file, 10), 14 + 1064) << "the pixels start after the colour table";
    EXPECT_EQ(file.mid(14), packedDib(indexed));
}

TEST(PackedDib, OfAnEmptyPictureIsEmpty) {
    // The header gives a size of 8 x 8, but no pixels were ever attached, and that alone makes the
    // picture count as empty.
    CDibImage headerOnly(8, 8, 24);
    EXPECT_TRUE(packedDib(headerOnly).isEmpty());
    EXPECT_TRUE(bitmapFile(headerOnly).isEmpty());
    EXPECT_EQ(clipboardMimeData(headerOnly), nullptr);
}

TEST_F(ClipboardTest, CopyReadsBackTheSamePixelsInBothFormats) {
    // Each channel follows its own formula, so swapped colours or flipped rows would show. The odd
    // width also brings in row padding: 37 * 3 = 111 bytes become 112.
    const auto image = makePicture(
        37, 21, [](int x, int y) { return qRgb((x * 7) & 255, (y * 11) & 255, (x * y) & 255); });
    ASSERT_TRUE(copyToClipboard(image.get(), system));

    const QMimeData* pasted = clipboard->mimeData();
    ASSERT_NE(pasted, nullptr);
    ASSERT_TRUE(pasted->hasFormat(QStringLiteral("image/bmp")));
    ASSERT_TRUE(pasted->hasFormat(QStringLiteral("image/png")));
    expectBitmapFileOf(pasted->data(QStringLiteral("image/bmp")), *image);

    QImage png;
    // PNG is lossless, so an exact comparison is fair here too.
    ASSERT_TRUE(png.loadFromData(pasted->data(QStringLiteral("image/png")), "PNG"));
    expectSamePixels(png, *image);
    // And Qt's own image, which Qt programs paste.
    ASSERT_TRUE(pasted->hasImage());
    expectSamePixels(qvariant_cast<QImage>(pasted->imageData()), *image);
    expectSamePixels(clipboard->image(), *image);
}

TEST_F(ClipboardTest, CopyingTwiceReplacesTheContent) {
    const auto first = makeGradient(64, 48, 1);
    // The sides are swapped, so anything left of the first copy already fails on its size.
    const auto second = makeGradient(48, 64, 2);
    ASSERT_TRUE(copyToClipboard(first.get(), system));
    ASSERT_TRUE(copyToClipboard(second.get(), system));
    expectBitmapFileOf(clipboard->mimeData()->data(QStringLiteral("image/bmp")), *second);
    expectSamePixels(clipboard->image(), *second);
}

TEST_F(ClipboardTest, AClipboardThatCannotBeTakenLeavesItsContent) {
    const auto image = makeGradient(64, 48, 1);
    RefusingClipboard held;
    EXPECT_FALSE(copyToClipboard(image.get(), held));
    // The copy got as far as offering its data, so the false result comes from the refusal.
    EXPECT_TRUE(held.offered);
    EXPECT_EQ(clipboard->text(), QStringLiteral("before"));
    EXPECT_FALSE(clipboard->mimeData()->hasFormat(QStringLiteral("image/bmp")));
}

TEST_F(ClipboardTest, NothingToCopyLeavesTheClipboardAlone) {
    CDibImage empty(0, 0, 24);
    RefusingClipboard sink;
    // A null picture and one of 0 x 0 are both turned down with false, although this clipboard
    // would accept data.
    EXPECT_FALSE(copyToClipboard(nullptr, system));
    EXPECT_FALSE(copyToClipboard(&empty, system));
    EXPECT_EQ(clipboard->text(), QStringLiteral("before"));
}

TEST(WhatIsCopied, TheIndexViewCopiesTheCurrentThumbnail) {
    PhotoStore store;
    view_test::fillCameraStore(store, 3);
    store.currentIndex = 2;
    // Comparing pointers shows that the store's own thumbnail is returned, not a duplicate; the
    // store still owns it.
    EXPECT_EQ(thumbnailToCopy(store), store.records[2].thumbnail.get());
    // A quarter turn leaves an upright thumbnail in the record: that is what is copied.
    store.records[2].setThumbnail(makeGradient(48, 64, 5));
    ASSERT_NE(thumbnailToCopy(store), nullptr);
    EXPECT_EQ(thumbnailToCopy(store)->width(), 48);
    EXPECT_EQ(thumbnailToCopy(store)->height(), 64);
    // An opened file has no thumbnail; an empty store has no current record.
    store.records[2].releaseThumbnail();
    EXPECT_EQ(thumbnailToCopy(store), nullptr);
    // The reset comes last because it removes the records used above.
    store.resetStore();
    EXPECT_EQ(thumbnailToCopy(store), nullptr);
}

TEST(WhatIsCopied, ThePhotoViewCopiesTheShownPhotoOfAFileOrCameraListing) {
    PhotoStore store;
    MainWindowState state;
    // Filling from a file also sets the image source in the window state, which the next line
    // relies on.
    store.fillFromFile(makeGradient(640, 480, 3), QStringLiteral("/x/a.bmp"), false, state);
    ASSERT_EQ(state.imageSource, SourceFile);
    EXPECT_EQ(photoToCopy(store, state), store.records[0].photo.get());
    state.imageSource = SourceCamera;
    EXPECT_EQ(photoToCopy(store, state), store.records[0].photo.get());
    // The photo is still in the store; the source alone makes the result null.
    state.imageSource = SourceNone;
    EXPECT_EQ(photoToCopy(store, state), nullptr);
    state.imageSource = SourceCamera;
    // Now the source allows a copy but the record holds no photo, the other way to get null.
    store.records[0].releasePhoto();
    EXPECT_EQ(photoToCopy(store, state), nullptr) << "a camera photo not in memory";
}

} // namespace
