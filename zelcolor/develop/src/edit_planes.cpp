// The plane-wise worker of the turns and flips: split, edit each plane, interleave.
#include "photo_edit.h"
#include "zelcolor_program.h"

#include <cstddef>
#include <memory>
#include <new>

namespace develop {

namespace {

// The sizes a and b go to each library call in the same order. For the quarter turns they are the
// edited picture's size, as in orientPlanes, which passes h, w there.
void editPlane(const std::uint8_t* src, std::uint8_t* dst, int a, int b, PlaneEdit edit) {
    switch (edit) {
    case PlaneEdit::RotateRight90:
        ImageRotateRight90(src, dst, a, b);
        break;
    case PlaneEdit::RotateLeft90:
        ImageRotateLeft90(src, dst, a, b);
        break;
    case PlaneEdit::Rotate180:
        ImageRotateRight180(src, dst, a, b);
        break;
    case PlaneEdit::FlipVertical:
        ImageFlipVertical(src, dst, a, b);
        break;
    case PlaneEdit::FlipHorizontal:
        ImageFlipHorizontal(src, dst, a, b);
        break;
    }
}

} // namespace

// False means only that the work block could not be allocated, and dst is then untouched.
bool editPlanes(const std::uint8_t* src, std::uint8_t* dst, int a, int b, PlaneEdit edit) {
    // Also keeps a negative size from becoming a huge count in the cast below.
    if (a <= 0 || b <= 0) {
        return true;
    }
    const std::size_t count = static_cast<std::size_t>(a) * static_cast<std::size_t>(b);
    // Three source planes and three edited ones in one block.
    std::unique_ptr<std::uint8_t[]> work(new (std::nothrow) std::uint8_t[6 * count]);
    if (!work) {
        return false;
    }
    std::uint8_t* in[3] = {work.get(), work.get() + count, work.get() + 2 * count};
    std::uint8_t* out[3] = {work.get() + 3 * count, work.get() + 4 * count, work.get() + 5 * count};
    // All of src is read here, before the merge first writes to dst. Split and merge use the same
    // plane order, so the channels keep their places.
    zelcolor::splitPlanes(src, count, in[0], in[1], in[2]);
    for (int k = 0; k < 3; ++k) {
        editPlane(in[k], out[k], a, b, edit);
    }
    zelcolor::mergePlanes(out[0], out[1], out[2], count, dst);
    return true;
}

} // namespace develop
