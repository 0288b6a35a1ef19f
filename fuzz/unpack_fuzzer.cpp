// Feeds arbitrary bytes to Y_InsertGap, the unpacking of 6-bit sample blocks. The first two
// bytes give the plane's width and height (1 to 256 each); the rest, when it holds every
// sample's bits, is the block, copied to a buffer of exactly the bytes those bits need so that
// a read past them is caught. Every sample must come out as its six bits read one by one from
// the block, followed by two 0 bits, and nothing may be written outside the plane.
#include "zelcolor.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

void require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// Sample k read bit by bit: bits 6k to 6k + 5 of the block, most significant first.
unsigned char sampleAt(const std::vector<unsigned char>& block, std::size_t k) {
    unsigned value = 0;
    for (std::size_t bit = 6 * k; bit < 6 * k + 6; ++bit) {
        value = value << 1 | ((block[bit / 8] >> (7 - bit % 8)) & 1u);
    }
    return static_cast<unsigned char>(value << 2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const int width = data[0] + 1;
    const int height = data[1] + 1;
    const std::size_t samples = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const std::size_t needed = (samples * 6 + 7) / 8;
    if (size - 2 < needed) {
        return 0;
    }
    const std::vector<unsigned char> block(data + 2, data + 2 + needed);
    std::vector<unsigned char> plane(samples);
    Y_InsertGap(block.data(), plane.data(), width, height);
    for (std::size_t k = 0; k < samples; ++k) {
        require(plane[k] == sampleAt(block, k));
    }
    return 0;
}
