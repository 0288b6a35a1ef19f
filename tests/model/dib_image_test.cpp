// CDibImage's header: Create, SetHeader, ColorTableEntries, RowBytes and the accessors.
#include "dib_image.h"

#include "model_test_support.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// Checks the header block that CDibImage keeps in memory, reading fields at their byte offsets and
// comparing them with the accessors. Most images here come from the constructor, which makes a
// header but no pixels; makeGradient supplies pixels where a test needs them, and an open device
// without data gives the empty image. Create and SetHeader are tested as changes to the header,
// adoptBits as a change of the pixel block.
std::uint32_t headerField32(const CDibImage& image, int offset) {
    std::uint32_t v = 0;
    std::memcpy(&v, image.header + offset, 4);
    return v;
}
std::uint16_t headerField16(const CDibImage& image, int offset) {
    std::uint16_t v = 0;
    // Copied with memcpy because the header is a plain byte array, which a cast to a wider pointer
    // could misread. The image must have a header.
    std::memcpy(&v, image.header + offset, 2);
    return v;
}

TEST(DibImageCreate, WritesEveryHeaderField) {
    const CDibImage image(641, 3, 24);
    ASSERT_NE(image.header, nullptr);
    EXPECT_EQ(image.bits, nullptr);
    EXPECT_EQ(headerField32(image, 0), 40u);  // biSize
    EXPECT_EQ(headerField32(image, 4), 641u); // biWidth
    EXPECT_EQ(headerField32(image, 8), 3u);   // biHeight
    EXPECT_EQ(headerField16(image, 12), 1);   // biPlanes
    EXPECT_EQ(headerField16(image, 14), 24);  // biBitCount
    EXPECT_EQ(headerField32(image, 16), 0u);  // biCompression
    // 641 x 3 = 1923 bytes, padded to 1924, for each of the 3 rows.
    EXPECT_EQ(headerField32(image, 20), 1924u * 3u);
    EXPECT_EQ(headerField32(image, 24), 2835u);
    EXPECT_EQ(headerField32(image, 28), 2835u);
    EXPECT_EQ(headerField32(image, 32), 0u);
    EXPECT_EQ(headerField32(image, 36), 0u);
    EXPECT_EQ(image.width(), 641);
    EXPECT_EQ(image.height(), 3);
    EXPECT_EQ(image.bitCount(), 24);
    EXPECT_EQ(image.RowBytes(), 1924);
    // Worked out from the header, so it gives the size needed even while bits is null.
    EXPECT_EQ(image.pixelBytes(), 1924 * 3);
}

// Requested and stored differ for 15 bits, which is kept as 16.
struct BitCountCase {
    int requested;
    int stored;
    int entries;
};

class DibImageBitCount : public ::testing::TestWithParam<BitCountCase> {};

