// Hand-built RIFF blocks for the reader tests: chunks, lists, cursor pictures, animated
// pointers and clips, each small enough to show one fault.
#ifndef LUMETTA_TESTS_RIFF_FIXTURES_H
#define LUMETTA_TESTS_RIFF_FIXTURES_H

#include "file_fixtures.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <cstdint>
#include <span>

namespace fixtures {

// Keeps the low 16 bits, least significant byte first, so 0x1234 becomes 34 12. Higher bits are
// dropped without notice.
inline QByteArray le16(std::uint32_t value) {
    QByteArray bytes;
    bytes.append(static_cast<char>(value & 0xFF));
    bytes.append(static_cast<char>((value >> 8) & 0xFF));
    return bytes;
}

// The low half goes first, so 0x12345678 becomes 78 56 34 12. Signed values arrive cast to
// unsigned, which writes a negative number in two's complement.
inline QByteArray le32(std::uint32_t value) {
    return le16(value & 0xFFFF) + le16(value >> 16);
}

// A chunk with its true size, padded to an even length.
inline QByteArray chunk(const char* id, const QByteArray& data) {
    // `id` must have at least four characters, as exactly four are read. The size field leaves out
    // the pad byte: "abc" is stored with size 3 but takes 8 + 3 + 1 = 12 bytes.
    QByteArray bytes = QByteArray(id, 4) + le32(static_cast<std::uint32_t>(data.size())) + data;
    if (data.size() % 2 != 0) {
        bytes.append('\0');
    }
    return bytes;
}

// A chunk whose size field says `claimed` whatever data follows.
inline QByteArray lyingChunk(const char* id, std::uint32_t claimed, const QByteArray& data) {
    // No pad byte is added, so odd data leaves an odd block.
    return QByteArray(id, 4) + le32(claimed) + data;
}

// The type counts as data: two "icon" children of 2 bytes each take 10 bytes apiece, so the size
// field says 4 + 20 = 24. `kind` is "LIST" or, for a whole file, "RIFF".
inline QByteArray list(const char* kind, const char* type, const QByteArray& children) {
    return chunk(kind, QByteArray(type, 4) + children);
}

// The span only borrows the bytes. A temporary may be passed straight into a call, but a reader
// that is kept needs a named array that outlives it.
inline std::span<const std::uint8_t> bytesOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

// LUMETTA_ARTWORK_ROOT must be a string literal, because it is joined to "/Data/" at compile time.
inline QString artworkPath(const QString& relative) {
    return QStringLiteral(LUMETTA_ARTWORK_ROOT "/Data/") + relative;
}

using test_support::readFile;
using test_support::writeFile;

// A 40-byte info header.
inline QByteArray infoHeader(std::int32_t width, std::int32_t height, int bitCount,
                             std::uint32_t compression = 0, std::uint32_t colorsUsed = 0) {
    // The 1 is the plane count. The image size and both resolutions stay 0, and a negative height,
    // meaning top row first, goes through the cast unchanged.
    return le32(40) + le32(static_cast<std::uint32_t>(width)) +
           le32(static_cast<std::uint32_t>(height)) + le16(1) +
           le16(static_cast<std::uint32_t>(bitCount)) + le32(compression) + le32(0) + le32(0) +
           le32(0) + le32(colorsUsed) + le32(0);
}

// A cursor file (type 2) or icon file (type 1) holding one picture.
inline QByteArray cursorFile(const QByteArray& picture, int hotX, int hotY, int type = 2,
                             int width = 0, int height = 0) {
    // A 6-byte header and one 16-byte directory entry come before the picture, hence the offset 22
    // written below.
    QByteArray file = le16(0) + le16(static_cast<std::uint32_t>(type)) + le16(1);
    // Each side has a single byte, so 256 is stored as 0, which the format reads as 256. The
    // default 0 is written whatever size the picture has.
    file.append(static_cast<char>(width));
    file.append(static_cast<char>(height));
    file.append('\0');
    file.append('\0');
    // These two fields are the hot spot in a cursor; in an icon the same place holds the planes
    // and the bit count.
    file.append(le16(static_cast<std::uint32_t>(hotX)) + le16(static_cast<std::uint32_t>(hotY)));
    file.append(le32(static_cast<std::uint32_t>(picture.size())) + le32(22));
    return file + picture;
}

// An 8-bit cursor picture of side x side pixels: colour index i is palette entry i (blue,
// green, red from `palette`), the mask makes the pixels in `transparentRows` (from the top)
// transparent.
inline QByteArray indexedPicture(int side, const QByteArray& palette, std::uint8_t index,
                                 int transparentRows) {
    // The header's height covers the colour rows and the mask rows together, so a side of 32 is
    // written as 64.
    QByteArray picture = infoHeader(side, 2 * side, 8, 0, 0);
    QByteArray table = palette;
    // With colours used left at 0, an 8-bit picture has a full table of 256 four-byte entries. A
    // shorter palette is filled with zeros, or the pixels would start too early.
    table.resize(256 * 4, '\0');
    picture.append(table);
    // Rows are padded to four bytes: a side of 5 gives 8.
    const int rowBytes = (side + 3) / 4 * 4;
    for (int y = 0; y < side; ++y) {
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < side; ++x) {
            row[x] = static_cast<char>(index);
        }
        picture.append(row);
    }
    // The mask has one bit per pixel, padded to 32 bits: a side of 32 gives 4 bytes, 33 gives 8.
    const int maskRowBytes = (side + 31) / 32 * 4;
    // Mask rows are stored bottom row first, like the colour rows.
    for (int y = side - 1; y >= 0; --y) {
        // A set mask bit means transparent. With side 4 and `transparentRows` 2, rows 3 and 2 are
        // written as zeros, then rows 1 and 0 as 0xFF.
        picture.append(QByteArray(maskRowBytes, y < transparentRows ? '\xFF' : '\0'));
    }
    return picture;
}

