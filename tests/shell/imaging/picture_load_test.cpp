// Loading picture files: the format found from the content whatever the extension, BMP files at
// their own depth, and a table of damaged, truncated and mislabelled files that are all refused.
#include "imaging.h"

#include "imaging_test_support.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

using namespace imaging;
using namespace imaging_test;

namespace {

using test_support::garbage;

class PictureLoad : public ScratchFolder {};

// Builds the file content in memory through the image's own Write. The check is an EXPECT because
// an ASSERT can't be used in a function that returns a value.
QByteArray bmpBytes(const CDibImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.Write(buffer));
    return bytes;
}

QByteArray photoBmp(int width, int height) {
    return bmpBytes(*makePhoto(width, height));
}

// A 16 x 8 palette picture in which every pixel has index 0 except one, so a test can tell a
// palette lookup from a copy of the raw index.
QByteArray eightBitBmp() {
    CDibImage image(16, 8, 8);
    // Zeroed memory makes index 0 the value of all 128 pixels. The image adopts the block, so it
    // isn't freed here.
    auto* pixels =
        static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(image.pixelBytes()), 1));
    image.adoptBits(pixels);
    // The palette follows the info header with four bytes per entry in the order blue, green, red,
    // reserved. Entry 3 starts at 12, and its red byte is at 14.
    image.header[CDibImage::kInfoHeaderBytes + 4 * 3 + 2] = 200; // entry 3 is red
    // Rows are stored bottom first, so the top row of eight is row 7 in memory. With 16 bytes per
    // row the pixel is byte 7 * 16 + 5 = 117.
    image.bits[(8 - 1) * image.RowBytes() + 5] = 3;              // top row, x = 5
    return bmpBytes(image);
}

// A PNG of 64 x 48 green pixels.
QByteArray pngBytes() {
    return test_support::pngBytes(64, 48);
}

TEST_F(PictureLoad, ReadsA24BitBmpBottomRowFirstAsTheFileHoldsIt) {
    const std::unique_ptr<CDibImage> photo = makePhoto(640, 480);
    const QString file = written(QStringLiteral("photo.bmp"), bmpBytes(*photo));

    FileInformation info;
    // Comes before the load because the depth it reports is what loadWithBitDepth is asked for.
    ASSERT_TRUE(fileInformation(file, info).ok());
    EXPECT_EQ(info.format, FileFormat::Bmp);
    EXPECT_EQ(info.formatName, QStringLiteral("BMP"));
    EXPECT_EQ(info.bitsPerPixel, 24);
    EXPECT_EQ(info.width, 640);
    EXPECT_EQ(info.height, 480);

    ImagingBitmap bitmap;
    ASSERT_TRUE(loadWithBitDepth(file, info.bitsPerPixel, bitmap).ok());
    EXPECT_EQ(bitmap.rowOrder(), RowOrder::BottomRowFirst);
    ASSERT_EQ(bitmap.pixelBytes(), photo->pixelBytes());
    // BMP rows are padded to a multiple of 4 bytes. 640 * 3 = 1920 already is one, so there is no
    // padding and the whole block can be compared at once.
    EXPECT_EQ(bitmap.rowBytes(), 640 * 3)
        << "rows back to back for a width that is a multiple of 4";
    EXPECT_EQ(
        std::memcmp(bitmap.pixels(), photo->bits, static_cast<std::size_t>(photo->pixelBytes())),
        0);

    // The bottom-up rows move into a CDibImage without a copy.
    const std::uint8_t* block = bitmap.pixels();
    const std::unique_ptr<CDibImage> dib = bitmap.takeDibImage();
    ASSERT_NE(dib, nullptr);
    // The address was noted before the handover; finding it again in the CDibImage proves that the
    // block was moved and not copied.
    EXPECT_EQ(dib->bits, block);
    EXPECT_EQ(dib->width(), 640);
    EXPECT_EQ(dib->bitCount(), 24);
}

TEST_F(PictureLoad, ReadsAnEightBitBmpAs24BitColourThroughItsPalette) {
    const QString file = written(QStringLiteral("eight.BMP"), eightBitBmp());
    FileInformation info;
    ASSERT_TRUE(fileInformation(file, info).ok());
    EXPECT_EQ(info.bitsPerPixel, 24) << "every picture is delivered as 24-bit colour";

    ImagingBitmap bitmap;
    ASSERT_TRUE(loadWithBitDepth(file, info.bitsPerPixel, bitmap).ok());
    EXPECT_EQ(bitmap.bitsPerPixel(), 24);
    EXPECT_EQ(bitmap.rowOrder(), RowOrder::BottomRowFirst);
    EXPECT_TRUE(bitmap.colorTable().isEmpty());
    // The coordinates count from the top, so y = 0 reaches the row stored last in the file. Index
    // 3 gives the palette's red 200, where a raw copy of the index would give 3.
    const Bgr red = pixelOf(bitmap, 5, 0); // index 3 at the top row
    EXPECT_EQ(red.r, 200);
    EXPECT_EQ(red.g, 0);
    // The neighbour has index 0, which shows that the colour belongs to that one pixel.
    const Bgr black = pixelOf(bitmap, 4, 0);
    EXPECT_EQ(black.r, 0);

    // Only 24 bits are delivered.
    EXPECT_FALSE(loadWithBitDepth(file, 8, bitmap).ok());
    // The bitmap still held the picture from the load above, so the refused depth must also have
    // emptied it.
    EXPECT_FALSE(bitmap.holdsPixels());
}

