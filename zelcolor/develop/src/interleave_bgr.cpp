// Interleave: the three planes into the rows of a 24-bit bottom-up picture.
#include "photo_develop.h"
#include "zelcolor_program.h"

#include <cstring>

namespace develop {

void interleaveBgr(const std::uint8_t* const planes[3], int width, int height, std::uint8_t* bits) {
    const std::size_t rowBytes = pictureRowBytes(width);
    const std::size_t used = 3 * static_cast<std::size_t>(width);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = bits + static_cast<std::size_t>(y) * rowBytes;
        const std::size_t first = static_cast<std::size_t>(y) * width;
        // The library's vector merge, one picture row at a time (rows are padded to 4 bytes).
        zelcolor::mergePlanes(planes[Blue] + first, planes[Green] + first, planes[Red] + first,
                              static_cast<std::size_t>(width), row);
        std::memset(row + used, 0, rowBytes - used);
    }
}

} // namespace develop
