// What the files of the views layer share and nothing above it needs: little-endian field reads
// at an offset of a block, and the decoding of the uncompressed device-independent bitmaps that
// both the animated pointers and the animation clip carry (their layout is bitmap_format's).
#ifndef LUMETTA_VIEWS_PRIVATE_H
#define LUMETTA_VIEWS_PRIVATE_H

#include "bitmap_format.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <span>

// Little-endian reads at an offset the caller has checked against the block's size.
inline std::uint16_t readLe16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return bitmap_format::loadLe16(bytes.data() + at);
}
inline std::uint32_t readLe32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return bitmap_format::loadLe32(bytes.data() + at);
}

// The largest frame side either reader accepts; anything larger is treated as damage.
inline constexpr std::int32_t kMaxFrameSide = 4096;

// Parses the info header of a pointer picture or a clip frame at the start of bytes. False when
// it is cut short, claims a size below 40 bytes or beyond the block, or has a width or height of
// 0 or beyond kMaxFrameSide.
bool readDibHeader(std::span<const std::uint8_t> bytes, bitmap_format::InfoHeader& header);

// Decodes rows × |width| pixels of an uncompressed (BI_RGB) bitmap of 1, 4, 8, 24 or 32 bits
// into an ARGB32 image, top row first. palette holds 4-byte entries (blue, green, red,
// reserved); pixels holds the rows in the order the header's sign gives. With keepAlpha,
// 32-bit pixels keep their fourth byte as alpha (pointer pictures); otherwise, and at every
// other depth, the image is opaque (a clip's fourth byte is unused). Returns a null image
// when the bit count or compression is not one of these, or when palette or pixels are too
// short.
QImage decodeDibPixels(const bitmap_format::InfoHeader& header, int rows,
                       std::span<const std::uint8_t> palette, std::span<const std::uint8_t> pixels,
                       bool keepAlpha);

#endif
