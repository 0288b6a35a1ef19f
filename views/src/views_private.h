// What the files of the views layer share and nothing above it needs: little-endian field reads
// and the decoding of the uncompressed device-independent bitmaps that both the animated
// pointers and the animation clip carry.
#ifndef LUMETTA_VIEWS_PRIVATE_H
#define LUMETTA_VIEWS_PRIVATE_H

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <span>

// Little-endian reads at an offset the caller has checked against the block's size.
inline std::uint16_t readLe16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}
inline std::uint32_t readLe32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}
inline std::int32_t readLeS32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::int32_t>(readLe32(bytes, at));
}

// The fields of a BITMAPINFOHEADER that the frame decoders use.
struct DibHeader {
    std::uint32_t headerBytes = 0; // biSize: where the colour table starts
    std::int32_t width = 0;
    std::int32_t height = 0; // positive: bottom row first
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
};

// The largest frame side either reader accepts; anything larger is treated as damage.
inline constexpr std::int32_t kMaxFrameSide = 4096;

// Parses the info header at the start of bytes. False when it is cut short, claims a size
// below 40 bytes or beyond the block, or has a width or height of 0 or beyond kMaxFrameSide.
bool readDibHeader(std::span<const std::uint8_t> bytes, DibHeader& header);

// Bytes in one pixel row of an uncompressed bitmap: padded to a multiple of 4.
std::size_t dibRowBytes(std::int32_t width, int bitCount);

// Number of colour-table entries a bitmap of this header carries (0 for 16 bits and more).
std::size_t dibPaletteEntries(const DibHeader& header);

// Decodes rows × |width| pixels of an uncompressed (BI_RGB) bitmap of 1, 4, 8, 24 or 32 bits
// into an ARGB32 image, top row first. palette holds 4-byte entries (blue, green, red,
// reserved); pixels holds the rows in the order the header's sign gives. With keepAlpha,
// 32-bit pixels keep their fourth byte as alpha (pointer pictures); otherwise, and at every
// other depth, the image is opaque (a clip's fourth byte is unused). Returns a null image
// when the bit count or compression is not one of these, or when palette or pixels are too
// short.
QImage decodeDibPixels(const DibHeader& header, int rows, std::span<const std::uint8_t> palette,
                       std::span<const std::uint8_t> pixels, bool keepAlpha);

#endif
