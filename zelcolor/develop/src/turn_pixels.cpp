// Turns and flips of an interleaved picture as they stand in its rows: the flips and the half
// turn in place, the quarter turns into one new block, walked in square tiles in bands of
// columns on the development's workers. The same pixels
// as editPlanes (split, each plane's edit, interleave), without its six work planes.
#include "photo_edit.h"
#include "worker_pool.h"

#include <algorithm>
#include <cstring>

namespace develop {

namespace {

void swapPixels(std::uint8_t* a, std::uint8_t* b) {
    std::uint8_t t[3];
    std::memcpy(t, a, 3);
    std::memcpy(a, b, 3);
    std::memcpy(b, t, 3);
}

// Reverses the order of the pixels of one row, in place.
void reverseRow(std::uint8_t* row, int width) {
    for (int left = 0, right = width - 1; left < right; ++left, --right) {
        swapPixels(row + 3 * left, row + 3 * right);
    }
}

// Swaps rows a and b, each read backwards into the other (a and b differ).
void swapRowsReversed(std::uint8_t* a, std::uint8_t* b, int width) {
    for (int x = 0; x < width; ++x) {
        swapPixels(a + 3 * x, b + 3 * (width - 1 - x));
    }
}

// The quarter turns walk the picture in square tiles of pixels, so that both the rows read and
// the rows written stay in the cache.
constexpr int kTile = 32;

} // namespace

void turnPixelsInPlace(std::uint8_t* pixels, std::size_t rowBytes, int width, int height,
                       PlaneEdit edit) {
    if (pixels == nullptr || width <= 0 || height <= 0) {
        return;
    }
    const auto row = [&](int r) { return pixels + static_cast<std::size_t>(r) * rowBytes; };
    const std::size_t used = static_cast<std::size_t>(width) * 3;
    switch (edit) {
    case PlaneEdit::FlipVertical:
        // (r, c) -> (H - 1 - r, c)
        for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
            std::swap_ranges(row(top), row(top) + used, row(bottom));
        }
        break;
    case PlaneEdit::FlipHorizontal:
        // (r, c) -> (r, W - 1 - c)
        for (int r = 0; r < height; ++r) {
            reverseRow(row(r), width);
        }
        break;
    case PlaneEdit::Rotate180:
        // (r, c) -> (H - 1 - r, W - 1 - c)
        for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
            swapRowsReversed(row(top), row(bottom), width);
        }
        if (height % 2 != 0) {
            reverseRow(row(height / 2), width);
        }
        break;
    case PlaneEdit::RotateRight90:
    case PlaneEdit::RotateLeft90:
        break;
    }
}

void turnPixelsQuarter(const std::uint8_t* src, std::size_t srcRowBytes, std::uint8_t* dst,
                       std::size_t dstRowBytes, int width, int height, PlaneEdit edit) {
    if (src == nullptr || dst == nullptr || width <= 0 || height <= 0) {
        return;
    }
    const bool right = edit == PlaneEdit::RotateRight90;
    // The source's columns in bands on the module's workers: a band of columns is a band of
    // whole destination rows, so the bands write apart.
    runRowBands(true, width, [&](int columnBegin, int columnEnd) {
        for (int r0 = 0; r0 < height; r0 += kTile) {
            const int r1 = std::min(r0 + kTile, height);
            for (int c0 = columnBegin; c0 < columnEnd; c0 += kTile) {
                const int c1 = std::min(c0 + kTile, columnEnd);
                for (int c = c0; c < c1; ++c) {
                    // Right: (r, c) -> (W - 1 - c, r); left: (r, c) -> (c, H - 1 - r).
                    std::uint8_t* out =
                        dst + static_cast<std::size_t>(right ? width - 1 - c : c) * dstRowBytes;
                    const std::uint8_t* in = src + 3 * static_cast<std::size_t>(c);
                    for (int r = r0; r < r1; ++r) {
                        const int column = right ? r : height - 1 - r;
                        std::memcpy(out + 3 * static_cast<std::size_t>(column),
                                    in + static_cast<std::size_t>(r) * srcRowBytes, 3);
                    }
                }
            }
        }
    });
}

} // namespace develop
