// The imaging layer's BMP and PNG readers on arbitrary bytes (the first byte picks the reader).
// Whatever they accept must be whole: a 24-bit picture, bottom row first, within the layer's
// limits, whose every pixel byte can be read; whatever they refuse leaves the bitmap empty with
// a reason.
#include "imaging_internal.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Keeps the reads of the pixel block from being optimised away.
volatile unsigned sink = 0;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace imaging;
    if (size < 1) {
        return 0;
    }
    const bool png = (data[0] & 1) != 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1),
                           static_cast<qsizetype>(size - 1));
    ImagingBitmap bitmap;
    const QString name = QStringLiteral("input");
    const FileResult read =
        png ? internal::readPng(bytes, bitmap, name) : internal::readBmp(bytes, bitmap, name);
    if (!read.ok()) {
        require(!bitmap.holdsPixels());
        require(!read.reason().isEmpty());
        return 0;
    }
    require(bitmap.holdsPixels());
    require(bitmap.width() > 0 && bitmap.height() > 0);
    require(static_cast<long long>(bitmap.width()) * bitmap.height() <= kMaxPixels);
    require(bitmap.bitsPerPixel() == 24);
    require(bitmap.rowOrder() == RowOrder::BottomRowFirst);
    require(bitmap.pixelBytes() == CDibImage::RowBytes(bitmap.width(), 24) * bitmap.height());
    unsigned sum = 0;
    for (qsizetype i = 0; i < bitmap.pixelBytes(); i += 61) {
        sum += bitmap.pixels()[i];
    }
    sum += bitmap.pixels()[bitmap.pixelBytes() - 1];
    sink = sink + sum;
    return 0;
}
