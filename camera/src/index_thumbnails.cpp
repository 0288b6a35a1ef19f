// The index block's records made into thumbnails. Each record's grey samples are brightened
// toward the thumbnail target of its mode (IndexGamma), mirrored left to right, and become a
// 64 x 48 x 24 picture of equal blue, green and red bytes.
#include "downloads_private.h"
#include "index_download.h"
#include "photo_parameters.h"
#include "zelcolor.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Three planes in, three out, each one thumbnail large: allocated once per download.
struct ThumbnailPlanes {
    ByteBuffer in[3];
    ByteBuffer out[3];

    bool allocate() {
        bool ok = true;
        for (int c = 0; c < 3; ++c) {
            in[c] = allocateBytes(kThumbnailSamples);
            out[c] = allocateBytes(kThumbnailSamples);
            ok = ok && in[c] && out[c];
        }
        return ok;
    }
};

// A 64 x 48 x 24 image with its (not yet filled) pixel block; null when memory runs out.
std::unique_ptr<CDibImage> newThumbnail() {
    std::unique_ptr<CDibImage> image(new (std::nothrow)
                                         CDibImage(kThumbnailWidth, kThumbnailHeight, 24));
    if (!image || image->isEmpty()) {
        return nullptr;
    }
    auto* pixels = static_cast<std::uint8_t*>(std::malloc(kThumbnailPixelBytes));
    if (pixels == nullptr) {
        return nullptr;
    }
    image->adoptBits(pixels);
    return image;
}

// One record's samples through the thumbnail steps into the image's pixels: the first output
// plane gives byte 0 of each pixel, the second byte 1, the third byte 2.
void makeThumbnail(const std::uint8_t* samples, double target, ThumbnailPlanes& planes,
                   CDibImage& thumbnail) {
    for (int c = 0; c < 3; ++c) {
        std::memcpy(planes.in[c].get(), samples, kThumbnailSamples);
        IndexGamma(planes.in[c].get(), kThumbnailWidth, kThumbnailHeight, target);
        ImageFlipHorizontal(planes.in[c].get(), planes.out[c].get(), kThumbnailWidth,
                            kThumbnailHeight);
    }
    std::uint8_t* pixels = thumbnail.bits;
    for (std::uint32_t j = 0; j < kThumbnailSamples; ++j) {
        for (int c = 0; c < 3; ++c) {
            pixels[3 * j + c] = planes.out[c][j];
        }
    }
    thumbnail.pixelsChanged();
}

} // namespace

bool makeIndexThumbnails(const std::uint8_t* block, std::uint32_t size,
                         const ColorParameter& params, IndexThumbnails& index) {
    index.listed = block == nullptr ? 0 : size / kIndexRecordBytes;
    // The table holds 32 records; a longer index keeps its first 32.
    index.count = std::min(index.listed, kPhotoStoreCapacity);
    ThumbnailPlanes planes;
    bool allocated = planes.allocate();
    for (std::uint32_t i = 0; i < index.count && allocated; ++i) {
        index.thumbnails[i] = newThumbnail();
        allocated = index.thumbnails[i] != nullptr;
    }
    if (!allocated) {
        for (std::unique_ptr<CDibImage>& thumbnail : index.thumbnails) {
            thumbnail.reset();
        }
        index.count = 0;
        return false;
    }
    for (std::uint32_t i = 0; i < index.count; ++i) {
        const std::uint8_t* record = block + static_cast<std::size_t>(i) * kIndexRecordBytes;
        index.modes[i] = record[0];
        makeThumbnail(record + 1, indexGammaTarget(params, record[0]), planes,
                      *index.thumbnails[i]);
    }
    return true;
}
