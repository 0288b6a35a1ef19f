// Reading BMP files into 24-bit pixels. The headers are parsed and checked here, and the pixel
// data is walked before anything is decoded, so that every file the layer refuses is refused
// with its reason: a header size or bit count no BMP has, a width or height of 0, a negative
// width, pixels that would pass the file's end or the pixel limit, a palette index past the
// palette, an RLE run past its row or the picture, a file cut short.
//
// Once a file has passed, the pixels are decoded by Qt's BMP reader, which reads every variant
// common programs write (BITMAPCOREHEADER, the 40- to 124-byte info headers, 1 to 32 bits,
// BITFIELDS, top-down rows), with three gaps filled here: the 52- and 56-byte headers, which it
// does not know, are handed to it as the 40-byte header with BITFIELDS masks they are; 16-bit
// pixels, which it widens to 8 bits by a shift alone (white comes out 248), and RLE4 and RLE8
// pixels, where it leaves the pixels a delta or an early end skips undefined, are decoded here
// (the RLE walk that checks the runs decodes them on the way). The program's own files (40-byte
// header, 24 bits, uncompressed, bottom-up) are read by CDibImage::Read straight into their pixel
// block, as before.
#include "imaging_internal.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace imaging::internal {

namespace {

constexpr int kCoreHeaderBytes = 12;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitfields = 3;

std::uint16_t le16(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<std::uint16_t>(bytes.constData() + at);
}
std::uint32_t le32(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<std::uint32_t>(bytes.constData() + at);
}

bool isKnownHeaderSize(std::uint32_t size) {
    return size == 12 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// A mask of contiguous bits (or none).
bool isContiguous(std::uint32_t mask) {
    if (mask == 0) {
        return true;
    }
    while ((mask & 1U) == 0) {
        mask >>= 1;
    }
    return (mask & (mask + 1)) == 0;
}

// The RLE stream of a checked header, walked: every run must stay inside its row and the
// picture, every index inside the palette, and the data must end with an end-of-bitmap (or the
// last row's end-of-line) before the file does. With `indices` (width x height bytes, zeroed,
// rows from the bottom) the walk also decodes: the pixels a delta or an early end leaves out
// keep colour 0.
FileResult walkRle(const BmpLayout& layout, const QByteArray& bytes, const QString& name,
                   std::uint8_t* indices = nullptr) {
    const bool four = layout.compression == kRle4;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const qsizetype end = bytes.size();
    qsizetype at = layout.pixelOffset;
    long long x = 0;
    long long y = 0; // rows from the bottom
    const long long width = layout.width;
    const long long height = layout.height;
    const auto indexPastPalette = [&](unsigned index) {
        return static_cast<int>(index) >= layout.paletteEntries;
    };
    const auto badIndex = [&](unsigned index) {
        return FileResult::failure(QStringLiteral("%1 uses colour %2 of a palette of %3 colours")
                                       .arg(name)
                                       .arg(index)
                                       .arg(layout.paletteEntries));
    };
    const auto runPast = [&](const char* what) {
        return FileResult::failure(
            QStringLiteral("%1 has a compressed run past %2").arg(name, QLatin1String(what)));
    };
    while (true) {
        if (at + 2 > end) {
            if (y >= height) {
                return FileResult::success(); // every row ended, only the end mark is missing
            }
            return FileResult::failure(QStringLiteral("%1 is cut short in its pixels").arg(name));
        }
        const unsigned count = data[at];
        const unsigned value = data[at + 1];
        at += 2;
        if (count > 0) {
            // A run of `count` pixels of one index (RLE4: two indices taking turns).
            if (y >= height) {
                return runPast("the picture");
            }
            if (x + count > width) {
                return runPast("the end of its row");
            }
            if (four ? (indexPastPalette(value >> 4) || (count > 1 && indexPastPalette(value & 15)))
                     : indexPastPalette(value)) {
                return badIndex(four && indexPastPalette(value >> 4) ? value >> 4
                                : four                               ? value & 15
                                                                     : value);
            }
            if (indices != nullptr) {
                std::uint8_t* out = indices + y * width + x;
                for (unsigned i = 0; i < count; ++i) {
                    out[i] = static_cast<std::uint8_t>(
                        four ? ((i % 2 == 0) ? value >> 4 : value & 15) : value);
                }
            }
            x += count;
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++y;
            continue;
        }
        if (value == 1) { // end of bitmap; the rest stays colour 0
            return FileResult::success();
        }
        if (value == 2) { // delta: move right and up
            if (at + 2 > end) {
                return FileResult::failure(
                    QStringLiteral("%1 is cut short in its pixels").arg(name));
            }
            x += data[at];
            y += data[at + 1];
            at += 2;
            if (x > width || y > height || (y == height && x > 0)) {
                return runPast("the picture");
            }
            continue;
        }
        // Absolute mode: `value` pixels given one by one, padded to a 16-bit boundary.
        const unsigned n = value;
        const qsizetype dataBytes = four ? (n + 1) / 2 : n;
        const qsizetype padded = (dataBytes + 1) / 2 * 2;
        if (at + padded > end) {
            return FileResult::failure(QStringLiteral("%1 is cut short in its pixels").arg(name));
        }
        if (y >= height) {
            return runPast("the picture");
        }
        if (x + n > width) {
            return runPast("the end of its row");
        }
        for (unsigned i = 0; i < n; ++i) {
            const unsigned index =
                four ? ((i % 2 == 0) ? data[at + i / 2] >> 4 : data[at + i / 2] & 15)
                     : data[at + i];
            if (indexPastPalette(index)) {
                return badIndex(index);
            }
            if (indices != nullptr) {
                indices[y * width + x + i] = static_cast<std::uint8_t>(index);
            }
        }
        x += n;
        at += padded;
    }
}

// Every index of an uncompressed picture of 1, 4 or 8 bits must lie inside the palette.
FileResult checkIndices(const BmpLayout& layout, const QByteArray& bytes, const QString& name) {
    const int bits = layout.bitCount;
    if (layout.paletteEntries >= (1 << bits)) {
        return FileResult::success();
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    for (int row = 0; row < layout.height; ++row) {
        const std::uint8_t* line = data + layout.pixelOffset + row * layout.rowBytes;
        for (int x = 0; x < layout.width; ++x) {
            const int bit = x * bits;
            const unsigned index = (line[bit / 8] >> (8 - bits - bit % 8)) & ((1U << bits) - 1);
            if (static_cast<int>(index) >= layout.paletteEntries) {
                return FileResult::failure(
                    QStringLiteral("%1 uses colour %2 of a palette of %3 colours")
                        .arg(name)
                        .arg(index)
                        .arg(layout.paletteEntries));
            }
        }
    }
    return FileResult::success();
}

// The 52- and 56-byte headers (the 40-byte header followed by the red, green, blue and, in the
// 56-byte one, alpha masks) as the 40-byte header with BITFIELDS masks after it, which is what
// Qt reads. Only the header's size and the pixel offset change: the masks and the palette stay
// where they were.
QByteArray asInfoHeaderWithMasks(const QByteArray& bytes, const BmpLayout& layout) {
    QByteArray copy = bytes;
    qToLittleEndian<std::uint32_t>(40, copy.data() + CDibImage::kFileHeaderBytes);
    if (layout.compression != kBitfields) {
        // Masks that the compression does not use: drop them, so that the palette or the
        // pixels follow the 40 bytes as Qt expects.
        const qsizetype extra = layout.headerSize - 40;
        copy.remove(CDibImage::kFileHeaderBytes + 40, extra);
        qToLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(layout.pixelOffset - extra),
                                       copy.data() + 10);
    }
    return copy;
}

// The QImage Qt decodes into 24-bit blue-green-red, bottom row first, in a block for
// height rows of RowBytes(width, 24) bytes. Alpha is ignored: the colours are taken as stored.
std::uint8_t* toBottomUpBgr(const QImage& decoded) {
    const QImage::Format format =
        decoded.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    const int width = decoded.width();
    const int height = decoded.height();
    std::uint8_t* pixels = allocatePixels24(width, height);
    if (pixels == nullptr) {
        return nullptr;
    }
    const qsizetype rowBytes = CDibImage::RowBytes(width, 24);
    // A band of rows at a time, so that a picture Qt holds in a narrower format is not held
    // again whole in the wider one.
    constexpr int kBandRows = 64;
    for (int y0 = 0; y0 < height; y0 += kBandRows) {
        const int rows = std::min(kBandRows, height - y0);
        const QImage band = decoded.format() == format
                                ? decoded
                                : decoded.copy(0, y0, width, rows).convertToFormat(format);
        if (band.isNull()) {
            std::free(pixels);
            return nullptr;
        }
        const int first = decoded.format() == format ? y0 : 0;
        for (int r = 0; r < rows; ++r) {
            const auto* in = reinterpret_cast<const QRgb*>(band.constScanLine(first + r));
            std::uint8_t* out = pixels + static_cast<qsizetype>(height - 1 - y0 - r) * rowBytes;
            for (int x = 0; x < width; ++x) {
                out[3 * x] = static_cast<std::uint8_t>(qBlue(in[x]));
                out[3 * x + 1] = static_cast<std::uint8_t>(qGreen(in[x]));
                out[3 * x + 2] = static_cast<std::uint8_t>(qRed(in[x]));
            }
        }
    }
    return pixels;
}

// RLE pixels, decoded here: Qt leaves the pixels a delta or an early end skips undefined;
// they are colour 0 here.
std::uint8_t* decodeRle(const BmpLayout& layout, const QByteArray& bytes, const QString& name) {
    const std::size_t count =
        static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(layout.height);
    auto* indices = static_cast<std::uint8_t*>(std::calloc(count, 1));
    if (indices == nullptr) {
        return nullptr;
    }
    std::uint8_t* pixels = nullptr;
    if (walkRle(layout, bytes, name, indices).ok()) {
        pixels = allocatePixels24(layout.width, layout.height);
    }
    if (pixels != nullptr) {
        const auto* table =
            reinterpret_cast<const std::uint8_t*>(bytes.constData()) + layout.paletteOffset;
        const qsizetype rowBytes = CDibImage::RowBytes(layout.width, 24);
        for (int y = 0; y < layout.height; ++y) {
            const std::uint8_t* in = indices + static_cast<qsizetype>(y) * layout.width;
            std::uint8_t* out = pixels + y * rowBytes;
            for (int x = 0; x < layout.width; ++x) {
                std::memcpy(out + 3 * x, table + 4 * in[x], 3); // blue, green, red
            }
        }
    }
    std::free(indices);
    return pixels;
}

// Widens an n-bit field to 8 bits by repeating its bits (31 of 5 bits becomes 255), as other
// readers do.
std::uint8_t widen(std::uint32_t value, int n) {
    if (n >= 8) {
        return static_cast<std::uint8_t>(value >> (n - 8));
    }
    std::uint32_t result = 0;
    int bits = 0;
    while (bits < 8) {
        result = (result << n) | value;
        bits += n;
    }
    return static_cast<std::uint8_t>(result >> (bits - 8));
}

// 16-bit pixels, decoded here: Qt widens a 5-bit field by a shift alone (31 becomes 248, so
// white turns grey); every field is widened by repeating its bits instead.
std::uint8_t* decode16(const BmpLayout& layout, const QByteArray& bytes) {
    std::uint8_t* pixels = allocatePixels24(layout.width, layout.height);
    if (pixels == nullptr) {
        return nullptr;
    }
    struct Field {
        int shift = 0;
        int width = 0;
        std::uint32_t max = 0;
    };
    Field fields[3];
    for (int k = 0; k < 3; ++k) {
        std::uint32_t mask = layout.masks[k];
        while ((mask & 1U) == 0) {
            mask >>= 1;
            ++fields[k].shift;
        }
        fields[k].max = mask;
        while ((mask >> fields[k].width) != 0) {
            ++fields[k].width;
        }
    }
    const qsizetype outRowBytes = CDibImage::RowBytes(layout.width, 24);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    for (int row = 0; row < layout.height; ++row) {
        const std::uint8_t* in = data + layout.pixelOffset + row * layout.rowBytes;
        const int outRow = layout.topDown ? layout.height - 1 - row : row;
        std::uint8_t* out = pixels + outRow * outRowBytes;
        for (int x = 0; x < layout.width; ++x) {
            const std::uint32_t word = qFromLittleEndian<std::uint16_t>(in + 2 * x);
            // Blue, green, red, as the block stores them: masks 2, 1, 0.
            for (int k = 0; k < 3; ++k) {
                const Field& f = fields[2 - k];
                const std::uint32_t v = (word >> f.shift) & f.max;
                out[3 * x + k] = widen(v, f.width);
            }
        }
    }
    return pixels;
}

} // namespace

FileResult readBmpLayout(const QByteArray& bytes, BmpLayout& layout, const QString& name) {
    const qsizetype size = bytes.size();
    if (size < CDibImage::kFileHeaderBytes + 4 || !bytes.startsWith("BM")) {
        return FileResult::failure(QStringLiteral("%1 is cut short in its headers").arg(name));
    }
    BmpLayout l;
    l.pixelOffset = le32(bytes, 10);
    l.headerSize = le32(bytes, CDibImage::kFileHeaderBytes);
    if (!isKnownHeaderSize(l.headerSize)) {
        return FileResult::failure(
            QStringLiteral("%1 has an info header of %2 bytes, which no BMP has")
                .arg(name)
                .arg(l.headerSize));
    }
    const qsizetype infoAt = CDibImage::kFileHeaderBytes;
    const qsizetype headersEnd = infoAt + l.headerSize;
    if (size < headersEnd) {
        return FileResult::failure(QStringLiteral("%1 is cut short in its headers").arg(name));
    }
    long long width = 0;
    long long height = 0;
    int planes = 0;
    if (l.headerSize == kCoreHeaderBytes) {
        width = le16(bytes, infoAt + 4);
        height = static_cast<std::int16_t>(le16(bytes, infoAt + 6));
        planes = le16(bytes, infoAt + 8);
        l.bitCount = le16(bytes, infoAt + 10);
        l.compression = kRgb;
    } else {
        width = static_cast<std::int32_t>(le32(bytes, infoAt + 4));
        height = static_cast<std::int32_t>(le32(bytes, infoAt + 8));
        planes = le16(bytes, infoAt + 12);
        l.bitCount = le16(bytes, infoAt + 14);
        l.compression = le32(bytes, infoAt + 16);
    }
    if (planes != 1) {
        return FileResult::failure(
            QStringLiteral("%1 has %2 colour planes; a BMP has 1").arg(name).arg(planes));
    }
    const int bits = l.bitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return FileResult::failure(
            QStringLiteral("%1 has %2 bits per pixel, which no BMP has").arg(name).arg(bits));
    }
    if (width <= 0 || height == 0) {
        return FileResult::failure(QStringLiteral("%1 claims a picture of %2 x %3 pixels")
                                       .arg(name)
                                       .arg(width)
                                       .arg(height));
    }
    l.topDown = height < 0;
    height = height < 0 ? -height : height;
    if (FileResult fits = checkPixelLimit(width, height, name); !fits) {
        return fits;
    }
    l.width = static_cast<int>(width);
    l.height = static_cast<int>(height);

