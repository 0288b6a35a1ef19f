// CDibImage and .bmp files: Read, Write and Save.
#include "dib_image.h"

#include "../support/file_size_limit.h"
#include "allocation_probe.h"
#include "model_test_support.h"

#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace model_test;
using test_support::ScopedFileSizeLimit;

namespace {

// Drives CDibImage's bitmap reading and writing through in-memory QBuffers, and its Save through a
// temporary folder. writeToBytes turns an image into bytes, readFromBytes and readSucceeds take
// bytes back in, and samePixels compares what came out with what went in. Unreadable input is made
// by patching or cutting a bitmap that is known to read, or by building one whose header claims
// too much. The Save tests look at the file on disk and at what else lies in the folder, also when
// the write is cut short.
QByteArray writeToBytes(const CDibImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    EXPECT_TRUE(buffer.open(QIODevice::WriteOnly));
    EXPECT_TRUE(image.Write(buffer));
    return bytes;
}

// The buffer is left at `start`, so the constructor has to read from the current position and not
// from byte 0. A failed read shows only as an empty image, so callers check isEmpty() before they
// touch the header or the pixels.
std::unique_ptr<CDibImage> readFromBytes(const QByteArray& bytes, qint64 start = 0) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    EXPECT_TRUE(buffer.open(QIODevice::ReadOnly));
    EXPECT_TRUE(buffer.seek(start));
    return std::make_unique<CDibImage>(buffer);
}

bool readSucceeds(const QByteArray& bytes) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    EXPECT_TRUE(buffer.open(QIODevice::ReadOnly));
    // Starting from an image built with a size makes the null checks below test that a failed Read
    // clears the image, not just that it leaves an empty one alone.
    CDibImage image(1, 1, 24);
    const bool ok = image.Read(buffer);
    if (!ok) {
        EXPECT_EQ(image.header, nullptr) << "a failed read leaves no header";
        EXPECT_EQ(image.bits, nullptr) << "a failed read leaves no pixels";
    }
    return ok;
}

bool samePixels(const CDibImage& a, const CDibImage& b) {
    // The sizes are compared first: && stops on a mismatch, so memcmp never runs past the end of
    // the shorter block.
    return a.pixelBytes() == b.pixelBytes() &&
           std::memcmp(a.bits, b.bits, static_cast<std::size_t>(a.pixelBytes())) == 0;
}

struct RoundTripCase {
    int width;
    int height;
    int bits;
};

class DibImageRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(DibImageRoundTrip, WriteThenReadGivesTheSameHeaderTableAndPixels) {
    const RoundTripCase c = GetParam();
    auto image = makeImage(c.width, c.height, c.bits, [](int i, int y) {
        return static_cast<std::uint8_t>(i * 7 + y * 13 + 1);
    });
    // The table starts at byte 40, after the info header. At 8 bits per pixel the loop runs up to
    // byte 1064, and the values wrap at 256: byte 86 gets 258 - 256 = 2.
    for (int i = 40; i < image->headerBytes(); ++i) {
        image->header[i] = static_cast<std::uint8_t>(i * 3); // a non-trivial colour table
    }
    const QByteArray bytes = writeToBytes(*image);
    const int entries = image->ColorTableEntries();
    // 54 is the 14-byte file header plus the 40-byte info header, and a table entry takes 4 bytes.
    // The 5 x 4 case at 8 bits gives 54 + 1024 + 4 rows of 8 bytes = 1110.
    EXPECT_EQ(bytes.size(), 54 + 4 * entries + image->pixelBytes());
    // Offset 2 holds the file size and offset 10 the start of the pixels, both little-endian.
    EXPECT_EQ(le32(bytes, 2), static_cast<std::uint32_t>(bytes.size()));
    EXPECT_EQ(le32(bytes, 10), static_cast<std::uint32_t>(54 + 4 * entries));

    const auto read = readFromBytes(bytes);
    ASSERT_FALSE(read->isEmpty());
    EXPECT_EQ(read->width(), c.width);
    EXPECT_EQ(read->height(), c.height);
    EXPECT_EQ(read->bitCount(), c.bits);
    // This must stop the test on a mismatch, because the memcmp below reads this many bytes from
    // both headers.
    ASSERT_EQ(read->headerBytes(), image->headerBytes());
    EXPECT_EQ(std::memcmp(read->header, image->header, image->headerBytes()), 0);
    EXPECT_TRUE(samePixels(*read, *image));
}

