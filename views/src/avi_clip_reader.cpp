// The animation clip reader: the RIFF "AVI " form, its first video stream and its bitmap frames.
#include "avi_clip_reader.h"

#include "riff_reader.h"
#include "views_private.h"

#include <algorithm>

namespace {

constexpr FourCC kAviForm = fourCC("AVI ");
constexpr FourCC kHeaderList = fourCC("hdrl");
constexpr FourCC kStreamList = fourCC("strl");
constexpr FourCC kMovieList = fourCC("movi");
constexpr FourCC kRecordList = fourCC("rec ");
constexpr FourCC kMainHeaderId = fourCC("avih");
constexpr FourCC kStreamHeaderId = fourCC("strh");
constexpr FourCC kStreamFormatId = fourCC("strf");
constexpr FourCC kVideoStream = fourCC("vids");

constexpr std::size_t kMainHeaderBytes = 56;
constexpr std::size_t kStreamHeaderBytes = 56;
constexpr int kDefaultIntervalMs = 100;
constexpr int kMinIntervalMs = 10;
constexpr int kMaxIntervalMs = 10000;
// Record lists are followed four levels down; any nested deeper are skipped without an error,
// which bounds the recursion in readFrames().
constexpr int kMaxListDepth = 4;

void setReason(QString* reason, const char* text) {
    if (reason != nullptr) {
        *reason = QString::fromLatin1(text);
    }
}

// The chunk id of stream n's frames: two decimal digits, then "db" (uncompressed) or "dc".
bool isFrameChunk(FourCC id, int stream) {
    // The first character sits in the lowest byte, so for stream 1 the digits "01" give 0x30 |
    // 0x31 << 8 = 0x3130, compared with the lower half of the id.
    const auto digits =
        static_cast<FourCC>('0' + stream / 10) | static_cast<FourCC>('0' + stream % 10) << 8;
    const FourCC kind = id >> 16;
    return (id & 0xFFFFU) == digits && (kind == ('d' | 'b' << 8) || kind == ('d' | 'c' << 8));
}

// What the header list tells about the chosen stream. The palette is a view into the file's bytes,
// not a copy, so those bytes must outlive it.
struct VideoStream {
    int number = -1;
    bitmap_format::InfoHeader header;
    std::span<const std::uint8_t> palette;
    int intervalMs = 0;
};

// Milliseconds per frame, from scale / rate seconds if both are set, otherwise from the main
// header's microseconds. Scale 1 and rate 15 give 66 ms. A result that truncates to 0, such as
// scale 1 and rate 2000, takes the 100 ms default and not the 10 ms minimum; other results are
// held between 10 and 10000.
int intervalFrom(std::uint32_t scale, std::uint32_t rate, std::uint32_t microSecondsPerFrame) {
    std::int64_t ms = 0;
    if (scale != 0 && rate != 0) {
        // Widened to 64 bits before multiplying, since a scale above about 4.29 million times 1000
        // would overflow 32 bits.
        ms = static_cast<std::int64_t>(scale) * 1000 / rate;
    } else {
        ms = microSecondsPerFrame / 1000;
    }
    if (ms <= 0) {
        return kDefaultIntervalMs;
    }
    return static_cast<int>(std::clamp<std::int64_t>(ms, kMinIntervalMs, kMaxIntervalMs));
}

// Finds the first video stream in the header list and reads its frame format.
bool readVideoStream(std::span<const std::uint8_t> headerList, VideoStream& stream,
                     QString* reason) {
    RiffReader reader(headerList);
    RiffChunk chunk;
    std::uint32_t microSecondsPerFrame = 0;
    int streamNumber = 0;
    while (reader.next(chunk)) {
        if (chunk.id == kMainHeaderId) {
            if (chunk.body.size() < kMainHeaderBytes) {
                setReason(reason, "clip header cut short");
                return false;
            }
            // Used only when the stream header lacks a usable rate, and only if this chunk comes
            // before the stream's list; otherwise the value is still 0 and the default interval
            // applies.
            microSecondsPerFrame = readLe32(chunk.body, 0);
            continue;
        }
        if (chunk.id != kListId || chunk.listType != kStreamList) {
            continue;
        }
        RiffChunk streamHeader;
        RiffChunk streamFormat;
        // This applies to every stream up to the first video one, so a damaged sound stream ahead
        // of it fails the clip too.
        if (!findChunk(chunk.body, kStreamHeaderId, 0, streamHeader) ||
            streamHeader.body.size() < kStreamHeaderBytes) {
            setReason(reason, "clip stream header missing or cut short");
            return false;
        }
        if (readLe32(streamHeader.body, 0) != kVideoStream) {
            // Other streams are counted as well, because frame chunks carry the stream's position
            // among all streams: video after one sound stream is number 1, and its chunks begin
            // with "01".
            ++streamNumber;
            continue;
        }
        if (!findChunk(chunk.body, kStreamFormatId, 0, streamFormat) ||
            !readDibHeader(streamFormat.body, stream.header)) {
            setReason(reason, "clip frame format missing or damaged");
            return false;
        }
        const std::size_t paletteBytes =
            bitmap_format::paletteEntries(stream.header) * bitmap_format::kPaletteEntryBytes;
        // The colour table must fit in what the format chunk holds after its header; otherwise the
        // subspan below would reach past the chunk.
        if (paletteBytes > streamFormat.body.size() - stream.header.headerBytes) {
            setReason(reason, "clip colour table cut short");
            return false;
        }
        stream.palette = streamFormat.body.subspan(stream.header.headerBytes, paletteBytes);
        stream.number = streamNumber;
        stream.intervalMs = intervalFrom(readLe32(streamHeader.body, 20),
                                         readLe32(streamHeader.body, 24), microSecondsPerFrame);
        return true;
    }
    // The loop also ends on damaged data, so the reader is asked which of the two reasons applies.
    setReason(reason, reader.damaged() ? "clip header list is damaged" : "clip has no video");
    return false;
}

// Appends the stream's frames to the clip in file order, calling itself for record lists, which
// group chunks inside the movie list. On failure the clip may already hold earlier frames, so the
// caller must discard it.
bool readFrames(std::span<const std::uint8_t> list, const VideoStream& stream, int depth,
                AviClipData& clip, QString* reason) {
    RiffReader reader(list);
    RiffChunk chunk;
    // The header's height may be negative, so rows are counted from its absolute value: -240 gives
    // 240 rows.
    const int rows = static_cast<int>(std::abs(static_cast<std::int64_t>(stream.header.height)));
    while (reader.next(chunk)) {
        if (chunk.id == kListId && chunk.listType == kRecordList && depth < kMaxListDepth) {
            if (!readFrames(chunk.body, stream, depth + 1, clip, reason)) {
                return false;
            }
            continue;
        }
        if (!isFrameChunk(chunk.id, stream.number)) {
            continue;
        }
        // An empty chunk repeats the picture before it and still takes its place in the sequence,
        // which keeps later frames on time. The very first frame has nothing to repeat, so the
        // clip is refused. QImage shares its pixels, so the repeat costs little memory.
        if (chunk.body.empty()) {
            if (clip.frames.empty()) {
                setReason(reason, "clip starts with an empty frame");
                return false;
            }
            clip.frames.push_back(clip.frames.back());
            continue;
        }
        QImage frame = decodeDibPixels(stream.header, rows, stream.palette, chunk.body, false);
        if (frame.isNull()) {
            setReason(reason, "clip frame cut short or of an unsupported kind");
            return false;
        }
        clip.frames.push_back(std::move(frame));
    }
    // Damage after good frames still rejects the whole clip; no shortened clip is returned.
    if (reader.damaged()) {
        setReason(reason, "clip frames are damaged");
        return false;
    }
    return true;
}

} // namespace

