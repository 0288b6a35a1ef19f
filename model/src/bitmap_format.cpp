// The bitmap layout: info header fields, row sizes and colour-table sizes.
#include "bitmap_format.h"

namespace bitmap_format {

// Fields are picked up one by one at their byte offsets, so struct padding and the machine's byte
// order play no part. The caller must supply a whole header at p, since no length is known here.
InfoHeader loadInfoHeader(const std::uint8_t* p) {
    InfoHeader header;
    header.headerBytes = loadLe32(p + info_header::kSize);
    header.width = loadLeS32(p + info_header::kWidth);
    // Signed on purpose: a negative height marks a bitmap whose rows are stored from the top down.
    header.height = loadLeS32(p + info_header::kHeight);
    header.planes = loadLe16(p + info_header::kPlanes);
    header.bitCount = loadLe16(p + info_header::kBitCount);
    header.compression = loadLe32(p + info_header::kCompression);
    header.imageBytes = loadLe32(p + info_header::kSizeImage);
    header.xPelsPerMeter = loadLeS32(p + info_header::kXPelsPerMeter);
    header.yPelsPerMeter = loadLeS32(p + info_header::kYPelsPerMeter);
    header.colorsUsed = loadLe32(p + info_header::kClrUsed);
    header.colorsImportant = loadLe32(p + info_header::kClrImportant);
    return header;
}

void storeInfoHeader(std::uint8_t* p, const InfoHeader& header) {
    storeLe32(p + info_header::kSize, header.headerBytes);
    storeLe32(p + info_header::kWidth, static_cast<std::uint32_t>(header.width));
    // The cast keeps the bit pattern: a height of -480 is stored as 0xFFFFFE20 and loads as -480
    // again.
    storeLe32(p + info_header::kHeight, static_cast<std::uint32_t>(header.height));
    storeLe16(p + info_header::kPlanes, header.planes);
    storeLe16(p + info_header::kBitCount, header.bitCount);
    storeLe32(p + info_header::kCompression, header.compression);
    storeLe32(p + info_header::kSizeImage, header.imageBytes);
    storeLe32(p + info_header::kXPelsPerMeter, static_cast<std::uint32_t>(header.xPelsPerMeter));
    storeLe32(p + info_header::kYPelsPerMeter, static_cast<std::uint32_t>(header.yPelsPerMeter));
    storeLe32(p + info_header::kClrUsed, header.colorsUsed);
    storeLe32(p + info_header::kClrImportant, header.colorsImportant);
}

bool readInfoHeader(std::span<const std::uint8_t> bytes, InfoHeader& header) {
    if (bytes.size() < static_cast<std::size_t>(kInfoHeaderBytes)) {
        return false;
    }
    const InfoHeader read = loadInfoHeader(bytes.data());
    // A longer header is accepted, as the extended kinds begin with these same fields, but the
    // size it claims must fit inside the bytes given.
    if (read.headerBytes < static_cast<std::uint32_t>(kInfoHeaderBytes) ||
        read.headerBytes > bytes.size()) {
        return false;
    }
    // Assigned only after both checks, so the caller's header is untouched when false is returned.
    header = read;
    return true;
}

std::int64_t rowBytes(std::int32_t width, int bitCount) {
    if (width <= 0 || bitCount <= 0) {
        return 0;
    }
    // Widened before multiplying: 100,000,000 pixels of 32 bits are 3,200,000,000 bits, too many
    // for 32-bit signed arithmetic.
    const std::int64_t bitsPerRow = static_cast<std::int64_t>(width) * bitCount;
    // Bits are rounded up to bytes, then bytes up to a multiple of four. Five pixels of 24 bits
    // are 120 bits, 15 bytes, stored as 16.
    return ((bitsPerRow + 7) / 8 + 3) / 4 * 4;
}

int colorTableEntries(int bitCount) {
    switch (bitCount) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

// Any depth from 0 to 8 is taken, so 2 bits give 4 entries where colorTableEntries gives 0.
std::size_t paletteEntries(int bitCount, std::uint32_t colorsUsed) {
    if (bitCount < 0 || bitCount > 8) {
        return 0;
    }
    const std::size_t full = std::size_t{1} << bitCount;
    // Zero stands for a full table, and a larger count is held to it: at 8 bits, 16 gives 16,
    // while 0 and 300 both give 256.
    if (colorsUsed != 0 && colorsUsed < full) {
        return colorsUsed;
    }
    return full;
}

} // namespace bitmap_format