// The widths cover rows with and without padding to 4 bytes: 13 pixels at 1 bit fill 2 bytes and
// are stored in 4, 3 pixels at 16 bits take 6 and are stored in 8, while 64 pixels at 24 bits take
// exactly 192.
INSTANTIATE_TEST_SUITE_P(Table, DibImageRoundTrip,
                         ::testing::Values(RoundTripCase{13, 5, 1}, RoundTripCase{7, 3, 4},
                                           RoundTripCase{5, 4, 8}, RoundTripCase{641, 2, 24},
                                           RoundTripCase{3, 3, 16}, RoundTripCase{2, 2, 32},
                                           RoundTripCase{64, 48, 24}));

// 641 pixels of 3 bytes make 1923, so one padding byte brings the row to a multiple of 4.
TEST(DibImageWrite, PadsA641PixelRowTo1924Bytes) {
    const auto image = makeGradient(641, 2);
    const QByteArray bytes = writeToBytes(*image);
    EXPECT_EQ(bytes.size(), 54 + 1924 * 2);
    EXPECT_EQ(le32(bytes, 10), 54u);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    // Second stored row starts at 54 + 1924: pixel 0 of row 1 is blue 0, green 1.
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[54 + 1924 + 1]), 1);
}

TEST(DibImageWrite, EightBitImageCarriesA256EntryTable) {
    const auto image = makeImage(4, 2, 8, [](int i, int) { return static_cast<std::uint8_t>(i); });
    // 40 bytes of info header plus 256 entries of 4 bytes; the 14-byte file header then moves the
    // pixels to 1078. Rows of 4 pixels need no padding, hence 8 pixel bytes for two rows.
    EXPECT_EQ(image->headerBytes(), 1064);
    const QByteArray bytes = writeToBytes(*image);
    EXPECT_EQ(le32(bytes, 10), 1078u);
    EXPECT_EQ(bytes.size(), 1078 + 8);
}

TEST(DibImageWrite, EmptyOrPixellessImageWritesNothing) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    const CDibImage headerOnly(4, 4, 24);
    EXPECT_FALSE(headerOnly.Write(buffer));
    QByteArray nothing;
    QBuffer empty(&nothing);
    ASSERT_TRUE(empty.open(QIODevice::ReadOnly));
    // Reading from a device with no data is how this test gets an image without a header. Both
    // refused writes go to the same buffer, so the last check also catches a header written before
    // the refusal.
    const CDibImage emptyImage(empty);
    EXPECT_FALSE(emptyImage.Write(buffer));
    EXPECT_TRUE(bytes.isEmpty());
}

TEST(DibImageWrite, ReportsADeviceThatRefusesTheWrite) {
    const auto image = makeGradient(4, 4);
    QByteArray bytes;
    QBuffer readOnly(&bytes);
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    EXPECT_FALSE(image->Write(readOnly));
}

TEST(DibImageRead, ReadsABitmapFromTheMiddleOfALargerFile) {
    const auto image = makeGradient(9, 4, 42);
    const QByteArray bitmap = writeToBytes(*image);
    const QByteArray prefix(37, 'x');
    // The pixel offset in the file header counts from the start of the bitmap, so the pixels lie
    // at 37 + 54 = 91 here. The bytes after the bitmap must not make the read fail.
    const QByteArray file = prefix + bitmap + QByteArray(100, 'y');
    const auto read = readFromBytes(file, prefix.size());
    ASSERT_FALSE(read->isEmpty());
    EXPECT_EQ(read->width(), 9);
    EXPECT_TRUE(samePixels(*read, *image));
}

TEST(DibImageRead, ReadsTheTableAfterALongerInfoHeader) {
    // Later BMP versions have a longer info header; the table follows all of it. The image
    // keeps a 40-byte header, so that it writes a consistent file again.
    BmpSpec spec = bmpSpec(2, 1, 8, 0);
    // Two pixels and two padding bytes. The length is passed because the data contains zero bytes,
    // at which a plain string literal would end.
    spec.pixels = QByteArray("\x01\x02\x00\x00", 4);
    QByteArray bytes = buildBmp(spec);
    putLe32(bytes, 14, 124);
    QByteArray table(1024, '\0');
    table[4] = 10; // entry 1: blue 10, green 20, red 30
    table[5] = 20;
    table[6] = 30;
    // Keeps the first 54 bytes, stretches the info header from 40 to 124 bytes with zeros, and
    // puts the table behind it. The pixels then start at 14 + 124 + 1024 = 1162, which goes into
    // offset 10.
    bytes = bytes.left(54) + QByteArray(124 - 40, '\0') + table + spec.pixels;
    putLe32(bytes, 10, 14 + 124 + 1024);
    const auto read = readFromBytes(bytes);
    ASSERT_FALSE(read->isEmpty());
    EXPECT_EQ(le32(QByteArray(reinterpret_cast<const char*>(read->header), 40), 0), 40u);
    EXPECT_EQ(read->header[40 + 4], 10);
    EXPECT_EQ(read->header[40 + 6], 30);
    EXPECT_EQ(read->bits[0], 1);
}

