// The picture-file generator of the tests: BMP, PNG (through libpng, which writes every colour
// type, depth and interlace) and EXIF JPEG (through TurboJPEG, with an APP1 block of our own).
#include "picture_variants.h"

#include <png.h>
#include <turbojpeg.h>

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace picture_variants {

namespace {

// ---- Byte writing

void put16(QByteArray& out, unsigned v) {
    char b[2];
    // The cast keeps the low 16 bits, and the bytes go out low byte first: 0x0112 becomes 12 01.
    qToLittleEndian<std::uint16_t>(static_cast<std::uint16_t>(v), b);
    out.append(b, 2);
}
void put32(QByteArray& out, std::uint32_t v) {
    char b[4];
    qToLittleEndian<std::uint32_t>(v, b);
    out.append(b, 4);
}
// Overwrites four bytes that are already there and never grows the array, so the field must first
// have been appended as a placeholder. makeBmp fills in the profile's offset and size this way.
void set32(QByteArray& out, qsizetype at, std::uint32_t v) {
    qToLittleEndian<std::uint32_t>(v, out.data() + at);
}

// ---- The pictures

struct Rgb {
    // Plain ints leave room for sums and shifts before a value is cut down to a byte.
    int r, g, b;
};

// A colourful picture with smooth parts and edges, (x, y) from the top.
Rgb colourAt(int x, int y, int width, int height) {
    // The max with 1 avoids a division by zero when the picture is one pixel wide or high. The
    // remainder wraps bright values into hard edges: at the right end of row 1, 255 + 13 gives 12.
    return Rgb{(x * 255 / std::max(1, width - 1) + 13 * (y % 3)) % 256,
               (y * 255 / std::max(1, height - 1) + 29 * (x % 5)) % 256, (x * 7 + y * 11) % 256};
}

// Palette entry i of n: distinct colours.
Rgb paletteColour(int i) {
    // Since 37 is odd, red alone differs for all 256 entries. Blue turns negative from entry 99 on
    // (255 - 1287 + 1024 = -8); the callers cast it to a byte, which makes it 248.
    return Rgb{(i * 37 + 11) % 256, (i * 91 + 7) % 256, (255 - i * 13 + 256 * 4) % 256};
}

// The palette index at (x, y) from the top: runs of equal indices (for the run-length codings)
// with a stretch of changing ones in the middle of every row (for their absolute mode).
int indexAt(int x, int y, int width, int entries) {
    // Seven pixels from the middle on step by 3, so neighbours differ: with width 64, 16 entries
    // and y = 0 they are 0, 3, 6, 9, 12, 15, 2. Elsewhere the index holds for five pixels.
    if (x >= width / 2 && x < width / 2 + 7) {
        return (x * 3 + y) % entries;
    }
    return (x / 5 + y) % entries;
}

int headerBytes(BmpHeader header) {
    switch (header) {
    case BmpHeader::Core12:
        return 12;
    case BmpHeader::Info40:
        return 40;
    case BmpHeader::V2_52:
        return 52;
    case BmpHeader::V3_56:
        return 56;
    case BmpHeader::V4_108:
        return 108;
    case BmpHeader::V5_124:
    // The profile variant has the same header length; it differs in the colour space field, the
    // profile offset and size, and the data after the pixels.
    case BmpHeader::V5Profile:
        return 124;
    }
    return 40;
}

// A mask of zero means that the channel is absent; packMasked then writes no bits for it.
struct Masks {
    std::uint32_t r = 0, g = 0, b = 0, a = 0;
};

Masks masksOf(const BmpVariant& v) {
    if (v.bits == 16) {
        return v.green6 ? Masks{0xF800, 0x07E0, 0x001F, 0} : Masks{0x7C00, 0x03E0, 0x001F, 0};
    }
    if (v.bits == 32) {
        if (v.coding == BmpCoding::Bitfields && !v.alpha) {
            // An unusual order, so that the masks are read rather than assumed.
            return Masks{0x0000FF00, 0x00FF0000, 0xFF000000, 0};
        }
        // This is the layout that plain 32-bit pixels have as well, with alpha in the top byte
        // when the variant has it.
        return Masks{0x00FF0000, 0x0000FF00, 0x000000FF, v.alpha ? 0xFF000000U : 0U};
    }
    return Masks{};
}

// Counts the zero bits below the lowest set bit: 0x07E0 gives 5. The test for zero keeps an empty
// mask from looping forever.
int shiftOf(std::uint32_t mask) {
    int s = 0;
    while (mask != 0 && (mask & 1U) == 0) {
        mask >>= 1;
        ++s;
    }
    return s;
}

std::uint32_t packMasked(const Rgb& c, int alpha, const Masks& m) {
    const auto field = [](int value8, std::uint32_t mask) -> std::uint32_t {
        if (mask == 0) {
            return 0;
        }
        const int s = shiftOf(mask);
        const std::uint32_t max = mask >> s;
        // Scales 0..255 to the field's range with rounding, then moves it into place. Green 200
        // under 0x07E0: the maximum is 63, (200 * 63 + 127) / 255 = 49, and 49 << 5 = 0x0620. This
        // needs masks whose set bits are adjacent.
        return ((static_cast<std::uint32_t>(value8) * max + 127) / 255) << s;
    };
    return field(c.r, m.r) | field(c.g, m.g) | field(c.b, m.b) | field(alpha, m.a);
}

// ---- Run-length coding of one row of indices

void rle8Row(QByteArray& out, const std::vector<int>& row, int from) {
    // Encodes the pixels from `from` to the end of the row and writes no end-of-line mark; the
    // caller adds that, because the last row and a delta jump need something else.
    const int n = static_cast<int>(row.size());
    int x = from;
    while (x < n) {
        int run = 1;
        // The count is stored in one byte, so a longer run is split at 255.
        while (x + run < n && row[x + run] == row[x] && run < 255) {
            ++run;
        }
        if (run >= 2) {
            out.append(static_cast<char>(run)).append(static_cast<char>(row[x]));
            x += run;
            continue;
        }
        int literal = 1;
        // Collects differing pixels and stops where a run of two begins. For 5 7 9 4 4 it takes
        // three, written as 00 03 05 07 09 00, and the next round writes the run 02 04.
        while (x + literal < n && literal < 255 &&
               !(x + literal + 1 < n && row[x + literal] == row[x + literal + 1])) {
            ++literal;
        }
        // After a zero byte, the values 0, 1 and 2 mean end of line, end of bitmap and delta, so a
        // literal stretch needs at least three pixels. Shorter ones go out as runs of one.
        if (literal >= 3) {
            out.append('\0').append(static_cast<char>(literal));
            for (int i = 0; i < literal; ++i) {
                out.append(static_cast<char>(row[x + i]));
            }
            // Literal stretches are padded to an even number of bytes; without the zero, a reader
            // would take the following codes one byte off.
            if (literal % 2 != 0) {
                out.append('\0');
            }
        } else {
            for (int i = 0; i < literal; ++i) {
                out.append('\1').append(static_cast<char>(row[x + i]));
            }
        }
        x += literal;
    }
}

// Works as rle8Row does, but counts are in pixels while the data packs two pixels per byte, so
// each index must be below 16.
void rle4Row(QByteArray& out, const std::vector<int>& row, int from) {
    const int n = static_cast<int>(row.size());
    int x = from;
    while (x < n) {
        int run = 1;
        while (x + run < n && row[x + run] == row[x] && run < 255) {
            ++run;
        }
        if (run >= 3) {
            // Multiplying by 17 puts the index into both nibbles: 9 becomes 0x99.
            out.append(static_cast<char>(run)).append(static_cast<char>(row[x] * 17));
            x += run;
            continue;
        }
        int literal = 1;
        // Only a run of three ends the stretch; two equal pixels stay inside it. For 1 2 2 3 3 3
        // it takes three pixels, written as 00 03 12 20, and then the run 03 33.
        while (x + literal < n && literal < 255 &&
               !(x + literal + 2 < n && row[x + literal] == row[x + literal + 1] &&
                 row[x + literal] == row[x + literal + 2])) {
            ++literal;
        }
        if (literal >= 3) {
            out.append('\0').append(static_cast<char>(literal));
            const int bytes = (literal + 1) / 2;
            for (int i = 0; i < bytes; ++i) {
                const int hi = row[x + 2 * i];
                // An odd count leaves the last low nibble unused, and it is written as zero.
                const int lo = 2 * i + 1 < literal ? row[x + 2 * i + 1] : 0;
                out.append(static_cast<char>((hi << 4) | lo));
            }
            // The padding depends on the bytes, not the pixels: five pixels fill three bytes and
            // need one more, while three pixels fill two and need none.
            if (bytes % 2 != 0) {
                out.append('\0');
            }
        } else {
            // Two pixels of a run alternate the two nibbles.
            if (literal == 2) {
                out.append('\2').append(static_cast<char>((row[x] << 4) | row[x + 1]));
            } else {
                out.append('\1').append(static_cast<char>(row[x] << 4));
            }
        }
        x += literal;
    }
}

} // namespace

// The pixel data is built first, because the info header stores its length. Header, masks and
// palette follow, and only their sizes give the pixel offset, which the file header and the
// profile fields need.
QByteArray makeBmp(const BmpVariant& v, int width, int height) {
    const int infoBytes = headerBytes(v.header);
    const bool core = v.header == BmpHeader::Core12;
    const int fullPalette = v.bits <= 8 ? (1 << v.bits) : 0;
    // The core header has no field for a palette count, so its palette is always full. The other
    // headers can carry a shorter one, and the indices are then kept below that count.
    const int entries =
        core ? fullPalette : (v.paletteEntries > 0 ? v.paletteEntries : fullPalette);
    const int entryBytes = core ? 3 : 4;
    const Masks masks = masksOf(v);
    const bool rle = v.coding == BmpCoding::Rle || v.coding == BmpCoding::RleDeltas;
    // The values are those of the BMP compression field: 0 plain, 1 RLE8, 2 RLE4, 3 bitfields.
    const std::uint32_t compression =
        rle ? (v.bits == 8 ? 1U : 2U) : (v.coding == BmpCoding::Bitfields ? 3U : 0U);

    // The pixel rows, in file order.
    QByteArray pixels;
    // BMP rows run from the bottom up unless the variant is top-down: with 48 rows, file row 3 is
    // picture row 44. Colours are chosen by picture row, so both orders show the same picture.
    const auto fileRowToPicture = [&](int fileRow) {
        return v.topDown ? fileRow : height - 1 - fileRow;
    };
    if (rle) {
        const int used = entries;
        for (int fileRow = 0; fileRow < height; ++fileRow) {
            const int y = fileRowToPicture(fileRow);
            std::vector<int> row(static_cast<std::size_t>(width));
            for (int x = 0; x < width; ++x) {
                row[static_cast<std::size_t>(x)] = indexAt(x, y, width, used);
            }
            int from = 0;
            // The copy below needs at least four columns, and the jump needs seven to land inside
            // the row.
            if (v.coding == BmpCoding::RleDeltas && fileRow == 3) {
                // Four pixels, then a jump 3 right and 1 up: the rest of this row and the first
                // 7 pixels of the next are left out.
                std::vector<int> first(row.begin(), row.begin() + 4);
                v.bits == 8 ? rle8Row(pixels, first, 0) : rle4Row(pixels, first, 0);
                // The delta code is 00 02, then the columns and the rows to move. Starting behind
                // column 3 of file row 3, the position becomes column 7 of file row 4.
                pixels.append('\0').append('\2').append('\3').append('\1');
                // The jump already changes the row, so no end-of-line mark is written, and this
                // pass of the loop finishes the next row instead. Its indices are computed afresh,
                // as they depend on y.
                ++fileRow;
                const int y2 = fileRowToPicture(fileRow);
                for (int x = 0; x < width; ++x) {
                    row[static_cast<std::size_t>(x)] = indexAt(x, y2, width, used);
                }
                from = 7;
            }
            v.bits == 8 ? rle8Row(pixels, row, from) : rle4Row(pixels, row, from);
            // With 48 rows the data stops after file row 45. indexedTruth blanks the same rows, so
            // the two conditions must change together.
            if (v.coding == BmpCoding::RleDeltas && fileRow == height - 3) {
                break; // the end of the bitmap comes early: the last rows stay colour 0
            }
            if (fileRow + 1 < height) {
                pixels.append('\0').append('\0');
            }
        }
        // 00 01 ends the bitmap. The last written row gets only this mark, without an end of line
        // before it.
        pixels.append('\0').append('\1');
    } else {
        // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits make 120 bits, (120 +
        // 31) / 32 = 4 words, so 16 bytes.
        const qsizetype rowBytes = ((static_cast<qsizetype>(width) * v.bits + 31) / 32) * 4;
        for (int fileRow = 0; fileRow < height; ++fileRow) {
            const int y = fileRowToPicture(fileRow);
            QByteArray row(rowBytes, '\0');
            auto* p = reinterpret_cast<std::uint8_t*>(row.data());
            for (int x = 0; x < width; ++x) {
                const Rgb c = colourAt(x, y, width, height);
                if (v.bits <= 8) {
                    const int index =
                        v.bits == 1 ? ((x + y) / 3) % 2 : indexAt(x, y, width, entries);
                    const int bit = x * v.bits;
                    // The leftmost pixel takes the highest bits. At 4 bits, x = 3 starts at bit
                    // 12, so it goes into byte 1 with shift 0. The OR relies on the row starting
                    // out as zeros.
                    p[bit / 8] |= static_cast<std::uint8_t>(index << (8 - v.bits - bit % 8));
                } else if (v.bits == 24) {
                    p[3 * x] = static_cast<std::uint8_t>(c.b);
                    p[3 * x + 1] = static_cast<std::uint8_t>(c.g);
                    p[3 * x + 2] = static_cast<std::uint8_t>(c.r);
                } else {
                    const int alpha = (x * 9 + y * 31) % 256;
                    // Plain 32-bit files have no masks to tell a reader the order, so the fixed
                    // one is used, with a zero fourth byte when there is no alpha. The other cases
                    // follow the masks, and packMasked drops alpha if its mask is zero.
                    const std::uint32_t word =
                        v.bits == 32 && v.coding == BmpCoding::Plain
                            ? (static_cast<std::uint32_t>(v.alpha ? alpha : 0) << 24) |
                                  (static_cast<std::uint32_t>(c.r) << 16) |
                                  (static_cast<std::uint32_t>(c.g) << 8) |
                                  static_cast<std::uint32_t>(c.b)
                            : packMasked(c, alpha, masks);
                    if (v.bits == 16) {
                        qToLittleEndian<std::uint16_t>(static_cast<std::uint16_t>(word), p + 2 * x);
                    } else {
                        qToLittleEndian<std::uint32_t>(word, p + 4 * x);
                    }
                }
            }
            pixels.append(row);
        }
    }

    QByteArray info;
    if (core) {
        put32(info, 12);
        put16(info, static_cast<unsigned>(width));
        put16(info, static_cast<unsigned>(v.topDown ? -height : height));
        put16(info, 1);
        put16(info, static_cast<unsigned>(v.bits));
    } else {
        put32(info, static_cast<std::uint32_t>(infoBytes));
        put32(info, static_cast<std::uint32_t>(width));
        // A negative height marks a top-down file: 48 rows are stored as 0xFFFFFFD0.
        put32(info, static_cast<std::uint32_t>(v.topDown ? -height : height));
        put16(info, 1);
        put16(info, static_cast<unsigned>(v.bits));
        put32(info, compression);
        put32(info, static_cast<std::uint32_t>(pixels.size()));
        put32(info, 2835);
        put32(info, 2835);
        put32(info, static_cast<std::uint32_t>(v.paletteEntries));
        put32(info, 0);
        // Each larger header extends the smaller one, so the blocks add up: 40 + 12 = 52, + 4 =
        // 56, + 4 + 48 = 108, + 16 = 124. The bytes appended must match the size stored in the
        // first field.
        if (infoBytes >= 52) {
            put32(info, masks.r);
            put32(info, masks.g);
            put32(info, masks.b);
        }
        if (infoBytes >= 56) {
            put32(info, masks.a);
        }
        if (infoBytes >= 108) {
            const bool embedded = v.header == BmpHeader::V5Profile;
            put32(info, embedded ? 0x4D424544U : 0x73524742U); // 'MBED' or 'sRGB'
            info.append(QByteArray(36 + 12, '\0'));            // end points, gamma
        }
        if (infoBytes >= 124) {
            put32(info, 4); // intent: pictures
            put32(info, 0); // profile offset, set below
            put32(info, 0); // profile size
            put32(info, 0);
        }
    }
    QByteArray extra; // the masks after a 40-byte header
    // The larger headers hold the masks themselves; writing them twice would shift the palette and
    // the pixels.
    if (infoBytes == 40 && compression == 3) {
        put32(extra, masks.r);
        put32(extra, masks.g);
        put32(extra, masks.b);
    }
    QByteArray palette;
    // Entries are stored blue first, with a fourth, zero byte except after a core header. Without
    // a palette the loop does not run.
    for (int i = 0; i < entries; ++i) {
        const Rgb c = paletteColour(i);
        palette.append(static_cast<char>(c.b))
            .append(static_cast<char>(c.g))
            .append(static_cast<char>(c.r));
        if (entryBytes == 4) {
            palette.append('\0');
        }
    }

    // 14 is the length of the file header. A full 8-bit palette after a 40-byte header gives 14 +
    // 40 + 0 + 1024 = 1078.
    const qsizetype offBits = 14 + info.size() + extra.size() + palette.size();
    QByteArray profile;
    if (v.header == BmpHeader::V5Profile) {
        // An ICC profile header of 128 bytes and an empty tag table; a reader may keep it or
        // leave it, the pixels are the same.
        profile = QByteArray(132, '\0');
        // ICC numbers are big-endian, unlike the BMP fields around them.
        qToBigEndian<std::uint32_t>(132, profile.data());
        std::memcpy(profile.data() + 12, "mntrRGB XYZ ", 12);
        std::memcpy(profile.data() + 36, "acsp", 4);
        // The profile offset counts from the start of the info header, hence the 14 less. Both
        // fields are overwritten in place before `info` is joined to the file, so `offBits` stays
        // valid.
        set32(info, 112, static_cast<std::uint32_t>(offBits - 14 + pixels.size()));
        set32(info, 116, static_cast<std::uint32_t>(profile.size()));
    }
    QByteArray file("BM");
    put32(file, static_cast<std::uint32_t>(offBits + pixels.size() + profile.size()));
    put32(file, 0);
    put32(file, static_cast<std::uint32_t>(offBits));
    file += info + extra + palette + pixels + profile;
    return file;
}

// Does not decode the file but repeats makeBmp's choice of indices, palette size and skipped
// pixels, going through the picture from the top. A change to the pattern there has to be made
// here too.
QByteArray indexedTruth(const BmpVariant& v, int width, int height) {
    const int entries =
        v.header == BmpHeader::Core12 || v.paletteEntries == 0 ? (1 << v.bits) : v.paletteEntries;
    QByteArray rgb;
    for (int y = 0; y < height; ++y) {
        const int fileRow = v.topDown ? y : height - 1 - y;
        for (int x = 0; x < width; ++x) {
            int index = v.bits == 1 ? ((x + y) / 3) % 2 : indexAt(x, y, width, entries);
            // The skipped pixels are the end of file row 3, the first seven of row 4 and the last
            // two rows. In a bottom-up picture of 48 rows, (10, 44) is in file row 3 and gets
            // colour 0.
            if (v.coding == BmpCoding::RleDeltas &&
                ((fileRow == 3 && x >= 4) || (fileRow == 4 && x < 7) || fileRow > height - 3)) {
                index = 0;
            }
            const Rgb c = paletteColour(index);
            rgb.append(static_cast<char>(c.r))
                .append(static_cast<char>(c.g))
                .append(static_cast<char>(c.b));
        }
    }
    return rgb;
}

// ---- PNG through libpng

namespace {

// libpng calls this for each piece of output; the pointer is the array that makePng registered
// with png_set_write_fn, which must outlive the writing.
void appendPngData(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<QByteArray*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}

} // namespace

QByteArray makePng(int colorType, int bitDepth, int width, int height, bool interlaced) {
    QByteArray out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, for instance when the header call refuses a
    // colour type and depth that do not go together. The caller then gets an empty array.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return QByteArray();
    }
    png_set_write_fn(png, &out, appendPngData, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 bitDepth, colorType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const int entries = colorType == PNG_COLOR_TYPE_PALETTE ? (1 << bitDepth) : 0;
    std::vector<png_color> palette;
    std::vector<png_byte> alphas;
    for (int i = 0; i < entries; ++i) {
        const Rgb c = paletteColour(i);
        palette.push_back(png_color{static_cast<png_byte>(c.r), static_cast<png_byte>(c.g),
                                    static_cast<png_byte>(c.b)});
        // Entry 0 is opaque and entry 1 has 202. As 53 is odd, a full 8-bit palette gets every
        // alpha value once.
        alphas.push_back(static_cast<png_byte>(255 - (i * 53) % 256));
    }
    // The palette and its transparency have to be set before png_write_info, which writes them
    // ahead of the pixels.
    if (entries > 0) {
        png_set_PLTE(png, info, palette.data(), entries);
        png_set_tRNS(png, info, alphas.data(), entries, nullptr);
    }
    png_write_info(png, info);
    if (bitDepth == 16) {
        png_set_swap(png); // the rows below are built little-endian
    }
    const int channels = colorType == PNG_COLOR_TYPE_RGB          ? 3
                         : colorType == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                         : colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                  : 1;
    const int sampleBytes = bitDepth == 16 ? 2 : 1;
    // Depths below 8 occur only with one channel and are packed: 5 pixels of 4 bits take (20 + 7)
    // / 8 = 3 bytes. PNG rows need no padding to four bytes.
    const std::size_t rowBytes = bitDepth < 8
                                     ? static_cast<std::size_t>((width * bitDepth + 7) / 8)
                                     : static_cast<std::size_t>(width * channels * sampleBytes);
    std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(height),
                                            std::vector<png_byte>(rowBytes, 0));
    for (int y = 0; y < height; ++y) {
        png_byte* row = rows[static_cast<std::size_t>(y)].data();
        for (int x = 0; x < width; ++x) {
            const Rgb c = colourAt(x, y, width, height);
            // Every alpha from 0 to 255 (and 16-bit ones between) across the picture.
            const int alpha16 = ((x + y * width) * 257 * 3 + y * 101) % 65536;
            const int grey16 = (c.g * 257 + x * 13) % 65536;
            std::vector<int> samples16;
            switch (colorType) {
            case PNG_COLOR_TYPE_RGB:
                // Times 257 maps 0..255 onto 0..65535 but repeats the byte: 200 becomes 0xC8C8.
                // The small additions make the low byte differ, so a reader that mixes up or drops
                // the bytes can be noticed.
                samples16 = {c.r * 257 + x % 7, c.g * 257 + y % 5, c.b * 257 + 3};
                break;
            case PNG_COLOR_TYPE_RGB_ALPHA:
                samples16 = {c.r * 257 + x % 7, c.g * 257 + y % 5, c.b * 257 + 3, alpha16};
                break;
            case PNG_COLOR_TYPE_GRAY:
                samples16 = {grey16};
                break;
            case PNG_COLOR_TYPE_GRAY_ALPHA:
                samples16 = {grey16, alpha16};
                break;
            // A palette picture leaves the samples empty; it takes the branch below, which never
            // reads them.
            default:
                break;
            }
            if (colorType == PNG_COLOR_TYPE_PALETTE || bitDepth < 8) {
                // Grey keeps its top bits: at 4 bits, 51400 >> 12 = 12.
                const int index = colorType == PNG_COLOR_TYPE_PALETTE
                                      ? indexAt(x, y, width, entries)
                                      : grey16 >> (16 - bitDepth);
                const int bit = x * bitDepth;
                row[bit / 8] |= static_cast<png_byte>(index << (8 - bitDepth - bit % 8));
                continue;
            }
            for (int s = 0; s < channels; ++s) {
                // The additions can pass the 16-bit range, and the remainder wraps them: 65535 + 6
                // becomes 5.
                const int value16 = samples16[static_cast<std::size_t>(s)] % 65536;
                if (bitDepth == 16) {
                    row[(x * channels + s) * 2] = static_cast<png_byte>(value16 & 0xFF);
                    row[(x * channels + s) * 2 + 1] = static_cast<png_byte>(value16 >> 8);
                } else {
                    row[x * channels + s] = static_cast<png_byte>(value16 >> 8);
                }
            }
        }
    }
    std::vector<png_bytep> pointers;
    for (auto& row : rows) {
        pointers.push_back(row.data());
    }
    // Takes all the rows at once because Adam7 goes over the picture in several passes, which this
    // call handles itself. The pointers stay valid since `rows` is no longer resized.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// ---- JPEG with an EXIF orientation

QByteArray makeExifJpeg(int width, int height, int orientation, bool bigEndian) {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width * height * 3));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Smooth areas and one bright corner block, so that a wrong turn shows.
            const Rgb c = colourAt(x, y, width, height);
            // Outside the corner red stays at 127 or less, so the block with red 250 marks the
            // stored top left even after lossy coding.
            const bool corner = x < width / 4 && y < height / 4;
            unsigned char* p = &rgb[static_cast<std::size_t>((y * width + x) * 3)];
            p[0] = static_cast<unsigned char>(corner ? 250 : c.r / 2);
            p[1] = static_cast<unsigned char>(corner ? 240 : c.g / 2 + 40);
            p[2] = static_cast<unsigned char>(corner ? 20 : c.b / 2 + 60);
        }
    }
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // With a null buffer and no flags, TurboJPEG allocates the output, so it must be released with
    // tjFree, after the bytes have been copied. The pitch of 0 means rows without padding.
    tjCompress2(handle, rgb.data(), width, 0, height, TJPF_RGB, &jpeg, &size, TJSAMP_444, 95, 0);
    const QByteArray encoded(reinterpret_cast<const char*>(jpeg), static_cast<qsizetype>(size));
    tjFree(jpeg);
    tjDestroy(handle);

    // APP1: "Exif\0\0", a TIFF header, IFD0 with the one orientation entry, no next IFD.
    QByteArray tiff;
    const auto put16e = [&](unsigned v) {
        char b[2];
        bigEndian ? qToBigEndian<std::uint16_t>(static_cast<std::uint16_t>(v), b)
                  : qToLittleEndian<std::uint16_t>(static_cast<std::uint16_t>(v), b);
        tiff.append(b, 2);
    };
    const auto put32e = [&](std::uint32_t v) {
        char b[4];
        bigEndian ? qToBigEndian<std::uint32_t>(v, b) : qToLittleEndian<std::uint32_t>(v, b);
        tiff.append(b, 4);
    };
    tiff.append(bigEndian ? "MM" : "II", 2);
    put16e(42);
    // The directory's offset counts from the start of the TIFF header, which is 2 + 2 + 4 = 8
    // bytes long, so the directory follows at once.
    put32e(8);
    put16e(1);      // one entry
    put16e(0x0112); // Orientation
    put16e(3);      // SHORT
    put32e(1);
    // A SHORT sits in the first two bytes of the four-byte value field in either byte order.
    // Writing it as one 32-bit number would put it in the wrong half for big-endian.
    put16e(static_cast<unsigned>(orientation));
    put16e(0);
    put32e(0);
    // The explicit length keeps the two zero bytes, at which a plain string would end.
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray app1("\xFF\xE1", 2);
    // The segment length counts its own two bytes but not the marker: 6 + 26 + 2 = 34. It is
    // big-endian whatever order the TIFF part uses.
    const int length = static_cast<int>(payload.size()) + 2;
    app1.append(static_cast<char>(length >> 8)).append(static_cast<char>(length & 0xFF));
    app1 += payload;
    // The first two bytes are the start-of-image marker, which must stay in front; the EXIF
    // segment goes directly behind it.
    return encoded.left(2) + app1 + encoded.mid(2);
}

} // namespace picture_variants