    const std::uint32_t c = l.compression;
    const bool valid = c == kRgb || (c == kRle8 && bits == 8) || (c == kRle4 && bits == 4) ||
                       (c == kBitfields && (bits == 16 || bits == 32));
    if (!valid) {
        return FileResult::failure(
            QStringLiteral("%1 is compressed in a way the program does not read (compression %2 "
                           "with %3 bits per pixel)")
                .arg(name)
                .arg(c)
                .arg(bits));
    }
    if (l.topDown && (c == kRle8 || c == kRle4)) {
        return FileResult::failure(
            QStringLiteral("%1 has compressed rows stored top row first, which no BMP has")
                .arg(name));
    }

    // The masks: after a 40-byte header they follow it (BITFIELDS only); the longer headers
    // hold them.
    qsizetype tableAt = headersEnd;
    if (c == kBitfields) {
        qsizetype masksAt = infoAt + 40;
        if (l.headerSize == 40) {
            tableAt += 12;
            if (size < tableAt) {
                return FileResult::failure(
                    QStringLiteral("%1 is cut short in its colour masks").arg(name));
            }
        }
        const std::array<std::uint32_t, 3> masks{le32(bytes, masksAt), le32(bytes, masksAt + 4),
                                                 le32(bytes, masksAt + 8)};
        for (const std::uint32_t mask : masks) {
            if (mask == 0 || !isContiguous(mask) || (bits == 16 && mask > 0xFFFF)) {
                return FileResult::failure(
                    QStringLiteral("%1 has a colour mask (%2) that no BMP has")
                        .arg(name)
                        .arg(mask, 8, 16, QLatin1Char('0')));
            }
        }
        if ((masks[0] & masks[1]) != 0 || (masks[0] & masks[2]) != 0 ||
            (masks[1] & masks[2]) != 0) {
            return FileResult::failure(
                QStringLiteral("%1 has colour masks that overlap").arg(name));
        }
        std::copy(masks.begin(), masks.end(), l.masks);
    } else if (bits == 16) {
        l.masks[0] = 0x7C00;
        l.masks[1] = 0x03E0;
        l.masks[2] = 0x001F;
    } else if (bits == 32) {
        l.masks[0] = 0x00FF0000;
        l.masks[1] = 0x0000FF00;
        l.masks[2] = 0x000000FF;
    }