// Up to 8 bits the table has 2 to the power of the bit count entries: 4 bits give 16 entries and a
// block of 40 + 64 = 104 bytes. Above that there is no table and the block is 40 bytes.
TEST_P(DibImageBitCount, StoresBitCountAndSizesTheColourTable) {
    const BitCountCase c = GetParam();
    const CDibImage image(5, 2, c.requested);
    EXPECT_EQ(image.bitCount(), c.stored);
    EXPECT_EQ(image.ColorTableEntries(), c.entries);
    EXPECT_EQ(image.headerBytes(), 40 + 4 * c.entries);
    EXPECT_EQ(headerField32(image, 32), static_cast<std::uint32_t>(c.entries)); // biClrUsed
    EXPECT_EQ(headerField32(image, 36), static_cast<std::uint32_t>(c.entries));
    // Every colour-table entry is black.
    for (int i = 40; i < image.headerBytes(); ++i) {
        EXPECT_EQ(image.header[i], 0) << "byte " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DibImageBitCount,
                         ::testing::Values(BitCountCase{1, 1, 2}, BitCountCase{4, 4, 16},
                                           BitCountCase{8, 8, 256}, BitCountCase{15, 16, 0},
                                           BitCountCase{16, 16, 0}, BitCountCase{24, 24, 0},
                                           BitCountCase{32, 32, 0}));

struct RowBytesCase {
    int width;
    int bitCount;
    qsizetype rowBytes;
};

// Bits are rounded up to whole 4-byte units: 33 pixels at 1 bit need 33 bits, so two units or 8
// bytes. A zero or negative width gives 0.
TEST(DibImageRowBytes, PadsEveryRowToFourBytes) {
    const RowBytesCase cases[] = {
        {641, 24, 1924}, {640, 24, 1920}, {1, 24, 4},    {2, 24, 8}, {3, 24, 12},
        {1, 1, 4},       {33, 1, 8},      {9, 4, 8},     {3, 8, 4},  {5, 8, 8},
        {3, 16, 8},      {1, 32, 4},      {64, 24, 192}, {0, 24, 0}, {-4, 24, 0},
    };
    for (const RowBytesCase& c : cases) {
        EXPECT_EQ(CDibImage::RowBytes(c.width, c.bitCount), c.rowBytes)
            << c.width << " x " << c.bitCount;
    }
    // Computed in 64 bits: a width that overflows 32-bit arithmetic still gives its size.
    EXPECT_EQ(CDibImage::RowBytes(0x7FFFFFFF, 32), 0x7FFFFFFFLL * 4);
}

TEST(DibImageCreate, ReplacesTheOldHeaderButKeepsThePixels) {
    auto image = model_test::makeGradient(4, 4);
    std::uint8_t* pixels = image->bits;
    // Create and SetHeader take the bit count first; the constructor takes it last.
    image->Create(8, 4, 4);
    EXPECT_EQ(image->bits, pixels);
    EXPECT_EQ(image->bitCount(), 8);
    EXPECT_EQ(image->headerBytes(), 1064);
}

TEST(DibImageSetHeader, RewritesSizeInPlace) {
    auto image = model_test::makeGradient(640, 480);
    const std::uint8_t* block = image->header;
    image->SetHeader(24, 480, 640);
    EXPECT_EQ(image->header, block) << "the header block is not reallocated";
    EXPECT_EQ(image->width(), 480);
    EXPECT_EQ(image->height(), 640);
    // The turned image needs 1440 x 640 = 921600 bytes, exactly what 1920 x 480 took, so the pixel
    // block still fits its header.
    EXPECT_EQ(headerField32(*image, 20), 1440u * 640u);
}

TEST(DibImageSetHeader, ZeroesTheTableOfAnIndexedImage) {
    CDibImage image(4, 4, 8);
    // A non-zero byte in the first entry, so that the clearing shows.
    image.header[40] = 0x55;
    image.SetHeader(8, 2, 2);
    EXPECT_EQ(image.header[40], 0);
    EXPECT_EQ(image.width(), 2);
}

TEST(DibImageSetHeader, NeverOverrunsASmallerBlock) {
    // A 24-bit header block has no table; asking it for 8 bits must not write 1024 bytes past
    // its end (the sanitizer build catches an overrun).
    CDibImage image(4, 4, 24);
    // The table needs 1064 bytes where the block was made for 40, so this is the case in which
    // SetHeader cannot simply write in place.
    image.SetHeader(8, 4, 4);
    EXPECT_EQ(image.bitCount(), 8);
    EXPECT_EQ(image.headerBytes(), 1064);
    for (int i = 40; i < 1064; ++i) {
        // ASSERT stops at the first wrong byte, where EXPECT could report up to 1024 of them.
        ASSERT_EQ(image.header[i], 0);
    }
}

TEST(DibImage, EmptyImageReportsZeroes) {
    QByteArray nothing;
    QBuffer buffer(&nothing);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    const CDibImage image(buffer);
    EXPECT_TRUE(image.isEmpty());
    EXPECT_EQ(image.ColorTableEntries(), 0);
    EXPECT_EQ(image.RowBytes(), 0);
    EXPECT_EQ(image.width(), 0);
    EXPECT_EQ(image.headerBytes(), 0);
    EXPECT_EQ(image.pixelBytes(), 0);
}

TEST(DibImage, AdoptBitsFreesTheOldBlock) {
    auto image = model_test::makeGradient(2, 2);
    // Taken from malloc because the image becomes its owner; the test must not free it.
    auto* replacement = static_cast<std::uint8_t*>(std::malloc(image->pixelBytes()));
    std::memset(replacement, 0xAB, image->pixelBytes());
    image->adoptBits(replacement); // the old block is freed: the leak checker would say so
    EXPECT_EQ(image->bits, replacement);
    image->adoptBits(replacement); // the same block again is kept, not freed
    // Reading the block after the second call also touches the memory, so a sanitizer build would
    // report it if it had been freed.
    EXPECT_EQ(image->bits[0], 0xAB);
}

} // namespace
