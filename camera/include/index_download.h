// The index block: one 3073-byte record per camera photo, the mode byte followed by a 64 x 48
// grey picture (64 samples a row, 48 rows), with nothing between the records. The index
// download (CameraCommands::LoadIndexImages) turns each into a 64 x 48 x 24 thumbnail.
#ifndef LUMETTA_INDEX_DOWNLOAD_H
#define LUMETTA_INDEX_DOWNLOAD_H

#include <cstdint>

inline constexpr int kThumbnailWidth = 64;
inline constexpr int kThumbnailHeight = 48;
inline constexpr std::uint32_t kThumbnailSamples = kThumbnailWidth * kThumbnailHeight;
inline constexpr std::uint32_t kIndexRecordBytes = 1 + kThumbnailSamples;
// The thumbnail's pixel block: three equal bytes (blue, green, red) per sample.
inline constexpr std::uint32_t kThumbnailPixelBytes = 3 * kThumbnailSamples;

#endif
