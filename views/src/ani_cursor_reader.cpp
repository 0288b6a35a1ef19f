// The animated pointer reader: the RIFF "ACON" form, its header, rates, sequence and pointer
// pictures.
#include "ani_cursor_reader.h"

#include "riff_reader.h"
#include "views_private.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <algorithm>

namespace {

constexpr FourCC kAconForm = fourCC("ACON");
constexpr FourCC kAnihId = fourCC("anih");
constexpr FourCC kRateId = fourCC("rate");
// Chunk ids are four characters, so the shorter name is padded with a space; fourCC accepts
// nothing but a four-character literal.
constexpr FourCC kSeqId = fourCC("seq ");
constexpr FourCC kFramList = fourCC("fram");
constexpr FourCC kIconId = fourCC("icon");

// The flags at offset 32 are the last header field read and end at byte 36, so this minimum covers
// each header read in readAniCursor.
constexpr std::size_t kAnihBytes = 36;
constexpr std::uint32_t kAfIcon = 1; // frames are pointer (icon or cursor) pictures
constexpr std::size_t kIconDirBytes = 6;
constexpr std::size_t kIconEntryBytes = 16;
constexpr int kMaxPointerSide = 256;
constexpr std::uint16_t kIconType = 1;
constexpr std::uint16_t kCursorType = 2;
// Rates are in 1/60 s; an hour is far beyond any sensible frame and keeps the arithmetic small.
constexpr std::int64_t kMaxJiffies = 60 * 60 * 60;

// Returns false so that a bool reader can fail in one statement; readAniCursor ignores the result
// and returns nullopt itself. A null reason means the caller wants no text.
bool fail(QString* reason, const char* text) {
    if (reason != nullptr) {
        *reason = QString::fromLatin1(text);
    }
    return false;
}

bool isPng(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= sizeof kSignature &&
           std::equal(kSignature, kSignature + 8, bytes.data());
}

bool readPngPicture(std::span<const std::uint8_t> bytes, QImage& image) {
    // fromRawData copies nothing: the array points into the caller's block, which must stay alive
    // until the decoding below is done.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // The size is checked before decoding, so that a small file cannot unpack into a huge one.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxPointerSide || size.height() > kMaxPointerSide) {
        return false;
    }
    QImage read = reader.read();
    if (read.isNull()) {
        return false;
    }
    image = read.convertToFormat(QImage::Format_ARGB32);
    return true;
}

// A 1-bit AND mask: a set bit makes the pixel transparent.
void applyAndMask(QImage& image, std::span<const std::uint8_t> mask, bool bottomUp) {
    const auto rowBytes = static_cast<std::size_t>(bitmap_format::rowBytes(image.width(), 1));
    for (int y = 0; y < image.height(); ++y) {
        const int sourceRow = bottomUp ? image.height() - 1 - y : y;
        // There is no bounds check here, so the mask must hold rowBytes for each image row.
        // readBitmapPicture calls this only after checking that the full mask is present.
        const std::uint8_t* row = mask.data() + static_cast<std::size_t>(sourceRow) * rowBytes;
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The leftmost pixel is the highest bit of its byte: x = 10 reads byte 1, shifted
            // right by 5.
            const bool transparent = ((row[x / 8] >> (7 - x % 8)) & 1U) != 0;
            // Alpha is forced to 255 on kept pixels because a 32-bit picture whose alpha is zero
            // throughout also comes this way and would otherwise stay invisible.
            pixels[x] = transparent ? qRgba(0, 0, 0, 0) : (pixels[x] | 0xFF000000U);
        }
    }
}

// One pixel with non-zero alpha is enough. Alpha that is zero everywhere counts as unused, since
// taking it literally would give an empty pointer.
bool hasAlpha(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(pixels[x]) != 0) {
                return true;
            }
        }
    }
    return false;
}

