// Small helpers the model tests share: a private scratch folder, an environment variable set
// for one test, and bitmaps with known pixels.
#ifndef LUMETTA_MODEL_TEST_SUPPORT_H
#define LUMETTA_MODEL_TEST_SUPPORT_H

#include "dib_image.h"
#include "file_fixtures.h"
#include "scoped_env.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

namespace model_test {

using test_support::ScopedEnv;

// An image of w x h pixels and `bits` bits whose pixel block holds pixel(x, yUp, channel) for
// every byte, yUp counting from the bottom row (the storage order). For indexed images the
// channel is 0 and the value is the palette index (packed for 1 and 4 bits by the caller's
// values modulo the entry count).
inline std::unique_ptr<CDibImage> makeImage(int w, int h, int bits,
                                            const std::function<std::uint8_t(int, int)>& byteAt) {
    auto image = std::make_unique<CDibImage>(w, h, bits);
    const qsizetype size = image->pixelBytes();
    auto* pixels = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(size)));
    const qsizetype rowBytes = image->RowBytes();
    for (int y = 0; y < h; ++y) {
        for (qsizetype i = 0; i < rowBytes; ++i) {
            pixels[y * rowBytes + i] = byteAt(static_cast<int>(i), y);
        }
    }
    image->bits = pixels;
    return image;
}

// A 24-bit image whose pixel (x, yUp) is blue = x, green = yUp, red = tag.
inline std::unique_ptr<CDibImage> makeGradient(int w, int h, std::uint8_t tag = 7) {
    return makeImage(w, h, 24, [w, tag](int i, int y) -> std::uint8_t {
        const int x = i / 3;
        if (x >= w) {
            return 0; // row padding
        }
        switch (i % 3) {
        case 0:
            return static_cast<std::uint8_t>(x);
        case 1:
            return static_cast<std::uint8_t>(y);
        default:
            return tag;
        }
    });
}

using test_support::readFile;
using test_support::writeFile;

// Little-endian fields of a byte array.
inline std::uint32_t le32(const QByteArray& bytes, int offset) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | static_cast<std::uint8_t>(bytes[offset + i]);
    }
    return v;
}
inline std::uint16_t le16(const QByteArray& bytes, int offset) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[offset]) |
                                      (static_cast<std::uint8_t>(bytes[offset + 1]) << 8));
}
inline void putLe32(QByteArray& bytes, int offset, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}
inline void putLe16(QByteArray& bytes, int offset, std::uint16_t v) {
    bytes[offset] = static_cast<char>(v & 0xFF);
    bytes[offset + 1] = static_cast<char>(v >> 8);
}

// A .bmp file image built by hand: file header, 40-byte info header, `entries` table entries
// and `pixels`, with the given fields.
struct BmpSpec {
    std::int32_t width = 2;
    std::int32_t height = 2;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    int entries = 0;
    QByteArray pixels;
    std::optional<std::uint32_t> offBits; // default: right after the table
};
inline BmpSpec bmpSpec(std::int32_t width, std::int32_t height, std::uint16_t bitCount,
                       int entries = 0) {
    BmpSpec spec;
    spec.width = width;
    spec.height = height;
    spec.bitCount = bitCount;
    spec.entries = entries;
    return spec;
}
inline QByteArray buildBmp(const BmpSpec& spec) {
    QByteArray bytes(14 + 40 + 4 * spec.entries, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    const std::uint32_t off = spec.offBits.value_or(14 + 40 + 4 * spec.entries);
    putLe32(bytes, 2, static_cast<std::uint32_t>(off + spec.pixels.size()));
    putLe32(bytes, 10, off);
    putLe32(bytes, 14, 40);
    putLe32(bytes, 18, static_cast<std::uint32_t>(spec.width));
    putLe32(bytes, 22, static_cast<std::uint32_t>(spec.height));
    putLe16(bytes, 26, 1);
    putLe16(bytes, 28, spec.bitCount);
    putLe32(bytes, 30, spec.compression);
    for (int i = 0; i < spec.entries; ++i) {
        bytes[54 + 4 * i] = static_cast<char>(i);         // blue
        bytes[54 + 4 * i + 1] = static_cast<char>(2 * i); // green
        bytes[54 + 4 * i + 2] = static_cast<char>(3 * i); // red
    }
    if (off > static_cast<std::uint32_t>(bytes.size())) {
        bytes.append(QByteArray(static_cast<qsizetype>(off) - bytes.size(), '\0'));
    }
    bytes.append(spec.pixels);
    return bytes;
}

} // namespace model_test

#endif