TEST_F(PictureLoad, TakesEveryFileForWhatItsContentSaysWhateverItsExtension) {
    // The photo files of the temporary folder have no extension; the scratch files have others;
    // Save writes BMP content under an opened JPEG's own .JPG name.
    struct Case {
        const char* name;
        QByteArray bytes;
        FileFormat format;
    };
    // Rows pair a name with content that often contradicts it. All contents are 64 x 48, which
    // lets one size check serve the whole loop.
    const std::vector<Case> cases = {
        {"P05N", photoBmp(64, 48), FileFormat::Bmp},
        {"tmp1.tmp", photoBmp(64, 48), FileFormat::Bmp},
        {"tmp", photoJpeg(64, 48), FileFormat::Jpeg},
        {"photo.JPG", photoJpeg(64, 48), FileFormat::Jpeg},
        {"photo.Jpeg", photoJpeg(64, 48), FileFormat::Jpeg},
        {"saved.JPG", photoBmp(64, 48), FileFormat::Bmp},
        {"saved.jpg", photoBmp(64, 48), FileFormat::Bmp},
        {"photo.bmp", photoJpeg(64, 48), FileFormat::Jpeg},
        {"green.jpg", pngBytes(), FileFormat::Png},
        {"green.bmp", pngBytes(), FileFormat::Png},
        {"P02N", pngBytes(), FileFormat::Png},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = written(QString::fromLatin1(c.name), c.bytes);
        FileInformation info;
        ASSERT_TRUE(fileInformation(file, info).ok());
        EXPECT_EQ(info.format, c.format);
        ImagingBitmap bitmap;
        ASSERT_TRUE(load(file, bitmap).ok());
        EXPECT_EQ(bitmap.width(), 64);
        EXPECT_EQ(bitmap.height(), 48);
    }
}

// The content is a function, so each damaged file is built only when its row runs, and a row can
// derive it from the intact files of the test.
struct BadFile {
    const char* name;
    const char* fileName;
    std::function<QByteArray()> bytes;
};

