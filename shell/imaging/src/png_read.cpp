// Reading PNG pictures with Qt's PNG reader (libpng underneath): 8- and 16-bit, palette, grey,
// with or without alpha, interlaced or not. The size is read from the header and checked before
// anything is decoded; the pixels then become 24-bit blue-green-red, any transparency
// composited on white (the photo has no transparency of its own, and white is the page it is
// printed on).
#include "imaging_internal.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace imaging::internal {

namespace {

// One 16-bit channel `c` over white with 16-bit alpha `a` (65535 for an opaque pixel), as an
// 8-bit value, rounded.
std::uint8_t overWhite(unsigned c, unsigned a) {
    const std::uint64_t over =
        static_cast<std::uint64_t>(c) * a + static_cast<std::uint64_t>(65535) * (65535 - a);
    // over / 65535 is the 16-bit result; / 257 brings it to 8 bits.
    return static_cast<std::uint8_t>((over + 65535ULL * 257 / 2) / (65535ULL * 257));
}

} // namespace

FileResult readPngSize(const QByteArray& bytes, int& width, int& height, const QString& name) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        return FileResult::failure(QStringLiteral("%1 cannot be read as a PNG picture: %2")
                                       .arg(name, reader.errorString()));
    }
    if (FileResult fits = checkPixelLimit(size.width(), size.height(), name); !fits) {
        return fits;
    }
    width = size.width();
    height = size.height();
    return FileResult::success();
}

FileResult readPng(const QByteArray& bytes, ImagingBitmap& bitmap, const QString& name) {
    bitmap.free();
    int width = 0;
    int height = 0;
    if (FileResult checked = readPngSize(bytes, width, height, name); !checked) {
        return checked;
    }
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAutoTransform(false);
    // The size was checked against the layer's own limit above.
    reader.setAllocationLimit(0);
    QImage decoded = reader.read();
    if (decoded.isNull() || decoded.width() != width || decoded.height() != height) {
        return FileResult::failure(
            QStringLiteral("%1 is not a whole PNG picture: %2").arg(name, reader.errorString()));
    }
    std::uint8_t* pixels = allocatePixels24(width, height);
    if (pixels == nullptr) {
        return FileResult::failure(QStringLiteral("Not enough memory to open %1").arg(name));
    }
    const qsizetype rowBytes = CDibImage::RowBytes(width, 24);
    // Straight (not premultiplied) 16-bit channels, so that 16-bit files keep their precision
    // until they are rounded to 8 bits (Qt's own conversion of 16-bit grey truncates).
    if (decoded.format() == QImage::Format_Grayscale16) {
        for (int y = 0; y < height; ++y) {
            const auto* in = reinterpret_cast<const quint16*>(decoded.constScanLine(y));
            std::uint8_t* out = pixels + static_cast<qsizetype>(height - 1 - y) * rowBytes;
            for (int x = 0; x < width; ++x) {
                std::memset(out + 3 * x, overWhite(in[x], 65535), 3);
            }
        }
        bitmap.adopt(pixels, width, height, 24, RowOrder::BottomRowFirst);
        return FileResult::success();
    }
    // Converted a band of rows at a time, so that a big picture is not held a third time in
    // the wider format.
    constexpr int kBandRows = 64;
    for (int y0 = 0; y0 < height; y0 += kBandRows) {
        const int rows = std::min(kBandRows, height - y0);
        const QImage band = decoded.copy(0, y0, width, rows).convertToFormat(QImage::Format_RGBA64);
        if (band.isNull()) {
            std::free(pixels);
            return FileResult::failure(QStringLiteral("Not enough memory to open %1").arg(name));
        }
        for (int r = 0; r < rows; ++r) {
            const auto* in = reinterpret_cast<const QRgba64*>(band.constScanLine(r));
            std::uint8_t* out = pixels + static_cast<qsizetype>(height - 1 - y0 - r) * rowBytes;
            for (int x = 0; x < width; ++x) {
                const QRgba64 p = in[x];
                out[3 * x] = overWhite(p.blue(), p.alpha());
                out[3 * x + 1] = overWhite(p.green(), p.alpha());
                out[3 * x + 2] = overWhite(p.red(), p.alpha());
            }
        }
    }
    bitmap.adopt(pixels, width, height, 24, RowOrder::BottomRowFirst);
    return FileResult::success();
}

} // namespace imaging::internal
