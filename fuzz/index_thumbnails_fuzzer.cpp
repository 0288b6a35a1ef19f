// Feeds arbitrary bytes to makeIndexThumbnails as an index block, from a buffer of exactly its
// length. Whatever the bytes, it may not crash or read past the block; it makes one thumbnail
// per whole 3073-byte record, at most 32, each a whole 64 x 48 x 24 picture of grey pixels
// (blue, green and red equal), and keeps each record's mode byte.
#include "color_parameter.h"
#include "index_download.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

void require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> block(data, data + size);
    IndexThumbnails index;
    require(makeIndexThumbnails(block.data(), static_cast<std::uint32_t>(block.size()),
                                kDefaultColorParameter, index));
    require(index.listed == size / kIndexRecordBytes);
    require(index.count == std::min(index.listed, kPhotoStoreCapacity));
    for (std::uint32_t i = 0; i < kPhotoStoreCapacity; ++i) {
        const std::unique_ptr<CDibImage>& thumbnail = index.thumbnails[i];
        if (i >= index.count) {
            require(thumbnail == nullptr);
            continue;
        }
        require(thumbnail != nullptr && !thumbnail->isEmpty());
        require(thumbnail->width() == kThumbnailWidth && thumbnail->height() == kThumbnailHeight);
        require(thumbnail->bitCount() == 24);
        require(thumbnail->bits != nullptr);
        require(thumbnail->pixelBytes() == static_cast<qsizetype>(kThumbnailPixelBytes));
        for (std::uint32_t j = 0; j < kThumbnailSamples; ++j) {
            const std::uint8_t* pixel = thumbnail->bits + 3 * j;
            require(pixel[0] == pixel[1] && pixel[1] == pixel[2]);
        }
        require(index.modes[i] == block[static_cast<std::size_t>(i) * kIndexRecordBytes]);
    }
    return 0;
}