// A bitmap pointer picture: an info header whose height counts the colour rows and the mask
// rows together, the colour table, the colour rows, then the 1-bit mask rows.
bool readBitmapPicture(std::span<const std::uint8_t> bytes, QImage& image) {
    bitmap_format::InfoHeader header;
    // The height is halved below, so it must be positive and even: a 32 x 32 pointer has a header
    // height of 64.
    if (!readDibHeader(bytes, header) || header.height <= 0 || header.height % 2 != 0) {
        return false;
    }
    const int rows = header.height / 2;
    if (header.width > kMaxPointerSide || rows > kMaxPointerSide) {
        return false;
    }
    const std::size_t paletteBytes =
        bitmap_format::paletteEntries(header) * bitmap_format::kPaletteEntryBytes;
    // subspan requires its range to lie inside the block, so the colour table is checked before it
    // is cut out.
    if (paletteBytes > bytes.size() - header.headerBytes) {
        return false;
    }
    const auto palette = bytes.subspan(header.headerBytes, paletteBytes);
    const auto pixels = bytes.subspan(header.headerBytes + paletteBytes);
    const auto colourBytes =
        static_cast<std::size_t>(bitmap_format::rowBytes(header.width, header.bitCount) * rows);
    const auto maskBytes =
        static_cast<std::size_t>(bitmap_format::rowBytes(header.width, 1) * rows);
    QImage decoded = decodeDibPixels(header, rows, palette, pixels, true);
    if (decoded.isNull()) {
        return false;
    }
    // For 32 x 32 at 4 bits, 512 colour bytes and 128 mask bytes make 640; with fewer, the mask
    // counts as absent.
    const bool maskPresent = pixels.size() >= colourBytes + maskBytes;
    if (header.bitCount == 32 && hasAlpha(decoded)) {
        // The alpha channel carries the shape; the mask, when present, only repeats it.
    } else if (maskPresent) {
        applyAndMask(decoded, pixels.subspan(colourBytes, maskBytes), true);
    } else {
        // With neither alpha nor a complete mask the shape is unknown, so the picture is refused.
        return false;
    }
    image = decoded;
    return true;
}

// One "icon" chunk: a whole icon or cursor file, of which the first picture is used.
bool readPointerPicture(std::span<const std::uint8_t> bytes, AniFrame& frame, QString* reason) {
    // The directory and its first entry take 22 bytes, which covers all the fixed offsets read
    // below.
    if (bytes.size() < kIconDirBytes + kIconEntryBytes) {
        return fail(reason, "pointer picture cut short");
    }
    const std::uint16_t type = readLe16(bytes, 2);
    if (readLe16(bytes, 0) != 0 || (type != kIconType && type != kCursorType) ||
        readLe16(bytes, 4) == 0) {
        return fail(reason, "pointer picture is not an icon or a cursor");
    }
    const std::size_t entry = kIconDirBytes;
    QPoint hotspot(0, 0);
    // Only a cursor's entry holds a hotspot in these two fields; in an icon they mean something
    // else, so its hotspot stays at the top-left corner.
    if (type == kCursorType) {
        hotspot = QPoint(readLe16(bytes, entry + 4), readLe16(bytes, entry + 6));
    }
    const std::uint32_t size = readLe32(bytes, entry + 8);
    const std::uint32_t offset = readLe32(bytes, entry + 12);
    // The offset is tested first so that the unsigned subtraction cannot wrap. In a 100-byte chunk
    // with offset 22, size 78 passes and 79 fails.
    if (offset > bytes.size() || size > bytes.size() - offset) {
        return fail(reason, "pointer picture runs past its chunk");
    }
    const auto picture = bytes.subspan(offset, size);
    QImage image;
    const bool read =
        isPng(picture) ? readPngPicture(picture, image) : readBitmapPicture(picture, image);
    if (!read) {
        return fail(reason, "pointer picture is damaged");
    }
    // A tip outside the picture would put the pointer's active pixel nowhere.
    hotspot.setX(std::clamp(hotspot.x(), 0, image.width() - 1));
    // Both picture readers refuse a null image, so each side is at least 1 and the clamp ranges
    // are valid.
    hotspot.setY(std::clamp(hotspot.y(), 0, image.height() - 1));
    frame.image = image;
    frame.hotspot = hotspot;
    return true;
}

// A rate of 0 is raised to 1 and gives 16 ms, so no step lasts zero time; 10 gives 166 ms. The
// upper bound gives 3,600,000 ms, which fits an int.
int jiffiesToMs(std::uint32_t jiffies) {
    const std::int64_t bounded = std::clamp<std::int64_t>(jiffies, 1, kMaxJiffies);
    return static_cast<int>(bounded * 1000 / 60);
}

} // namespace

