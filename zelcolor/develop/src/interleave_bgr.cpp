// Interleave: the three planes into the rows of a 24-bit bottom-up picture.
#include "photo_develop.h"
#include "worker_pool.h"
#include "zelcolor_program.h"

#include <cstring>

namespace develop {

namespace {

void interleaveRows(const std::uint8_t* const planes[3], int width, int firstRow, int endRow,
                    std::uint8_t* bits) {
    const std::size_t rowBytes = pictureRowBytes(width);
    const std::size_t used = 3 * static_cast<std::size_t>(width);
    for (int y = firstRow; y < endRow; ++y) {
        std::uint8_t* row = bits + static_cast<std::size_t>(y) * rowBytes;
        const std::size_t first = static_cast<std::size_t>(y) * width;
        // The library's vector merge, one picture row at a time (rows are padded to 4 bytes).
        zelcolor::mergePlanes(planes[Blue] + first, planes[Green] + first, planes[Red] + first,
                              static_cast<std::size_t>(width), row);
        std::memset(row + used, 0, rowBytes - used);
    }
}

} // namespace

void interleaveBgr(const std::uint8_t* const planes[3], int width, int height, std::uint8_t* bits) {
    interleaveBgr(planes, width, height, bits, DevelopOptions{DevelopThreads::Never});
}

void interleaveBgr(const std::uint8_t* const planes[3], int width, int height, std::uint8_t* bits,
                   const DevelopOptions& options) {
    runRowBands(threadsAllowed(options), height,
                [&](int first, int end) { interleaveRows(planes, width, first, end, bits); });
}

} // namespace develop