// `frames` and `steps` are written as given and not counted from the lists, so a test can make the
// header disagree with its contents. Rates are in sixtieths of a second, so 6 shows a frame for a
// tenth of a second; flag 1 says the frames are icon or cursor files.
struct AniParts {
    std::uint32_t frames = 0;
    std::uint32_t steps = 0;
    std::uint32_t displayRate = 6;
    std::uint32_t flags = 1;
    QList<QByteArray> icons;
    QList<std::uint32_t> sequence; // empty: no "seq " chunk
    QList<std::uint32_t> rates;    // empty: no "rate" chunk
};

inline QByteArray aniFile(const AniParts& parts) {
    // Nine 32-bit fields make the 36 bytes that the first one states.
    QByteArray header = le32(36) + le32(parts.frames) + le32(parts.steps) + le32(0) + le32(0) +
                        le32(0) + le32(0) + le32(parts.displayRate) + le32(parts.flags);
    QByteArray body = chunk("anih", header);
    if (!parts.rates.isEmpty()) {
        QByteArray rates;
        for (const std::uint32_t rate : parts.rates) {
            rates.append(le32(rate));
        }
        body.append(chunk("rate", rates));
    }
    if (!parts.sequence.isEmpty()) {
        QByteArray sequence;
        for (const std::uint32_t step : parts.sequence) {
            sequence.append(le32(step));
        }
        body.append(chunk("seq ", sequence));
    }
    QByteArray frames;
    for (const QByteArray& icon : parts.icons) {
        frames.append(chunk("icon", icon));
    }
    // Written even without icons; the list then holds just its type.
    body.append(list("LIST", "fram", frames));
    return list("RIFF", "ACON", body);
}

// `rate` / `scale` is the frames per second, so the defaults give 20. `palette` must already be in
// four-byte entries, and `frameId` must point to at least four characters that outlive this
// struct.
struct AviParts {
    std::int32_t width = 4;
    std::int32_t height = 2;
    int bitCount = 24;
    std::uint32_t compression = 0;
    std::uint32_t scale = 1;
    std::uint32_t rate = 20;
    QByteArray palette;
    QList<QByteArray> frames; // each a raw pixel block
    const char* frameId = "00db";
};

inline QByteArray aviFile(const AviParts& parts) {
    // 50000 microseconds per frame matches the default 20 frames per second, but it is fixed and
    // does not follow `rate` or `scale`. Ten fields and 16 reserved bytes make 56.
    QByteArray mainHeader = le32(50000) + le32(0) + le32(0) + le32(0) +
                            le32(static_cast<std::uint32_t>(parts.frames.size())) + le32(0) +
                            le32(1) + le32(0) + le32(static_cast<std::uint32_t>(parts.width)) +
                            le32(static_cast<std::uint32_t>(parts.height)) + QByteArray(16, '\0');
    // Also 56 bytes; the last eight are the frame rectangle, left at zero.
    QByteArray streamHeader = QByteArray("vidsDIB ", 8) + le32(0) + le16(0) + le16(0) + le32(0) +
                              le32(parts.scale) + le32(parts.rate) + le32(0) +
                              le32(static_cast<std::uint32_t>(parts.frames.size())) + le32(0) +
                              le32(0) + le32(0) + QByteArray(8, '\0');
    QByteArray format =
        infoHeader(parts.width, parts.height, parts.bitCount, parts.compression) + parts.palette;
    QByteArray headers = chunk("avih", mainHeader) +
                         list("LIST", "strl", chunk("strh", streamHeader) + chunk("strf", format));
    QByteArray movie;
    for (const QByteArray& frame : parts.frames) {
        movie.append(chunk(parts.frameId, frame));
    }
    // No index chunk follows "movi", so frames can be found only by walking that list.
    return list("RIFF", "AVI ", list("LIST", "hdrl", headers) + list("LIST", "movi", movie));
}

// A 24-bit frame of width x height pixels, bottom row first, every pixel (blue, green, red).
inline QByteArray solidFrame24(int width, int height, std::uint8_t blue, std::uint8_t green,
                               std::uint8_t red) {
    // Three bytes per pixel, padded to four: width 4 gives 12, width 5 gives 16 with one zero byte
    // at the end.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    QByteArray frame;
    for (int y = 0; y < height; ++y) {
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            row[3 * x] = static_cast<char>(blue);
            row[3 * x + 1] = static_cast<char>(green);
            row[3 * x + 2] = static_cast<char>(red);
        }
        frame.append(row);
    }
    return frame;
}

} // namespace fixtures

#endif
