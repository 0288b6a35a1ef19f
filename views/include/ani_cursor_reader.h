// Animated pointers (.ani files): a RIFF "ACON" form with an "anih" header, optional "rate" and
// "seq " chunks and a "fram" list of pointer pictures. readAniCursor parses one from its bytes.
#ifndef LUMETTA_ANI_CURSOR_READER_H
#define LUMETTA_ANI_CURSOR_READER_H

#include <QImage>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// One pointer picture and the pixel of it that is the pointer's tip.
struct AniFrame {
    QImage image; // ARGB32, at most 256 x 256
    QPoint hotspot;
};

// One step of the animation: which frame shows, and for how long.
struct AniStep {
    int frame = 0;
    int durationMs = 0;
};

struct AniCursorData {
    std::vector<AniFrame> frames;
    std::vector<AniStep> steps; // never empty in a parsed pointer; every frame index is valid
};

// Parses an animated pointer held in bytes (the caller's block, not kept). Returns nothing when
// the block is not a well-formed animated pointer; reason, when given, then says why. Rates are
// converted from the file's 1/60 s units to milliseconds, each at least one unit long.
std::optional<AniCursorData> readAniCursor(std::span<const std::uint8_t> bytes,
                                           QString* reason = nullptr);

#endif
