// Feeds arbitrary bytes to DpcmDeCompressBlock, the DPCM decoder that knows its block's length.
// The first two bytes give the plane's width and height (1 to 256 each), the rest is the block,
// copied to a buffer of exactly its length so that a read past the end is caught. Whatever the
// bytes, the decoder may not crash, read outside the block or write outside the plane; it
// reports at most width x height samples and leaves every sample after them as it was. A block
// that decodes whole must decode to the same plane through DpcmDeCompress, the form without a
// length, which promises to fetch no byte beyond the last code it decodes.
#include "zelcolor.h"
#include "zelcolor_program.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

void require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// The plane's samples start as this, so that an untouched tail can be told apart.
constexpr unsigned char kUntouched = 0xA5;

void quiet(const char*) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    zelcolor::setMessageHook(quiet);
    const int width = data[0] + 1;
    const int height = data[1] + 1;
    const std::size_t samples = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const std::vector<unsigned char> block(data + 2, data + size);

    std::vector<unsigned char> plane(samples, kUntouched);
    const long written =
        zelcolor::DpcmDeCompressBlock(block.data(), block.size(), plane.data(), width, height);
    require(written >= 0 && static_cast<std::size_t>(written) <= samples);
    for (std::size_t i = static_cast<std::size_t>(written); i < samples; ++i) {
        require(plane[i] == kUntouched);
    }

    if (static_cast<std::size_t>(written) == samples) {
        std::vector<unsigned char> again(samples, kUntouched);
        require(DpcmDeCompress(block.data(), again.data(), width, height) == 1);
        require(again == plane);
    }
    return 0;
}
