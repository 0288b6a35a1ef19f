/*
 * Turns the header, palette and pixel bytes of an uncompressed device-independent bitmap into an
 * ARGB32 image. readDibHeader bounds the width and height; decodeDibPixels checks the width again,
 * takes its row count from the caller and uses the header's height only for its sign. The size
 * checks must come before the row loop, because decodeRow reads its source bytes unchecked.
 */
#include "views_private.h"

namespace {

using bitmap_format::InfoHeader;
using bitmap_format::kPaletteEntryBytes;

QRgb paletteColour(std::span<const std::uint8_t> palette, std::size_t index) {
    const std::size_t at = index * kPaletteEntryBytes;
    // The palette only has to cover the entries the header declares, so a pixel can still index
    // past its end; such a pixel turns black.
    if (at + kPaletteEntryBytes > palette.size()) {
        return qRgb(0, 0, 0);
    }
    // Palette entries store blue first, then green, then red.
    return qRgb(palette[at + 2], palette[at + 1], palette[at]);
}

// One source row into one ARGB32 destination row.
void decodeRow(const std::uint8_t* source, int width, int bitCount,
               std::span<const std::uint8_t> palette, bool keepAlpha, QRgb* destination) {
    for (int x = 0; x < width; ++x) {
        switch (bitCount) {
        case 1:
            // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
            destination[x] = paletteColour(palette, (source[x / 8] >> (7 - x % 8)) & 1U);
            break;
        case 4:
            destination[x] = paletteColour(palette, (source[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 15U);
            break;
        case 8:
            destination[x] = paletteColour(palette, source[x]);
            break;
        case 24:
            destination[x] = qRgb(source[3 * x + 2], source[3 * x + 1], source[3 * x]);
            break;
        default: // 32
            // Without keepAlpha the fourth byte is ignored and the pixel is opaque.
            destination[x] = qRgba(source[4 * x + 2], source[4 * x + 1], source[4 * x],
                                   keepAlpha ? source[4 * x + 3] : 255);
            break;
        }
    }
}

} // namespace

bool readDibHeader(std::span<const std::uint8_t> bytes, InfoHeader& header) {
    // Parsed into a local so that the caller's header stays untouched on failure.
    InfoHeader read;
    if (!bitmap_format::readInfoHeader(bytes, read)) {
        return false;
    }
    // The height is compared as a 64-bit value: negating the most negative 32-bit value
    // would overflow.
    const std::int64_t height = read.height;
    if (read.width <= 0 || read.width > kMaxFrameSide || height == 0 || height > kMaxFrameSide ||
        height < -kMaxFrameSide) {
        return false;
    }
    header = read;
    return true;
}

QImage decodeDibPixels(const InfoHeader& header, int rows, std::span<const std::uint8_t> palette,
                       std::span<const std::uint8_t> pixels, bool keepAlpha) {
    const int bitCount = header.bitCount;
    if (header.compression != bitmap_format::kBiRgb ||
        (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)) {
        return {};
    }
    if (rows <= 0 || rows > kMaxFrameSide || header.width <= 0 || header.width > kMaxFrameSide) {
        return {};
    }
    if (bitCount <= 8 &&
        palette.size() < bitmap_format::paletteEntries(header) * kPaletteEntryBytes) {
        return {};
    }
    const auto rowBytes = static_cast<std::size_t>(bitmap_format::rowBytes(header.width, bitCount));
    if (pixels.size() < rowBytes * static_cast<std::size_t>(rows)) {
        return {};
    }
    QImage image(header.width, rows, QImage::Format_ARGB32);
    if (image.isNull()) {
        return {};
    }
    const bool bottomUp = header.height > 0;
    for (int y = 0; y < rows; ++y) {
        // A positive height means the bottom row is stored first: with 4 rows, y = 0 reads source
        // row 3.
        const int sourceRow = bottomUp ? rows - 1 - y : y;
        decodeRow(pixels.data() + static_cast<std::size_t>(sourceRow) * rowBytes, header.width,
                  bitCount, palette, keepAlpha, reinterpret_cast<QRgb*>(image.scanLine(y)));
    }
    return image;
}
