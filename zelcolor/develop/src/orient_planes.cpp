// Orient: the user's mirror, flip and turn of a photo's three planes.
#include "photo_develop.h"
#include "worker_pool.h"
#include "zelcolor.h"

#include <utility>

namespace develop {

namespace {

// One orientation step: each colour from its current plane into its spare plane, after which
// the spare planes are the current ones.
template <typename Step>
void orientStep(std::uint8_t* current[3], std::uint8_t* spare[3], Step step) {
    for (int c = 0; c < 3; ++c) {
        step(current[c], spare[c]);
    }
    for (int c = 0; c < 3; ++c) {
        std::swap(current[c], spare[c]);
    }
}

// A step that moves whole rows (a mirror keeps each row where it is, a flip moves it to the
// mirrored row): `rows(src, dst, first, count)` for the rows first .. first + count - 1 of
// src, in bands of rows, one task a band. No band writes a row another band reads.
template <typename Rows>
void orientRowStep(std::uint8_t* current[3], std::uint8_t* spare[3], int height, bool threaded,
                   Rows rows) {
    runRowBands(threaded, height, [&](int first, int end) {
        for (int c = 0; c < 3; ++c) {
            rows(current[c], spare[c], first, end - first);
        }
    });
    for (int c = 0; c < 3; ++c) {
        std::swap(current[c], spare[c]);
    }
}

} // namespace

void orientPlanes(std::uint8_t* current[3], std::uint8_t* spare[3], int& width, int& height,
                  const Orientation& orientation) {
    orientPlanes(current, spare, width, height, orientation, DevelopOptions{DevelopThreads::Never});
}

void orientPlanes(std::uint8_t* current[3], std::uint8_t* spare[3], int& width, int& height,
                  const Orientation& orientation, const DevelopOptions& options) {
    const int w = width;
    const int h = height;
    const bool threaded = threadsAllowed(options);
    const auto at = [w](std::uint8_t* plane, int row) {
        return plane + static_cast<std::size_t>(row) * static_cast<std::size_t>(w);
    };
    // The sensor's picture is mirrored; a user's flipH keeps it as it came.
    if (!orientation.flipH) {
        orientRowStep(current, spare, h, threaded, [&](auto* src, auto* dst, int first, int count) {
            ImageFlipHorizontal(at(src, first), at(dst, first), w, count);
        });
    }
    // Rows first .. first + count - 1 land, turned over, on the rows ending at h - first.
    if (orientation.flipV) {
        orientRowStep(current, spare, h, threaded, [&](auto* src, auto* dst, int first, int count) {
            ImageFlipVertical(at(src, first), at(dst, h - first - count), w, count);
        });
    }
    // The quarter turns take the destination's size.
    switch (orientation.quarterTurns & 3) {
    case 1:
        orientStep(current, spare,
                   [&](auto* src, auto* dst) { ImageRotateRight90(src, dst, h, w); });
        std::swap(width, height);
        break;
    case 2:
        orientStep(current, spare,
                   [&](auto* src, auto* dst) { ImageRotateRight180(src, dst, w, h); });
        break;
    case 3:
        orientStep(current, spare,
                   [&](auto* src, auto* dst) { ImageRotateLeft90(src, dst, h, w); });
        std::swap(width, height);
        break;
    default:
        break;
    }
}

} // namespace develop
