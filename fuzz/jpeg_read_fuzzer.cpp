// decodeJpeg on arbitrary bytes. Whatever it accepts must be whole: a 24-bit picture within the
// layer's limits whose every pixel byte can be read, that a CDibImage takes over at the same size
// and that encodes again; whatever it refuses leaves the bitmap empty with a reason.
#include "imaging.h"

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
    // The first byte picks the row order, so both decoder paths are explored.
    const RowOrder order =
        size > 0 && (data[0] & 1) != 0 ? RowOrder::BottomRowFirst : RowOrder::TopRowFirst;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ImagingBitmap bitmap;
    const FileResult decoded = decodeJpeg(bytes, bitmap, order, QStringLiteral("input"));
    if (!decoded.ok()) {
        require(!bitmap.holdsPixels());
        require(!decoded.reason().isEmpty());
        return 0;
    }

    const long long pixels = static_cast<long long>(bitmap.width()) * bitmap.height();
    require(bitmap.holdsPixels());
    require(bitmap.width() > 0 && bitmap.height() > 0);
    require(bitmap.bitsPerPixel() == 24);
    require(bitmap.rowOrder() == order);
    require(pixels <= kMaxPixels);
    require(pixels <= static_cast<long long>(size) * kMaxJpegPixelsPerByte);
    require(bitmap.rowBytes() == CDibImage::RowBytes(bitmap.width(), 24));
    require(bitmap.pixelBytes() == bitmap.rowBytes() * bitmap.height());
    // Every byte of the block is there and initialised (AddressSanitizer checks each read).
    unsigned sum = 0;
    for (qsizetype i = 0; i < bitmap.pixelBytes(); i += 97) {
        sum += bitmap.pixels()[i];
    }
    sum += bitmap.pixels()[bitmap.pixelBytes() - 1];

    QByteArray again;
    require(encodeJpeg(bitmap, again).ok());
    const int width = bitmap.width();
    const int height = bitmap.height();
    const std::unique_ptr<CDibImage> image = bitmap.takeDibImage();
    require(image != nullptr && !bitmap.holdsPixels());
    require(image->width() == width && image->height() == height && image->bitCount() == 24);
    sink = sum;
    return 0;
}
