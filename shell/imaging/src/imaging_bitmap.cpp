// The library bitmap: a picture's pixel block with its size, depth, row order and colour table.
#include "imaging_internal.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace imaging {

// Carries one malloc block of pixels from a reader to a CDibImage, with a single owner at each
// step. A reader checks the size with checkPixelLimit, fills a block from allocatePixels24 and
// hands it to adopt; takeDibImage later puts the rows bottom first and passes the same block on
// without copying it. A null pixels_ marks the empty state, which free, a move and a successful
// takeDibImage all leave behind. Blocks are released with std::free, so adopt must be given malloc
// memory.
ImagingBitmap::~ImagingBitmap() {
    free();
}

ImagingBitmap::ImagingBitmap(ImagingBitmap&& other) noexcept
    : pixels_(std::exchange(other.pixels_, nullptr)), width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      bitsPerPixel_(std::exchange(other.bitsPerPixel_, 0)), rowOrder_(other.rowOrder_),
      colorTable_(std::move(other.colorTable_)) {
    other.colorTable_.clear();
}

ImagingBitmap& ImagingBitmap::operator=(ImagingBitmap&& other) noexcept {
    // Without this test a self-move would free the block and then take over nothing.
    if (this != &other) {
        free();
        pixels_ = std::exchange(other.pixels_, nullptr);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        bitsPerPixel_ = std::exchange(other.bitsPerPixel_, 0);
        rowOrder_ = other.rowOrder_;
        colorTable_ = std::move(other.colorTable_);
        other.colorTable_.clear();
    }
    return *this;
}

// Gives 0 without a block, which makes pixelBytes 0 as well.
qsizetype ImagingBitmap::rowBytes() const {
    return pixels_ == nullptr ? 0 : CDibImage::RowBytes(width_, bitsPerPixel_);
}

qsizetype ImagingBitmap::pixelBytes() const {
    return rowBytes() * height_;
}

// May be called repeatedly: std::free accepts null, and the sizes are reset along with the
// pointer.
void ImagingBitmap::free() {
    std::free(pixels_);
    pixels_ = nullptr;
    width_ = 0;
    height_ = 0;
    bitsPerPixel_ = 0;
    rowOrder_ = RowOrder::BottomRowFirst;
    colorTable_.clear();
}

void ImagingBitmap::adopt(std::uint8_t* pixels, int width, int height, int bitsPerPixel,
                          RowOrder order, QByteArray colorTable) {
    // A caller may pass the block already held to change only its description; freeing it then
    // would leave pixels_ dangling.
    if (pixels != pixels_) {
        std::free(pixels_);
    }
    pixels_ = pixels;
    width_ = width;
    height_ = height;
    bitsPerPixel_ = bitsPerPixel;
    rowOrder_ = order;
    colorTable_ = std::move(colorTable);
}

std::unique_ptr<CDibImage> ImagingBitmap::takeDibImage() {
    if (pixels_ == nullptr) {
        return nullptr;
    }
    auto image = std::make_unique<CDibImage>(width_, height_, bitsPerPixel_);
    // The copy is cut to the room behind the info header, so an oversized table cannot run past
    // it.
    const qsizetype tableBytes =
        std::min<qsizetype>(colorTable_.size(), image->headerBytes() - CDibImage::kInfoHeaderBytes);
    if (tableBytes > 0) {
        std::memcpy(image->header + CDibImage::kInfoHeaderBytes, colorTable_.constData(),
                    static_cast<std::size_t>(tableBytes));
    }
    // With 5 rows, 0 and 4 are swapped, then 1 and 3, and row 2 stays.
    if (rowOrder_ == RowOrder::TopRowFirst) {
        // Swap rows from both ends toward the middle, in place.
        const qsizetype row = rowBytes();
        std::uint8_t* top = pixels_;
        std::uint8_t* bottom = pixels_ + (height_ - 1) * row;
        auto* scratch = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(row)));
        // No row has moved yet, so the bitmap is still whole and keeps its pixels.
        if (scratch == nullptr) {
            return nullptr;
        }
        for (; top < bottom; top += row, bottom -= row) {
            std::memcpy(scratch, top, static_cast<std::size_t>(row));
            std::memcpy(top, bottom, static_cast<std::size_t>(row));
            std::memcpy(bottom, scratch, static_cast<std::size_t>(row));
        }
        std::free(scratch);
    }
    // Nulling pixels_ here keeps the free() below from releasing the block just handed over.
    image->adoptBits(std::exchange(pixels_, nullptr));
    free();
    return image;
}

namespace internal {

FileResult checkPixelLimit(long long width, long long height, const QString& name) {
    // The product is formed in long long: 65536 x 65536 would overflow an int. Exactly kMaxPixels
    // still passes.
    if (width * height > kMaxPixels) {
        return FileResult::failure(
            QStringLiteral("%1 holds a picture of %2 x %3 pixels, more than can be opened")
                .arg(name)
                .arg(width)
                .arg(height));
    }
    return FileResult::success();
}

std::uint8_t* allocatePixels24(int width, int height) {
    const qsizetype rowBytes = CDibImage::RowBytes(width, 24);
    const qsizetype used = static_cast<qsizetype>(width) * 3;
    auto* pixels = static_cast<std::uint8_t*>(
        std::malloc(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height)));
    // For a width of 5 the pixels use 15 bytes; in a 16-byte row the last byte is cleared.
    if (pixels != nullptr && rowBytes > used) {
        for (int y = 0; y < height; ++y) {
            std::memset(pixels + y * rowBytes + used, 0, static_cast<std::size_t>(rowBytes - used));
        }
    }
    return pixels;
}

FileResult checkSavable24(const CDibImage& image, const QString& name, const QString& format) {
    // Tested first, so that a missing picture is not reported as one of the wrong depth.
    if (image.isEmpty() || image.bits == nullptr) {
        return FileResult::failure(QStringLiteral("There is no picture to save to %1").arg(name));
    }
    if (image.bitCount() != 24 || image.width() <= 0 || image.height() <= 0) {
        return FileResult::failure(
            QStringLiteral("Only 24-bit pictures are saved as %1 (%2 has %3 bits per pixel)")
                .arg(format, name)
                .arg(image.bitCount()));
    }
    return FileResult::success();
}

} // namespace internal

} // namespace imaging
