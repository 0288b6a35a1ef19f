// The busy animation of the camera bar, Avi/WrenFly.avi: a wren beating its wings, eight
// 40 x 40 frames at 10 frames a second, so that it sits centred in the bar's 46 x 46 control.
// The clip is a RIFF "AVI " form with one video stream of uncompressed 24-bit bottom-up frames
// ("00db" chunks) and an index. The frames are drawn on the bar's colour so that they blend in.
// At each ratio n the twin Avi/WrenFly@<n>x.avi holds the same drawing on 40n x 40n pixels.
#include "artwork.h"
#include "artwork_manifest.h"

#include <QtMath>

namespace {

constexpr int kSide = 40;
constexpr int kFrames = 8;
constexpr int kFramesPerSecond = 10;
constexpr std::uint32_t kAvifHasIndex = 0x10;
constexpr std::uint32_t kAviifKeyframe = 0x10;

QImage flightFrame(int frame, int ratio) {
    QImage image(kSide * ratio, kSide * ratio, QImage::Format_RGB32);
    image.fill(kBarColour);
    QPainter painter(&image);
    painter.scale(ratio, ratio);
    const double phase = 2.0 * M_PI * frame / kFrames;
    // The body rises a little as the wing comes down.
    painter.translate(1, 3 - 2.0 * std::sin(phase + M_PI / 2));
    painter.scale(1.18, 1.18);
    drawWren(painter, std::sin(phase), true);
    painter.end();
    return image;
}

// The clip drawn at ratio: frames of kSide x ratio pixels each way.
QByteArray animationClip(int ratio) {
    const int side = kSide * ratio;
    const std::uint32_t frameBytes = (side * 3 + 3) / 4 * 4 * side;

    QByteArray mainHeader;
    appendLe32(mainHeader, 1000000 / kFramesPerSecond);
    appendLe32(mainHeader, frameBytes * kFramesPerSecond);
    appendLe32(mainHeader, 0);
    appendLe32(mainHeader, kAvifHasIndex);
    appendLe32(mainHeader, kFrames);
    appendLe32(mainHeader, 0);
    appendLe32(mainHeader, 1); // streams
    appendLe32(mainHeader, frameBytes);
    appendLe32(mainHeader, side);
    appendLe32(mainHeader, side);
    for (int i = 0; i < 4; ++i) {
        appendLe32(mainHeader, 0);
    }

    QByteArray streamHeader("vidsDIB ", 8);
    appendLe32(streamHeader, 0);                // flags
    appendLe16(streamHeader, 0);                // priority
    appendLe16(streamHeader, 0);                // language
    appendLe32(streamHeader, 0);                // initial frames
    appendLe32(streamHeader, 1);                // scale
    appendLe32(streamHeader, kFramesPerSecond); // rate: frames per scale seconds
    appendLe32(streamHeader, 0);                // start
    appendLe32(streamHeader, kFrames);
    appendLe32(streamHeader, frameBytes);
    appendLe32(streamHeader, 0xFFFFFFFFU); // default quality
    appendLe32(streamHeader, 0);           // sample size: varies
    appendLe16(streamHeader, 0);
    appendLe16(streamHeader, 0);
    appendLe16(streamHeader, side);
    appendLe16(streamHeader, side);

    const QByteArray streamFormat = encodeInfoHeader(side, side, 24, frameBytes);

    QByteArray movie;
    QByteArray index;
    for (int frame = 0; frame < kFrames; ++frame) {
        // Offsets in the index count from the "movi" type field.
        const auto offset = static_cast<std::uint32_t>(4 + movie.size());
        movie.append(riffChunk("00db", encodeDibPixels24(flightFrame(frame, ratio))));
        index.append("00db", 4);
        appendLe32(index, kAviifKeyframe);
        appendLe32(index, offset);
        appendLe32(index, frameBytes);
    }

    QByteArray headers = riffChunk("avih", mainHeader);
    headers.append(riffList("LIST", "strl",
                            riffChunk("strh", streamHeader) + riffChunk("strf", streamFormat)));
    QByteArray form = riffList("LIST", "hdrl", headers);
    form.append(riffList("LIST", "movi", movie));
    form.append(riffChunk("idx1", index));
    return riffList("RIFF", "AVI ", form);
}

} // namespace

bool writeAnimationClip(ArtworkWriter& writer) {
    bool ok = true;
    for (const int ratio : datafile::kDrawnRatios) {
        ok = writer.write(fileAtRatio(datafile::kBusyClip, ratio), animationClip(ratio)) && ok;
    }
    return ok;
}