    // The palette: biClrUsed entries (0: all the bit count allows), 3 bytes each after the
    // 12-byte header, 4 after the others, between the headers and the pixels.
    if (bits <= 8) {
        const long long most = 1LL << bits;
        long long entries = most;
        if (l.headerSize != kCoreHeaderBytes) {
            const std::uint32_t used = le32(bytes, infoAt + 32);
            if (used > most) {
                return FileResult::failure(
                    QStringLiteral("%1 claims %2 palette colours for %3 bits per pixel")
                        .arg(name)
                        .arg(used)
                        .arg(bits));
            }
            entries = used == 0 ? most : used;
        }
        const int entryBytes = l.headerSize == kCoreHeaderBytes ? 3 : 4;
        const qsizetype tableEnd = tableAt + entries * entryBytes;
        if (tableEnd > size) {
            return FileResult::failure(QStringLiteral("%1 is cut short in its palette").arg(name));
        }
        if (tableEnd > l.pixelOffset) {
            // Programs that write fewer entries than they say are read up to the pixels.
            entries = (l.pixelOffset - tableAt) / entryBytes;
        }
        if (entries <= 0) {
            return FileResult::failure(QStringLiteral("%1 has no palette").arg(name));
        }
        l.paletteEntries = static_cast<int>(entries);
        l.paletteOffset = tableAt;
    }
    if (l.pixelOffset < tableAt || l.pixelOffset >= size) {
        return FileResult::failure(
            QStringLiteral("%1 puts its pixels at byte %2, outside the file's %3 bytes after "
                           "its headers")
                .arg(name)
                .arg(l.pixelOffset)
                .arg(size));
    }

