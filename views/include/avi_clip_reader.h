// The animation clip (.avi): a RIFF "AVI " form whose first video stream holds uncompressed
// device-independent bitmap frames. readAviClip parses one from its bytes.
#ifndef LUMETTA_AVI_CLIP_READER_H
#define LUMETTA_AVI_CLIP_READER_H

#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct AviClipData {
    QSize frameSize;
    int frameIntervalMs = 0;    // time each frame shows while playing
    std::vector<QImage> frames; // ARGB32, top row first, every one of frameSize; never empty
};

// Parses a clip held in bytes (the caller's block, not kept). Accepts uncompressed 1, 4, 8, 24
// and 32-bit frames ("##db" or "##dc" chunks of the first video stream, inside "movi" or its
// "rec " lists); a frame chunk of size 0 repeats the frame before it. Returns nothing when the
// block is not such a clip or any frame is cut short; reason, when given, then says why.
std::optional<AviClipData> readAviClip(std::span<const std::uint8_t> bytes,
                                       QString* reason = nullptr);

#endif
