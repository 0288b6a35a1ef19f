// The index block: one 3073-byte record per camera photo, the mode byte followed by a 64 x 48
// grey picture (64 samples a row, 48 rows), with nothing between the records. The index
// download (CameraCommands::LoadIndexImages) turns each into a 64 x 48 x 24 thumbnail.
#ifndef LUMETTA_INDEX_DOWNLOAD_H
#define LUMETTA_INDEX_DOWNLOAD_H

#include "color_parameter.h"
#include "dib_image.h"
#include "photo_store.h"

#include <array>
#include <cstdint>
#include <memory>

inline constexpr int kThumbnailWidth = 64;
inline constexpr int kThumbnailHeight = 48;
inline constexpr std::uint32_t kThumbnailSamples = kThumbnailWidth * kThumbnailHeight;
inline constexpr std::uint32_t kIndexRecordBytes = 1 + kThumbnailSamples;
// The thumbnail's pixel block: three equal bytes (blue, green, red) per sample.
inline constexpr std::uint32_t kThumbnailPixelBytes = 3 * kThumbnailSamples;

// The thumbnails of one index block.
struct IndexThumbnails {
    // Whole records in the block.
    std::uint32_t listed = 0;
    // Thumbnails made: `listed`, but at most the store's 32.
    std::uint32_t count = 0;
    // Records 0 to count - 1: each 64 x 48 x 24 with its pixels.
    std::array<std::unique_ptr<CDibImage>, kPhotoStoreCapacity> thumbnails;
    // Records 0 to count - 1: the record's mode byte.
    std::array<std::uint8_t, kPhotoStoreCapacity> modes{};
};

// Makes the thumbnails of the `size` bytes at `block` (the caller's; a trailing part record is
// ignored) with the thumbnail targets of `params`. False, with no thumbnails, when memory runs
// out.
bool makeIndexThumbnails(const std::uint8_t* block, std::uint32_t size,
                         const ColorParameter& params, IndexThumbnails& index);

#endif