    l.rowBytes = CDibImage::RowBytes(l.width, bits);
    if (c == kRgb || c == kBitfields) {
        const long long needed = static_cast<long long>(l.rowBytes) * l.height;
        if (l.pixelOffset + needed > size) {
            return FileResult::failure(
                QStringLiteral("%1 is cut short: its %2 x %3 pixels need %4 bytes after byte %5, "
                               "the file has %6")
                    .arg(name)
                    .arg(l.width)
                    .arg(l.height)
                    .arg(needed)
                    .arg(l.pixelOffset)
                    .arg(size - l.pixelOffset));
        }
    }
    layout = l;
    return FileResult::success();
}

FileResult checkBmpPixels(const BmpLayout& layout, const QByteArray& bytes, const QString& name) {
    if (layout.compression == kRle8 || layout.compression == kRle4) {
        return walkRle(layout, bytes, name);
    }
    if (layout.bitCount <= 8) {
        return checkIndices(layout, bytes, name);
    }
    return FileResult::success();
}

FileResult readBmp(const QByteArray& bytes, ImagingBitmap& bitmap, const QString& name) {
    bitmap.free();
    BmpLayout layout;
    if (FileResult checked = readBmpLayout(bytes, layout, name); !checked) {
        return checked;
    }
    if (FileResult checked = checkBmpPixels(layout, bytes, name); !checked) {
        return checked;
    }

    if (layout.headerSize == CDibImage::kInfoHeaderBytes && layout.bitCount == 24 &&
        layout.compression == kRgb && !layout.topDown) {
        // The program's own kind of file: its pixel rows are the photo's as they stand.
        QBuffer buffer;
        buffer.setData(bytes);
        CDibImage image(0, 0, 0);
        if (!buffer.open(QIODevice::ReadOnly) || !image.Read(buffer)) {
            return FileResult::failure(
                QStringLiteral("%1 is not a whole BMP picture the program can read").arg(name));
        }
        bitmap.adopt(std::exchange(image.bits, nullptr), image.width(), image.height(), 24,
                     RowOrder::BottomRowFirst);
        return FileResult::success();
    }

    const bool rle = layout.compression == kRle8 || layout.compression == kRle4;
    if (layout.bitCount == 16 || rle) {
        std::uint8_t* pixels = rle ? decodeRle(layout, bytes, name) : decode16(layout, bytes);
        if (pixels == nullptr) {
            return FileResult::failure(QStringLiteral("Not enough memory to open %1").arg(name));
        }
        bitmap.adopt(pixels, layout.width, layout.height, 24, RowOrder::BottomRowFirst);
        return FileResult::success();
    }

    const bool middleHeader = layout.headerSize == 52 || layout.headerSize == 56;
    QByteArray forQt = middleHeader ? asInfoHeaderWithMasks(bytes, layout) : bytes;
    QBuffer buffer(&forQt);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setAutoTransform(false);
    const QImage decoded = reader.read();
    if (decoded.isNull() || decoded.width() != layout.width || decoded.height() != layout.height) {
        return FileResult::failure(
            QStringLiteral("%1 is not a BMP picture the program can read: %2")
                .arg(name, reader.errorString()));
    }
    std::uint8_t* pixels = toBottomUpBgr(decoded);
    if (pixels == nullptr) {
        return FileResult::failure(QStringLiteral("Not enough memory to open %1").arg(name));
    }
    bitmap.adopt(pixels, layout.width, layout.height, 24, RowOrder::BottomRowFirst);
    return FileResult::success();
}

} // namespace imaging::internal