TEST_F(PictureLoad, RefusesDamagedTruncatedAndMislabelledFiles) {
    // Both intact files must be declared before the table, whose lambdas capture them by
    // reference.
    const QByteArray jpeg = photoJpeg(128, 96);
    const QByteArray bmp = photoBmp(64, 48);
    // The cuts are chosen by position: 54 bytes are the 14-byte file header and the 40-byte info
    // header of a BMP without any pixels, and chopping 2 bytes off a JPEG removes exactly its end
    // marker. A frame of 60000 x 60000 would need 10.8 billion bytes at 24 bits, more than a
    // 32-bit size can hold.
    const std::vector<BadFile> cases = {
        {"empty file named .jpg", "empty.jpg", [] { return QByteArray(); }},
        {"empty file named .bmp", "empty.bmp", [] { return QByteArray(); }},
        {"empty file without an extension", "P01N", [] { return QByteArray(); }},
        {"garbage named .jpg", "garbage.jpg", [] { return garbage(5000, 1); }},
        {"garbage named .bmp", "garbage.bmp", [] { return garbage(5000, 2); }},
        {"text named .jpg", "text.jpg", [] { return QByteArray("not a picture at all\n"); }},
        {"PNG cut in half", "half.png", [] { return pngBytes().left(pngBytes().size() / 2); }},
        {"GIF named .jpg", "anim.jpg", [] { return QByteArray("GIF89a") + garbage(200, 5); }},
        {"GIF named .bmp", "anim.bmp", [] { return QByteArray("GIF89a") + garbage(200, 6); }},
        {"BMP cut in half named .jpg", "halfbmp.jpg", [&] { return bmp.left(bmp.size() / 2); }},
        {"JPEG cut in half named .bmp", "halfjpeg.bmp", [&] { return jpeg.left(jpeg.size() / 2); }},
        {"JPEG cut in half", "half.jpg", [&] { return jpeg.left(jpeg.size() / 2); }},
        {"JPEG cut inside its headers", "headers.jpg", [&] { return jpeg.left(200); }},
        {"JPEG without its end marker", "noend.jpg", [&] { return jpeg.chopped(2); }},
        {"JPEG whose data ends early at an end marker", "earlyend.jpg",
         [&] {
             // Works on a copy, because later rows still need the intact JPEG.
             QByteArray damaged = jpeg;
             const qsizetype middle = damaged.size() / 2;
             // 0xFF 0xD9 is the JPEG end marker. Placed in the middle it leaves the headers valid
             // and the file length unchanged, so only the decoding of the picture data can reveal
             // the damage.
             damaged[middle] = static_cast<char>(0xFF);
             damaged[middle + 1] = static_cast<char>(0xD9);
             return damaged;
         }},
        {"JPEG start marker then garbage", "start.jpg",
         [] { return QByteArray("\xFF\xD8\xFF", 3) + garbage(3000, 3); }},
        {"JPEG claiming a width of 0", "zero.jpg", [&] { return withFrameSize(jpeg, 0, 96); }},
        {"JPEG claiming 60000 x 60000", "huge.jpg",
         [&] { return withFrameSize(jpeg, 60000, 60000); }},
        {"BMP cut in half", "half.bmp", [&] { return bmp.left(bmp.size() / 2); }},
        {"BMP headers only", "headers.bmp", [&] { return bmp.left(54); }},
        {"BMP start then garbage", "start.bmp", [] { return QByteArray("BM") + garbage(3000, 4); }},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = written(QString::fromLatin1(c.fileName), c.bytes());
        ImagingBitmap bitmap;
        // Asks for 24 bits, the depth that is delivered, so a refusal comes from the content and
        // not from the depth.
        const FileResult loaded = loadWithBitDepth(file, 24, bitmap);
        EXPECT_FALSE(loaded.ok());
        EXPECT_FALSE(loaded.reason().isEmpty());
        EXPECT_FALSE(bitmap.holdsPixels()) << "a failed load leaves the bitmap empty";
        // The same file goes through the other entry point as well, with the default row order and
        // then with the bottom row first, so no path accepts what another refuses.
        EXPECT_FALSE(load(file, bitmap).ok());
        EXPECT_FALSE(load(file, bitmap, RowOrder::BottomRowFirst).ok());
        EXPECT_FALSE(bitmap.holdsPixels());
        QFile::remove(file);
    }
}

TEST_F(PictureLoad, FileInformationNamesTheContentAndRefusesOtherFormats) {
    FileInformation info;
    ASSERT_TRUE(fileInformation(written(QStringLiteral("photo.jpg"), photoBmp(16, 16)), info).ok());
    EXPECT_EQ(info.formatName, QStringLiteral("BMP"));
    ASSERT_TRUE(
        fileInformation(written(QStringLiteral("photo.bmp"), photoJpeg(16, 16)), info).ok());
    EXPECT_EQ(info.formatName, QStringLiteral("JPEG"));
    ASSERT_TRUE(fileInformation(written(QStringLiteral("green.jpg"), pngBytes()), info).ok());
    EXPECT_EQ(info.formatName, QStringLiteral("PNG"));
    EXPECT_EQ(info.bitsPerPixel, 24);
    // A marker value that no format uses. The two failing calls below, one for an unsupported
    // format and one for a path that doesn't exist, must both leave it in place.
    info.formatName = QStringLiteral("untouched");
    EXPECT_FALSE(
        fileInformation(written(QStringLiteral("anim.bmp"), QByteArray("GIF89a") + garbage(99, 7)),
                        info)
            .ok());
    EXPECT_FALSE(fileInformation(QStringLiteral("/nonexistent/photo.jpg"), info).ok());
    EXPECT_EQ(info.formatName, QStringLiteral("untouched")) << "a failure leaves the record alone";
}

TEST_F(PictureLoad, ALoadReleasesWhatTheBitmapHeldBefore) {
    ImagingBitmap bitmap;
    ASSERT_TRUE(load(written(QStringLiteral("a.bmp"), photoBmp(64, 48)), bitmap).ok());
    // Loads into a bitmap that is already filled. The size must become 32 x 16, with nothing left
    // of the earlier 64 x 48.
    ASSERT_TRUE(load(written(QStringLiteral("b.jpg"), photoJpeg(32, 16)), bitmap).ok());
    EXPECT_EQ(bitmap.width(), 32);
    EXPECT_EQ(bitmap.height(), 16);
    // A failed load also gives up the old picture, so a caller can't go on showing it by mistake.
    // This differs from fileInformation, which leaves its record untouched on failure.
    EXPECT_FALSE(load(written(QStringLiteral("c.jpg"), QByteArray("junk")), bitmap).ok());
    EXPECT_FALSE(bitmap.holdsPixels());
}

} // namespace