// Gathers the chunks first and interprets them afterwards, so their order in the file does not
// matter. The pictures are decoded next, and the steps are built last because they refer to frames
// by index. Any failure gives nullopt, never a partly filled cursor.
std::optional<AniCursorData> readAniCursor(std::span<const std::uint8_t> bytes, QString* reason) {
    RiffChunk form;
    if (!openRiffForm(bytes, kAconForm, form)) {
        fail(reason, "not an animated pointer");
        return std::nullopt;
    }
    std::optional<RiffChunk> anih;
    std::optional<RiffChunk> rate;
    std::optional<RiffChunk> sequence;
    std::optional<RiffChunk> frameList;
    RiffReader reader(form.body);
    RiffChunk chunk;
    // The first chunk of each kind wins; later duplicates and unknown chunks are skipped.
    while (reader.next(chunk)) {
        if (chunk.id == kAnihId && !anih) {
            anih = chunk;
        } else if (chunk.id == kRateId && !rate) {
            rate = chunk;
        } else if (chunk.id == kSeqId && !sequence) {
            sequence = chunk;
        } else if (chunk.id == kListId && chunk.listType == kFramList && !frameList) {
            frameList = chunk;
        }
    }
    // next() returns false both at the end and on damage, so the loop's end alone does not prove
    // that the form was read whole.
    if (reader.damaged()) {
        fail(reason, "animated pointer is damaged");
        return std::nullopt;
    }
    if (!anih || anih->body.size() < kAnihBytes || !frameList) {
        fail(reason, "animated pointer lacks its header or its frames");
        return std::nullopt;
    }
    const std::uint32_t frameCount = readLe32(anih->body, 4);
    std::uint32_t stepCount = readLe32(anih->body, 8);
    const std::uint32_t displayRate = readLe32(anih->body, 28);
    const std::uint32_t flags = readLe32(anih->body, 32);
    if ((flags & kAfIcon) == 0) {
        fail(reason, "animated pointer frames are not pointer pictures");
        return std::nullopt;
    }
    if (frameCount == 0) {
        fail(reason, "animated pointer has no frames");
        return std::nullopt;
    }
    // A step count of zero is taken as one step per frame.
    if (stepCount == 0) {
        stepCount = frameCount;
    }

    AniCursorData cursor;
    RiffReader frames(frameList->body);
    // Pictures beyond frameCount are ignored. A damaged list also ends the loop, and if frames are
    // still missing the check below reports it.
    while (cursor.frames.size() < frameCount && frames.next(chunk)) {
        if (chunk.id != kIconId) {
            continue;
        }
        AniFrame frame;
        if (!readPointerPicture(chunk.body, frame, reason)) {
            return std::nullopt;
        }
        cursor.frames.push_back(frame);
    }
    if (cursor.frames.size() < frameCount) {
        fail(reason, "animated pointer has fewer frames than its header says");
        return std::nullopt;
    }

    const std::size_t steps = stepCount;
    if (sequence && sequence->body.size() / 4 < steps) {
        fail(reason, "animated pointer sequence is cut short");
        return std::nullopt;
    }
    // Without a sequence, step i shows frame i, so there cannot be more steps than frames; fewer
    // are accepted and leave the last frames unused.
    if (!sequence && steps > frameCount) {
        fail(reason, "animated pointer has more steps than frames");
        return std::nullopt;
    }
    if (rate && rate->body.size() / 4 < steps) {
        fail(reason, "animated pointer rates are cut short");
        return std::nullopt;
    }
    // By now the step count is bounded by the sequence's size or by the frames actually decoded,
    // so a huge count in the header cannot cause a huge reservation.
    cursor.steps.reserve(steps);
    for (std::size_t i = 0; i < steps; ++i) {
        AniStep step;
        // With three frames, the sequence 0, 1, 2, 1 plays four steps and shows frame 1 twice.
        const std::uint32_t frame = sequence ? readLe32(sequence->body, 4 * i) : i;
        if (frame >= frameCount) {
            fail(reason, "animated pointer sequence names a missing frame");
            return std::nullopt;
        }
        step.frame = static_cast<int>(frame);
        // Rates belong to steps, not frames, so a repeated frame can last a different time on each
        // showing. Without a rate chunk, the header's single rate serves each step.
        step.durationMs = jiffiesToMs(rate ? readLe32(rate->body, 4 * i) : displayRate);
        cursor.steps.push_back(step);
    }
    return cursor;
}
