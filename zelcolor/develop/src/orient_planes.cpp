// Orient: the user's mirror, flip and turn of a photo's three planes.
#include "photo_develop.h"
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

} // namespace

void orientPlanes(std::uint8_t* current[3], std::uint8_t* spare[3], int& width, int& height,
                  const Orientation& orientation) {
    const int w = width;
    const int h = height;
    // The sensor's picture is mirrored; a user's flipH keeps it as it came.
    if (!orientation.flipH) {
        orientStep(current, spare,
                   [&](auto* src, auto* dst) { ImageFlipHorizontal(src, dst, w, h); });
    }
    if (orientation.flipV) {
        orientStep(current, spare,
                   [&](auto* src, auto* dst) { ImageFlipVertical(src, dst, w, h); });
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