TEST(DibImageRead, ReadReplacesWhatTheImageHeld) {
    const auto small = makeGradient(3, 3, 1);
    const QByteArray bytes = writeToBytes(*small);
    auto image = makeGradient(20, 20, 2);
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    ASSERT_TRUE(image->Read(buffer)); // the old blocks are freed, or the leak checker says so
    EXPECT_EQ(image->width(), 3);
    EXPECT_TRUE(samePixels(*image, *small));
}

QByteArray validBitmap() {
    BmpSpec spec;
    spec.pixels = QByteArray(16, '\x11');
    return buildBmp(spec);
}

struct BadFileCase {
    const char* name;
    // A function rather than a byte array, so the bytes are built when the case runs.
    std::function<QByteArray()> bytes;
};

TEST(DibImageRead, RefusesBadFilesAndLeavesTheImageEmpty) {
    // If the unpatched bitmap were refused, the cases below would pass for the wrong reason, so
    // the test stops here.
    ASSERT_TRUE(readSucceeds(validBitmap())) << "the base of every bad case is readable";
    // The offsets used are the pixel start at 10, info header size at 14, width at 18, height at
    // 22 and compression at 30. The inner lambda captures by value because it outlives this call.
    const auto withField32 = [](int offset, std::uint32_t value) {
        return [offset, value] {
            QByteArray bytes = validBitmap();
            putLe32(bytes, offset, value);
            return bytes;
        };
    };
    const auto withBitCount = [](std::uint16_t bits) {
        return [bits] {
            QByteArray bytes = validBitmap();
            // The bit count is a 16-bit field; a 32-bit write here would also overwrite the
            // compression field at 30.
            putLe16(bytes, 28, bits);
            return bytes;
        };
    };
    // The offset near 4 GiB catches 32-bit sums: 0xFFFFFFF0 + 16 wraps to 0 and would look like a
    // position inside the file.
    const BadFileCase cases[] = {
        {"empty", [] { return QByteArray(); }},
        {"not BM",
         [] {
             QByteArray b = validBitmap();
             b[0] = 'M';
             b[1] = 'B';
             return b;
         }},
        {"ends inside the file header", [] { return validBitmap().left(10); }},
        {"ends inside the info header", [] { return validBitmap().left(40); }},
        {"ends inside the pixels", [] { return validBitmap().chopped(1); }},
        {"ends inside the colour table",
         [] {
             // A full table takes 1024 bytes, but the cut leaves 500 of them, which is 125
             // entries.
             BmpSpec spec = bmpSpec(4, 1, 8, 256);
             spec.pixels = QByteArray(4, '\0');
             return buildBmp(spec).left(54 + 500);
         }},
        {"pixel offset beyond the end", withField32(10, 5000)},
        {"pixel offset near 4 GiB", withField32(10, 0xFFFFFFF0u)},
        {"top-down (negative height)", withField32(22, static_cast<std::uint32_t>(-2))},
        {"zero height", withField32(22, 0)},
        {"zero width", withField32(18, 0)},
        {"negative width", withField32(18, static_cast<std::uint32_t>(-2))},
        {"RLE8 compressed", withField32(30, 1)},
        {"bit fields", withField32(30, 3)},
        {"info header shorter than 40 bytes", withField32(14, 12)},
        {"bit count 0", withBitCount(0)},
        {"bit count 2", withBitCount(2)},
        {"bit count 7", withBitCount(7)},
        {"bit count 64", withBitCount(64)},
        {"bit count 65535", withBitCount(65535)},
        {"60000 x 60000 in 100 bytes",
         [] {
             // A row takes 180000 bytes, so the pixels would need 10,800,000,000 bytes, more than
             // 32 bits can hold.
             BmpSpec spec = bmpSpec(60000, 60000, 24);
             return buildBmp(spec).leftJustified(100, '\0');
         }},
    };
    for (const BadFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(readSucceeds(c.bytes()));
    }
}

