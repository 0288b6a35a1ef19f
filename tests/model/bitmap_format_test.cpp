// The bitmap layout: little-endian fields, the info header's fields and their checks, row
// sizes and colour-table sizes.
#include "bitmap_format.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using namespace bitmap_format;

// Writes v at offset in little-endian order, byte by byte, independently of the module.
void put(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t v, int size) {
    // The caller keeps size at 4 or less and offset + size within the vector, as nothing is
    // checked here. For example, 641 is 0x281 and is written as 81 02 00 00.
    for (int i = 0; i < size; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

// An info header whose every field holds a different value, the height negative.
std::vector<std::uint8_t> distinctHeader(std::size_t blockBytes = 40) {
    // blockBytes must be at least 40, since the last field ends at byte 39. Bytes past the fields
    // stay zero.
    std::vector<std::uint8_t> bytes(blockBytes, 0);
    put(bytes, 0, 40, 4);
    put(bytes, 4, 641, 4);
    // The cast keeps the two's complement bits: -480 becomes 0xFFFFFE20, stored as 20 FE FF FF,
    // which a signed load turns back into -480.
    put(bytes, 8, static_cast<std::uint32_t>(-480), 4);
    put(bytes, 12, 1, 2);
    put(bytes, 14, 8, 2);
    put(bytes, 16, 3, 4);
    // Four different bytes, so a load in the wrong byte order gives another number.
    put(bytes, 20, 0x01020304, 4);
    put(bytes, 24, 2835, 4);
    put(bytes, 28, 3780, 4);
    put(bytes, 32, 200, 4);
    put(bytes, 36, 17, 4);
    return bytes;
}

TEST(BitmapFormatLittleEndian, StoresTheLowByteFirst) {
    std::array<std::uint8_t, 4> bytes{};
    storeLe32(bytes.data(), 0x12345678U);
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 4>{0x78, 0x56, 0x34, 0x12}));
    EXPECT_EQ(loadLe32(bytes.data()), 0x12345678U);
    // Only the first two bytes are replaced; the 16-bit load must ignore the 0x34 and 0x12 left
    // behind them.
    storeLe16(bytes.data(), 0xBEEF);
    EXPECT_EQ(bytes[0], 0xEF);
    EXPECT_EQ(bytes[1], 0xBE);
    EXPECT_EQ(loadLe16(bytes.data()), 0xBEEF);
    // One bit pattern read both ways: -2 as signed, 0xFFFFFFFE as unsigned.
    storeLe32(bytes.data(), 0xFFFFFFFEU);
    EXPECT_EQ(loadLeS32(bytes.data()), -2);
    EXPECT_EQ(loadLe32(bytes.data()), 0xFFFFFFFEU);
}

// Since no two fields share a value, a field read from a neighbour's offset fails its own line.
TEST(BitmapFormatInfoHeader, LoadsEveryFieldFromItsOffset) {
    const std::vector<std::uint8_t> bytes = distinctHeader();
    const InfoHeader header = loadInfoHeader(bytes.data());
    EXPECT_EQ(header.headerBytes, 40U);
    EXPECT_EQ(header.width, 641);
    EXPECT_EQ(header.height, -480);
    EXPECT_EQ(header.planes, 1);
    EXPECT_EQ(header.bitCount, 8);
    EXPECT_EQ(header.compression, 3U);
    EXPECT_EQ(header.imageBytes, 0x01020304U);
    EXPECT_EQ(header.xPelsPerMeter, 2835);
    EXPECT_EQ(header.yPelsPerMeter, 3780);
    EXPECT_EQ(header.colorsUsed, 200U);
    EXPECT_EQ(header.colorsImportant, 17U);
}

TEST(BitmapFormatInfoHeader, StoresTheSameBytesItLoads) {
    const std::vector<std::uint8_t> bytes = distinctHeader();
    // The 0xAA fill occurs nowhere in the expected bytes, so a byte the store skips shows up as a
    // difference.
    std::vector<std::uint8_t> stored(40, 0xAA);
    storeInfoHeader(stored.data(), loadInfoHeader(bytes.data()));
    EXPECT_EQ(stored, bytes);
}

TEST(BitmapFormatInfoHeader, ReadAcceptsAHeaderThatFitsItsBlock) {
    // A later, longer header version: the colour table starts after all of its 124 bytes.
    std::vector<std::uint8_t> bytes = distinctHeader(124);
    // Replaces the 40 that distinctHeader wrote, making the claimed size equal to the block, the
    // largest that still fits.
    put(bytes, 0, 124, 4);
    InfoHeader header;
    ASSERT_TRUE(readInfoHeader(bytes, header));
    EXPECT_EQ(header.headerBytes, 124U);
    EXPECT_EQ(header.width, 641);
    EXPECT_EQ(header.height, -480);
    EXPECT_EQ(header.colorsUsed, 200U);

    // The smallest accepted case, with block and claimed size both 40. The same header object is
    // reused, so its 124 must be overwritten.
    const std::vector<std::uint8_t> exact = distinctHeader(40);
    ASSERT_TRUE(readInfoHeader(exact, header));
    EXPECT_EQ(header.headerBytes, 40U);
}

