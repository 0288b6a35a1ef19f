// Bilinear resizing of planes and interleaved buffers, without a half-pixel offset.
//
// Destination (i, j) samples the source at y = i x sh / dh, x = j x sw / dw (double
// precision). With y0, x0 the floors and fy, fx the fractions, and a = (y0, x0),
// b = (y0, x0 + 1), c = (y0 + 1, x0), d = (y0 + 1, x0 + 1):
//   value = (c x fy + a x (1 - fy)) x (1 - fx) + fx x (d x fy + b x (1 - fy))
// in exactly this order, stored by the byte rule. A neighbour beyond the last row or column is
// taken from the last one. Destination (0, 0) is source (0, 0) and a same-size resize copies.
//
// Ownership: on success the source buffer is freed and the new one returned; every null result
// leaves the source with the caller, untouched, so a caller never loses its picture.
#include "zelcolor.h"
#include "zelcolor_internal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

struct Column {
    std::size_t left;  // offset of x0 in a row, in bytes
    std::size_t right; // offset of x0 + 1, or of the last column
    double fx;
};

// Resizes channels interleaved samples per pixel (1 for a plane, 3 for an interleaved buffer),
// each channel on its own. False when the column table cannot be had.
bool stretchSamples(const unsigned char* src, int sw, int sh, unsigned char* dst, int dw, int dh,
                    int channels) {
    auto* columns =
        static_cast<Column*>(std::malloc(sizeof(Column) * static_cast<std::size_t>(dw)));
    if (columns == nullptr) {
        return false;
    }
    const double xs = static_cast<double>(sw) / static_cast<double>(dw);
    const double ys = static_cast<double>(sh) / static_cast<double>(dh);
    for (int j = 0; j < dw; ++j) {
        const double x = j * xs;
        const double x0 = std::floor(x);
        const int left = std::min(static_cast<int>(x0), sw - 1);
        const int right = std::min(left + 1, sw - 1);
        columns[j] = {static_cast<std::size_t>(left) * channels,
                      static_cast<std::size_t>(right) * channels, x - x0};
    }

    const std::size_t srcRow = static_cast<std::size_t>(sw) * channels;
    for (int i = 0; i < dh; ++i) {
        const double y = i * ys;
        const double y0 = std::floor(y);
        const double fy = y - y0;
        const int top = std::min(static_cast<int>(y0), sh - 1);
        const int bottom = std::min(top + 1, sh - 1);
        const unsigned char* rowA = src + static_cast<std::size_t>(top) * srcRow;
        const unsigned char* rowC = src + static_cast<std::size_t>(bottom) * srcRow;
        unsigned char* out = dst + static_cast<std::size_t>(i) * dw * channels;
        for (int j = 0; j < dw; ++j) {
            const Column& column = columns[j];
            for (int k = 0; k < channels; ++k) {
                const double a = rowA[column.left + k];
                const double b = rowA[column.right + k];
                const double c = rowC[column.left + k];
                const double d = rowC[column.right + k];
                const double value =
                    (c * fy + a * (1 - fy)) * (1 - column.fx) + column.fx * (d * fy + b * (1 - fy));
                *out++ = zelcolor::storeByte(value);
            }
        }
    }
    std::free(columns);
    return true;
}

// Allocates the destination, resizes into it and, on success, frees the source.
unsigned char* stretch(unsigned char* src, int sw, int sh, int dw, int dh, int channels) {
    const std::size_t srcSamples = zelcolor::planeSize(sw, sh);
    const std::size_t dstSamples = zelcolor::planeSize(dw, dh);
    if (src == nullptr || srcSamples == 0 || dstSamples == 0) {
        return nullptr;
    }
    auto* dst = static_cast<unsigned char*>(std::malloc(dstSamples * channels));
    if (dst == nullptr) {
        return nullptr;
    }
    if (!stretchSamples(src, sw, sh, dst, dw, dh, channels)) {
        std::free(dst);
        return nullptr;
    }
    std::free(src);
    return dst;
}

} // namespace

extern "C" unsigned char* Y_Stretch(unsigned char* src, int sw, int sh, int dw, int dh,
                                    int anyWidth) {
    if (anyWidth == 0 && dw % 4 != 0) {
        return nullptr;
    }
    return stretch(src, sw, sh, dw, dh, 1);
}

// Each of the three samples of a pixel is resized as its own plane would be (the plane resize
// with the any-width flag 0); doing the three at once gives the same bytes without splitting
// the buffer.
extern "C" unsigned char* Y_StretchRGB(unsigned char* src, int sw, int sh, int dw, int dh) {
    if (dw % 4 != 0) {
        return nullptr;
    }
    return stretch(src, sw, sh, dw, dh, 3);
}