// Returns a clip only if every stage succeeds, so a returned clip has at least one frame. The
// reason is optional and is written only on failure.
std::optional<AviClipData> readAviClip(std::span<const std::uint8_t> bytes, QString* reason) {
    RiffChunk form;
    if (!openRiffForm(bytes, kAviForm, form)) {
        setReason(reason, "not a clip");
        return std::nullopt;
    }
    RiffChunk headerList;
    RiffChunk movieList;
    if (!findChunk(form.body, kListId, kHeaderList, headerList) ||
        !findChunk(form.body, kListId, kMovieList, movieList)) {
        setReason(reason, "clip lacks its header or its frames");
        return std::nullopt;
    }
    // The stream must be read before the frames: its number picks their chunks, and its header and
    // palette are needed to decode them.
    VideoStream stream;
    if (!readVideoStream(headerList.body, stream, reason)) {
        return std::nullopt;
    }
    AviClipData clip;
    clip.frameSize =
        QSize(stream.header.width,
              static_cast<int>(std::abs(static_cast<std::int64_t>(stream.header.height))));
    clip.frameIntervalMs = stream.intervalMs;
    if (!readFrames(movieList.body, stream, 0, clip, reason)) {
        return std::nullopt;
    }
    if (clip.frames.empty()) {
        setReason(reason, "clip has no frames");
        return std::nullopt;
    }
    return clip;
}
