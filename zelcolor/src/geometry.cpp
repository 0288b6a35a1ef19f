// Mirrors and turns of a plane, each from a source into a separate destination and in place.
// A sample is (row, column) with row 0 first in memory; W and H are the source's width and
// height. The quarter turns are given the destination's size (width H, height W).
#include "zelcolor.h"
#include "zelcolor_internal.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

using zelcolor::planeSize;

// out[i] = in[count - 1 - i]: a run of samples read backwards. Written as a plain loop over
// buffers that do not overlap, so that the compiler reverses whole vectors with byte shuffles
// (16 or 32 samples a step) rather than one sample at a time.
ZELCOLOR_WIDE_KERNEL void reverseRun(const unsigned char* __restrict in,
                                     unsigned char* __restrict out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = in[count - 1 - i];
    }
}

// The quarter turns walk the plane in square tiles so that both the rows read and the rows
// written stay in the cache.
constexpr int kTile = 32;

// (r, c) -> (W - 1 - c, r) in a destination H wide.
void rotateRight90(const unsigned char* src, unsigned char* dst, int srcWidth, int srcHeight) {
    for (int r0 = 0; r0 < srcHeight; r0 += kTile) {
        const int r1 = std::min(r0 + kTile, srcHeight);
        for (int c0 = 0; c0 < srcWidth; c0 += kTile) {
            const int c1 = std::min(c0 + kTile, srcWidth);
            for (int c = c0; c < c1; ++c) {
                unsigned char* out = dst + static_cast<std::size_t>(srcWidth - 1 - c) * srcHeight;
                for (int r = r0; r < r1; ++r) {
                    out[r] = src[static_cast<std::size_t>(r) * srcWidth + c];
                }
            }
        }
    }
}

// (r, c) -> (c, H - 1 - r) in a destination H wide.
void rotateLeft90(const unsigned char* src, unsigned char* dst, int srcWidth, int srcHeight) {
    for (int r0 = 0; r0 < srcHeight; r0 += kTile) {
        const int r1 = std::min(r0 + kTile, srcHeight);
        for (int c0 = 0; c0 < srcWidth; c0 += kTile) {
            const int c1 = std::min(c0 + kTile, srcWidth);
            for (int c = c0; c < c1; ++c) {
                unsigned char* out = dst + static_cast<std::size_t>(c) * srcHeight;
                for (int r = r0; r < r1; ++r) {
                    out[srcHeight - 1 - r] = src[static_cast<std::size_t>(r) * srcWidth + c];
                }
            }
        }
    }
}

// The in-place pattern: the operation into a temporary plane, then the temporary copied back.
template <typename Operation>
int inPlace(unsigned char* plane, int width, int height, Operation operation) {
    if (plane == nullptr) {
        return 0;
    }
    const std::size_t samples = planeSize(width, height);
    if (samples == 0) {
        return 1;
    }
    auto* temporary = static_cast<unsigned char*>(std::malloc(samples));
    if (temporary == nullptr) {
        return 0;
    }
    operation(plane, temporary, width, height);
    std::memcpy(plane, temporary, samples);
    std::free(temporary);
    return 1;
}

} // namespace

extern "C" {

void ImageFlipHorizontal(const unsigned char* src, unsigned char* dst, int width, int height) {
    if (planeSize(width, height) == 0) {
        return;
    }
    for (int r = 0; r < height; ++r) {
        const unsigned char* in = src + static_cast<std::size_t>(r) * width;
        unsigned char* out = dst + static_cast<std::size_t>(r) * width;
        reverseRun(in, out, static_cast<std::size_t>(width));
    }
}

void ImageFlipVertical(const unsigned char* src, unsigned char* dst, int width, int height) {
    if (planeSize(width, height) == 0) {
        return;
    }
    for (int r = 0; r < height; ++r) {
        std::memcpy(dst + static_cast<std::size_t>(height - 1 - r) * width,
                    src + static_cast<std::size_t>(r) * width, static_cast<std::size_t>(width));
    }
}

void ImageRotateRight180(const unsigned char* src, unsigned char* dst, int width, int height) {
    const std::size_t samples = planeSize(width, height);
    if (samples == 0) {
        return;
    }
    // (r, c) -> (H - 1 - r, W - 1 - c) is the whole plane read backwards.
    reverseRun(src, dst, samples);
}

void ImageRotateRight90(const unsigned char* src, unsigned char* dst, int dstWidth, int dstHeight) {
    if (planeSize(dstWidth, dstHeight) == 0) {
        return;
    }
    rotateRight90(src, dst, dstHeight, dstWidth);
}

void ImageRotateLeft90(const unsigned char* src, unsigned char* dst, int dstWidth, int dstHeight) {
    if (planeSize(dstWidth, dstHeight) == 0) {
        return;
    }
    rotateLeft90(src, dst, dstHeight, dstWidth);
}

int ImageFlipHorizontalA(unsigned char* plane, int width, int height) {
    return inPlace(plane, width, height, ImageFlipHorizontal);
}

int ImageFlipVerticalA(unsigned char* plane, int width, int height) {
    return inPlace(plane, width, height, ImageFlipVertical);
}

int ImageRotateRight180A(unsigned char* plane, int width, int height) {
    return inPlace(plane, width, height, ImageRotateRight180);
}

int ImageRotateLeft90A(unsigned char* plane, int dstWidth, int dstHeight) {
    return inPlace(plane, dstWidth, dstHeight, ImageRotateLeft90);
}

int ImageRotateRight90A(unsigned char* plane, int dstWidth, int dstHeight) {
    return inPlace(plane, dstWidth, dstHeight, ImageRotateRight90);
}

} // extern "C"