TEST(BitmapFormatInfoHeader, ReadRefusesABadHeaderAndLeavesTheOldFields) {
    struct Case {
        const char* what;
        std::size_t blockBytes;
        std::uint32_t biSize;
    };
    // The limits are tested from just outside: a block of 39, a claimed size of 39, and 65 claimed
    // in a block of 64.
    const Case cases[] = {
        {"block shorter than 40 bytes", 39, 40},
        {"empty block", 0, 0},
        {"biSize below 40", 64, 39},
        {"biSize of 0", 64, 0},
        {"biSize beyond the block", 64, 65},
        {"biSize far beyond the block", 64, 0xFFFFFFFFU},
    };
    for (const Case& c : cases) {
        // The header is built in at least 40 bytes so that put stays in bounds, and is cut to the
        // case's length afterwards. The 39-byte case thus loses only the last byte of a complete
        // header.
        std::vector<std::uint8_t> bytes = distinctHeader(c.blockBytes < 40 ? 40 : c.blockBytes);
        put(bytes, 0, c.biSize, 4);
        bytes.resize(c.blockBytes);
        // These marks differ from the 641 and 8 held in the bytes, so a reader that fills fields
        // before refusing is caught.
        InfoHeader header;
        header.width = 7;
        header.bitCount = 24;
        EXPECT_FALSE(readInfoHeader(bytes, header)) << c.what;
        EXPECT_EQ(header.width, 7) << c.what;
        EXPECT_EQ(header.bitCount, 24) << c.what;
    }
}

TEST(BitmapFormatRowBytes, PadsEveryRowToFourBytes) {
    struct Case {
        std::int32_t width;
        int bitCount;
        std::int64_t rowBytes;
    };
    // Pairs on either side of a word boundary show the padding: 32 one-bit pixels fit 4 bytes,
    // while 33 need 5 and take 8. A width or bit count of zero or less gives 0. The largest width
    // at 32 bits needs 8589934588 bytes, which only a 64-bit result can hold.
    const Case cases[] = {
        {1, 1, 4},
        {32, 1, 4},
        {33, 1, 8},
        {1, 4, 4},
        {8, 4, 4},
        {9, 4, 8},
        {3, 8, 4},
        {4, 8, 4},
        {5, 8, 8},
        {1, 16, 4},
        {3, 16, 8},
        {1, 24, 4},
        {2, 24, 8},
        {3, 24, 12},
        {640, 24, 1920},
        {641, 24, 1924},
        {1, 32, 4},
        {0, 24, 0},
        {-4, 24, 0},
        {5, 0, 0},
        {5, -8, 0},
        {0x7FFFFFFF, 32, 0x7FFFFFFFLL * 4},
        {0x7FFFFFFF, 1, (0x7FFFFFFFLL + 31) / 32 * 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rowBytes(c.width, c.bitCount), c.rowBytes) << c.width << " x " << c.bitCount;
    }
}

TEST(BitmapFormatRowBytes, EqualsWholeFourByteWordsOfBits) {
    // The byte-then-word rounding equals rounding the row's bits up to 32-bit words.
    for (int bitCount : {1, 4, 8, 16, 24, 32}) {
        // 300 consecutive widths pass through every remainder a row can leave in a 32-bit word at
        // these depths. Five 8-bit pixels are 40 bits: (40 + 31) / 32 is 2 words, or 8 bytes.
        for (std::int32_t width = 1; width <= 300; ++width) {
            const std::int64_t bits = static_cast<std::int64_t>(width) * bitCount;
            ASSERT_EQ(rowBytes(width, bitCount), (bits + 31) / 32 * 4)
                << width << " x " << bitCount;
        }
    }
}

TEST(BitmapFormatPalette, ColourTableEntriesFollowTheBitCount) {
    // Depths 1, 4 and 8 give two to the power of the depth; the others listed, including 2, 15 and
    // -1, give no table.
    const std::pair<int, int> cases[] = {{0, 0},  {1, 2},  {2, 0},  {4, 16}, {8, 256},
                                         {15, 0}, {16, 0}, {24, 0}, {32, 0}, {-1, 0}};
    for (const auto& [bitCount, entries] : cases) {
        EXPECT_EQ(colorTableEntries(bitCount), entries) << bitCount;
    }
}

TEST(BitmapFormatPalette, StoredEntriesHonourAShorterColoursUsed) {
    struct Case {
        int bitCount;
        std::uint32_t colorsUsed;
        std::size_t entries;
    };
    // A count of 0 stands for the full table, a smaller count is taken as it is, and a larger one
    // is cut to the full size: 300 at 8 bits gives 256. Without a table at that depth the count is
    // ignored, so 5 at 24 bits gives 0.
    const Case cases[] = {
        {1, 0, 2},     {4, 0, 16},    {8, 0, 256}, {8, 10, 10}, {8, 255, 255},
        {8, 256, 256}, {8, 300, 256}, {4, 17, 16}, {1, 1, 1},   {16, 0, 0},
        {24, 5, 0},    {32, 0, 0},    {-1, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(paletteEntries(c.bitCount, c.colorsUsed), c.entries)
            << c.bitCount << " bits, biClrUsed " << c.colorsUsed;
    }
    // The overload taking a header must pass on both fields: the bit count alone would give 256
    // here.
    InfoHeader header;
    header.bitCount = 8;
    header.colorsUsed = 10;
    EXPECT_EQ(paletteEntries(header), 10U);
}

} // namespace
