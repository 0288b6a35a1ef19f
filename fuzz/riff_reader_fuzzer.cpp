// Feeds arbitrary bytes to both readers built on the RIFF chunk reader: readAniCursor (animated
// pointers) and readAviClip (the animation clip). Whatever the bytes, neither may crash, read
// outside the block or leak; when one accepts the bytes, what it returns must be whole: a
// pointer has frames, steps that name them, pictures of at most 256 x 256 with the tip inside,
// and positive durations; a clip has frames, every one of its frame size, and an interval that
// is not negative.
#include "ani_cursor_reader.h"
#include "avi_clip_reader.h"

#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

void require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

void dropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

void checkPointer(std::span<const std::uint8_t> bytes) {
    QString reason;
    const std::optional<AniCursorData> pointer = readAniCursor(bytes, &reason);
    if (!pointer) {
        require(!reason.isEmpty());
        return;
    }
    require(!pointer->frames.empty());
    require(!pointer->steps.empty());
    for (const AniFrame& frame : pointer->frames) {
        require(!frame.image.isNull());
        require(frame.image.width() <= 256 && frame.image.height() <= 256);
        require(frame.image.rect().contains(frame.hotspot));
    }
    for (const AniStep& step : pointer->steps) {
        require(step.frame >= 0 && static_cast<std::size_t>(step.frame) < pointer->frames.size());
        require(step.durationMs > 0);
    }
}

void checkClip(std::span<const std::uint8_t> bytes) {
    QString reason;
    const std::optional<AviClipData> clip = readAviClip(bytes, &reason);
    if (!clip) {
        require(!reason.isEmpty());
        return;
    }
    require(!clip->frameSize.isEmpty());
    require(clip->frameIntervalMs >= 0);
    require(!clip->frames.empty());
    for (const QImage& frame : clip->frames) {
        require(!frame.isNull());
        require(frame.size() == clip->frameSize);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler(dropMessage);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    checkPointer(bytes);
    checkClip(bytes);
    return 0;
}
