// The EXIF orientation of a JPEG from a phone or a camera, read by Qt's JPEG reader, and the
// turn or mirror that makes such a picture show upright.
#include "imaging_internal.h"

#include <QBuffer>
#include <QImageIOHandler>
#include <QImageReader>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace imaging::internal {

int jpegOrientation(QByteArrayView bytes) {
    QByteArray copy = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer buffer(&copy);
    if (!buffer.open(QIODevice::ReadOnly)) {
        return 1;
    }
    QImageReader reader(&buffer, "jpeg");
    // Qt's reader names the eight EXIF orientations as mirror, flip and a quarter turn
    // clockwise, done in that order.
    switch (reader.transformation()) {
    case QImageIOHandler::TransformationNone:
        return 1;
    case QImageIOHandler::TransformationMirror:
        return 2;
    case QImageIOHandler::TransformationRotate180:
        return 3;
    case QImageIOHandler::TransformationFlip:
        return 4;
    case QImageIOHandler::TransformationFlipAndRotate90:
        return 5;
    case QImageIOHandler::TransformationRotate90:
        return 6;
    case QImageIOHandler::TransformationMirrorAndRotate90:
        return 7;
    case QImageIOHandler::TransformationRotate270:
        return 8;
    }
    return 1;
}

namespace {

// Reverses the order of the pixels in every row, in place.
void mirrorRows(ImagingBitmap& bitmap) {
    const qsizetype rowBytes = bitmap.rowBytes();
    const int width = bitmap.width();
    for (int y = 0; y < bitmap.height(); ++y) {
        std::uint8_t* row = bitmap.pixels() + y * rowBytes;
        for (int left = 0, right = width - 1; left < right; ++left, --right) {
            std::swap_ranges(row + 3 * left, row + 3 * left + 3, row + 3 * right);
        }
    }
}

// Reverses the order of the rows, in place.
void flipRows(ImagingBitmap& bitmap) {
    const qsizetype rowBytes = bitmap.rowBytes();
    std::uint8_t* top = bitmap.pixels();
    std::uint8_t* bottom = top + (bitmap.height() - 1) * rowBytes;
    for (; top < bottom; top += rowBytes, bottom -= rowBytes) {
        std::swap_ranges(top, top + rowBytes, bottom);
    }
}

} // namespace

bool applyOrientation(ImagingBitmap& bitmap, int orientation) {
    if (!bitmap.holdsPixels() || bitmap.bitsPerPixel() != 24 || orientation <= 1 ||
        orientation > 8) {
        return true;
    }
    // In the picture's upright terms (row 0 at the top): 2 mirrors, 3 turns half round, 4 flips;
    // 5 to 8 swap the sides: 5 is the transpose, 6 a quarter turn clockwise, 7 the transverse,
    // 8 a quarter turn anticlockwise.
    const bool bottomUp = bitmap.rowOrder() == RowOrder::BottomRowFirst;
    if (!orientationSwapsSides(orientation)) {
        if (orientation == 2 || orientation == 3) {
            mirrorRows(bitmap);
        }
        if (orientation == 3 || orientation == 4) {
            flipRows(bitmap);
        }
        return true;
    }
    const int width = bitmap.width();
    const int height = bitmap.height();
    const qsizetype inRowBytes = bitmap.rowBytes();
    // The upright picture is height x width; its pixel (u, v) (v from the top) comes from the
    // stored pixel (x, y) (y from the top) of:
    //   5: x = v, y = u          6: x = v, y = height-1-u
    //   7: x = width-1-v, y = height-1-u      8: x = width-1-v, y = u
    std::uint8_t* turned = allocatePixels24(height, width);
    if (turned == nullptr) {
        return false;
    }
    const qsizetype outRowBytes = CDibImage::RowBytes(height, 24);
    const std::uint8_t* in = bitmap.pixels();
    const bool mirrorX = orientation == 7 || orientation == 8;
    const bool mirrorY = orientation == 6 || orientation == 7;
    // In blocks of 64 x 64 pixels, so that both pictures are walked through the cache.
    constexpr int kBlock = 64;
    for (int v0 = 0; v0 < width; v0 += kBlock) {
        const int v1 = std::min(width, v0 + kBlock);
        for (int u0 = 0; u0 < height; u0 += kBlock) {
            const int u1 = std::min(height, u0 + kBlock);
            for (int v = v0; v < v1; ++v) {
                const int outRow = bottomUp ? width - 1 - v : v;
                std::uint8_t* out = turned + outRow * outRowBytes;
                const int x = mirrorX ? width - 1 - v : v;
                for (int u = u0; u < u1; ++u) {
                    const int y = mirrorY ? height - 1 - u : u;
                    const int inRow = bottomUp ? height - 1 - y : y;
                    std::memcpy(out + 3 * u, in + inRow * inRowBytes + 3 * x, 3);
                }
            }
        }
    }
    bitmap.adopt(turned, height, width, 24, bitmap.rowOrder());
    return true;
}

} // namespace imaging::internal
