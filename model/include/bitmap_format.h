// The device-independent bitmap layout shared by every reader and writer of bitmaps in the
// program: CDibImage's .bmp files and the frames the animated pointers and the animation clip
// carry. All fields are little-endian. A bitmap is a 14-byte file header (only in a .bmp file),
// a BITMAPINFOHEADER of at least 40 bytes, a colour table of 4-byte entries (blue, green, red,
// reserved) and pixel rows, each padded to a multiple of 4 bytes.
#ifndef LUMETTA_BITMAP_FORMAT_H
#define LUMETTA_BITMAP_FORMAT_H

#include <cstddef>
#include <cstdint>
#include <span>

namespace bitmap_format {

// Little-endian fields at p; the caller has checked that the bytes are there.
inline std::uint16_t loadLe16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t loadLe32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::int32_t loadLeS32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(loadLe32(p));
}
inline void storeLe16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void storeLe32(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}

// Bytes of the file header that starts a .bmp file.
inline constexpr int kFileHeaderBytes = 14;
// Bytes of the BITMAPINFOHEADER; later header versions are longer and start the same way.
inline constexpr int kInfoHeaderBytes = 40;
// Bytes of one colour-table entry.
inline constexpr int kPaletteEntryBytes = 4;
// The file header's type field: "BM".
inline constexpr std::uint16_t kTypeBm = 0x4D42;
// biCompression of an uncompressed bitmap (BI_RGB).
inline constexpr std::uint32_t kBiRgb = 0;

// Field offsets of the file header (BITMAPFILEHEADER).
namespace file_header {
inline constexpr int kType = 0;
inline constexpr int kSize = 2;     // bytes of the whole file
inline constexpr int kOffBits = 10; // where the pixels start, from the start of the bitmap
} // namespace file_header

// Field offsets of the info header (BITMAPINFOHEADER).
namespace info_header {
inline constexpr int kSize = 0;
inline constexpr int kWidth = 4;
inline constexpr int kHeight = 8;
inline constexpr int kPlanes = 12;
inline constexpr int kBitCount = 14;
inline constexpr int kCompression = 16;
inline constexpr int kSizeImage = 20;
inline constexpr int kXPelsPerMeter = 24;
inline constexpr int kYPelsPerMeter = 28;
inline constexpr int kClrUsed = 32;
inline constexpr int kClrImportant = 36;
} // namespace info_header

// The fields of a BITMAPINFOHEADER.
struct InfoHeader {
    std::uint32_t headerBytes = kInfoHeaderBytes; // biSize: the colour table follows this many
    std::int32_t width = 0;
    std::int32_t height = 0; // positive: bottom row first; negative: top row first
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = kBiRgb;
    std::uint32_t imageBytes = 0; // biSizeImage
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    std::uint32_t colorsUsed = 0;      // biClrUsed
    std::uint32_t colorsImportant = 0; // biClrImportant
};

// The 40 header bytes at p (the caller has checked they are there) as fields, and back.
InfoHeader loadInfoHeader(const std::uint8_t* p);
void storeInfoHeader(std::uint8_t* p, const InfoHeader& header);

// Parses the info header at the start of bytes. False, leaving header untouched, when the block
// is shorter than 40 bytes or its biSize is below 40 or beyond the block (so the colour table
// would start outside it). The sizes and the bit count are not judged here: what a reader
// accepts is its own rule.
bool readInfoHeader(std::span<const std::uint8_t> bytes, InfoHeader& header);

// Bytes of one pixel row: ((width x bitCount + 7) / 8 + 3) / 4 x 4, computed in 64 bits so that
// no width and bit count a header can hold overflows; 0 when either is not positive.
std::int64_t rowBytes(std::int32_t width, int bitCount);

// Colour-table entries a bitmap of this bit count has in memory: 1 -> 2, 4 -> 16, 8 -> 256,
// else 0.
int colorTableEntries(int bitCount);

// Colour-table entries stored after a header of this bit count and biClrUsed: none above 8
// bits; otherwise biClrUsed when it names fewer than the 2^bitCount colours the depth can
// index, else all 2^bitCount of them.
std::size_t paletteEntries(int bitCount, std::uint32_t colorsUsed);
inline std::size_t paletteEntries(const InfoHeader& header) {
    return paletteEntries(header.bitCount, header.colorsUsed);
}

} // namespace bitmap_format

#endif