TEST(DibImageRead, RefusesAHugeHeaderBeforeAllocatingForIt) {
    BmpSpec spec = bmpSpec(60000, 60000, 24);
    QByteArray bytes = buildBmp(spec).leftJustified(100, '\0');
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    // Built before the second probe starts, so its own allocation is not counted.
    CDibImage image(1, 1, 24);
    {
        // The probe sees allocations at all: a large block made on purpose shows up.
        AllocationProbe probe;
        void* block = std::malloc(1 << 20);
        ASSERT_NE(block, nullptr);
        std::free(block);
        ASSERT_GE(probe.largest(), std::size_t{1} << 20);
    }
    std::size_t largest = 0;
    {
        AllocationProbe probe;
        EXPECT_FALSE(image.Read(buffer));
        // Copied out of the block so that it can be checked after the probe has gone.
        largest = probe.largest();
    }
    EXPECT_LT(largest, 4096u) << "no block near the claimed 10.8 GB was asked for";
    EXPECT_TRUE(image.isEmpty());
}

TEST(DibImageRead, RefusesADeviceThatIsNotOpen) {
    QBuffer closed;
    CDibImage image(closed);
    EXPECT_TRUE(image.isEmpty());
}

class DibImageSave : public ::testing::Test {
protected:
    // Each test gets its own fixture object and so its own folder, which QTemporaryDir removes at
    // the end.
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(DibImageSave, WritesAFileAnotherProgramReadsWithTheRightSize) {
    const QString identify = QStandardPaths::findExecutable(QStringLiteral("identify"));
    if (identify.isEmpty()) {
        GTEST_SKIP() << "ImageMagick's identify is not installed (scripts/setup installs it)";
    }
    const auto image = makeGradient(641, 3);
    const QString file = path("gradient.bmp");
    ASSERT_TRUE(image->Save(file).ok());
    QProcess process;
    process.start(identify, {QStringLiteral("-format"), QStringLiteral("%w %h"), file});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromLatin1(process.readAllStandardOutput()).trimmed(),
              QStringLiteral("641 3"));
}

TEST_F(DibImageSave, ReplacesAnExistingFileWhole) {
    const QString file = path("photo.bmp");
    // Much longer than the new file of 54 + 5 * 16 = 134 bytes, so an overwrite in place without
    // truncation would leave a tail and fail the comparison.
    ASSERT_TRUE(writeFile(file, QByteArray(100000, 'o')));
    const auto image = makeGradient(5, 5);
    ASSERT_TRUE(image->Save(file).ok());
    EXPECT_EQ(readFile(file), writeToBytes(*image));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("photo.bmp")})
        << "no scratch file is left beside it";
}

TEST_F(DibImageSave, AFailedSaveLeavesTheOldFileWhole) {
    const QString file = path("photo.bmp");
    const QByteArray old(300, 'o');
    ASSERT_TRUE(writeFile(file, old));
    // This image needs 54 + 48 * 192 = 9270 bytes, far over the limit set below.
    const auto image = makeGradient(64, 48);
    // Declared outside the block so that the limit has ended before the results are checked.
    FileResult result = FileResult::success();
    {
        ScopedFileSizeLimit limit(200); // the new file cannot grow past 200 bytes
        result = image->Save(file);
    }
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.reason().isEmpty());
    EXPECT_EQ(readFile(file), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("photo.bmp")});
}

TEST_F(DibImageSave, ReportsAFolderThatCannotExist) {
    // A plain file stands where the path needs a folder, so no file can be created below it.
    ASSERT_TRUE(writeFile(path("plain"), "not a folder"));
    const auto image = makeGradient(2, 2);
    const FileResult result = image->Save(path("plain") + QStringLiteral("/photo.bmp"));
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.reason().contains(QStringLiteral("photo.bmp")));
}

TEST_F(DibImageSave, EmptyImageCreatesNoFile) {
    // Has a size but no pixels, the same state that Write refuses; Save must refuse it without
    // leaving an empty file behind.
    const CDibImage headerOnly(4, 4, 24);
    const FileResult result = headerOnly.Save(path("none.bmp"));
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(QFile::exists(path("none.bmp")));
}

} // namespace
