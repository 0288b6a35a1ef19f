#include "views_private.h"

namespace {

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kMinInfoHeaderBytes = 40;

QRgb paletteColour(std::span<const std::uint8_t> palette, std::size_t index) {
    if ((index + 1) * 4 > palette.size()) {
        return qRgb(0, 0, 0);
    }
    return qRgb(palette[index * 4 + 2], palette[index * 4 + 1], palette[index * 4]);
}

// One source row into one ARGB32 destination row.
void decodeRow(const std::uint8_t* source, int width, int bitCount,
               std::span<const std::uint8_t> palette, bool keepAlpha, QRgb* destination) {
    for (int x = 0; x < width; ++x) {
        switch (bitCount) {
        case 1:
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
            destination[x] = qRgba(source[4 * x + 2], source[4 * x + 1], source[4 * x],
                                   keepAlpha ? source[4 * x + 3] : 255);
            break;
        }
    }
}

} // namespace

bool readDibHeader(std::span<const std::uint8_t> bytes, DibHeader& header) {
    if (bytes.size() < kMinInfoHeaderBytes) {
        return false;
    }
    DibHeader read;
    read.headerBytes = readLe32(bytes, 0);
    read.width = readLeS32(bytes, 4);
    read.height = readLeS32(bytes, 8);
    read.bitCount = readLe16(bytes, 14);
    read.compression = readLe32(bytes, 16);
    read.colorsUsed = readLe32(bytes, 32);
    if (read.headerBytes < kMinInfoHeaderBytes || read.headerBytes > bytes.size()) {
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

std::size_t dibRowBytes(std::int32_t width, int bitCount) {
    const std::size_t bits = static_cast<std::size_t>(width) * static_cast<std::size_t>(bitCount);
    return (bits + 31) / 32 * 4;
}

std::size_t dibPaletteEntries(const DibHeader& header) {
    if (header.bitCount > 8) {
        return 0;
    }
    const std::size_t full = std::size_t{1} << header.bitCount;
    if (header.colorsUsed != 0 && header.colorsUsed < full) {
        return header.colorsUsed;
    }
    return full;
}

QImage decodeDibPixels(const DibHeader& header, int rows, std::span<const std::uint8_t> palette,
                       std::span<const std::uint8_t> pixels, bool keepAlpha) {
    const int bitCount = header.bitCount;
    if (header.compression != kBiRgb ||
        (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)) {
        return {};
    }
    if (rows <= 0 || rows > kMaxFrameSide || header.width <= 0 || header.width > kMaxFrameSide) {
        return {};
    }
    if (bitCount <= 8 && palette.size() < dibPaletteEntries(header) * 4) {
        return {};
    }
    const std::size_t rowBytes = dibRowBytes(header.width, bitCount);
    if (pixels.size() < rowBytes * static_cast<std::size_t>(rows)) {
        return {};
    }
    QImage image(header.width, rows, QImage::Format_ARGB32);
    if (image.isNull()) {
        return {};
    }
    const bool bottomUp = header.height > 0;
    for (int y = 0; y < rows; ++y) {
        const int sourceRow = bottomUp ? rows - 1 - y : y;
        decodeRow(pixels.data() + static_cast<std::size_t>(sourceRow) * rowBytes, header.width,
                  bitCount, palette, keepAlpha, reinterpret_cast<QRgb*>(image.scanLine(y)));
    }
    return image;
}
