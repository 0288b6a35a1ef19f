// What the model's sources share: little-endian field access and the layout of the BMP headers.
#ifndef LUMETTA_MODEL_INTERNAL_H
#define LUMETTA_MODEL_INTERNAL_H

#include "file_result.h"

#include <QSaveFile>
#include <QString>
#include <cstdint>
#include <cstring>

namespace model_internal {

inline std::uint16_t loadLe16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t loadLe32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::int32_t loadLeS32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(loadLe32(p));
}
inline void storeLe16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void storeLe32(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}

// BITMAPFILEHEADER (14 bytes).
namespace file_header {
inline constexpr int kType = 0;     // "BM"
inline constexpr int kSize = 2;     // whole file
inline constexpr int kOffBits = 10; // pixels, from the start of the bitmap
inline constexpr std::uint16_t kTypeBm = 0x4D42;
} // namespace file_header

// BITMAPINFOHEADER (40 bytes).
namespace info_header {
inline constexpr int kSize = 0;
inline constexpr int kWidth = 4;
inline constexpr int kHeight = 8;
inline constexpr int kPlanes = 12;
inline constexpr int kBitCount = 14;
inline constexpr int kCompression = 16;
inline constexpr int kSizeImage = 20;
inline constexpr int kXPelsPerMeter = 24;
inline constexpr int kYPelsPerMeter = 28;
inline constexpr int kClrUsed = 32;
inline constexpr int kClrImportant = 36;
} // namespace info_header

// a x b for non-negative sizes, saturated at the largest qsizetype-sized value instead of
// overflowing (such a size can never be allocated or read).
inline long long multiplySaturated(long long a, long long b) {
    long long product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        return __LONG_LONG_MAX__;
    }
    return product;
}

// Colour-table entries implied by a bit count: 1 -> 2, 4 -> 16, 8 -> 256, else 0.
inline int colorTableEntriesFor(int bitCount) {
    switch (bitCount) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

// Finishes a QSaveFile whose data has been written: flushes it and checks the outcome before
// renaming it over the old file. The flush is checked here because a write error that shows
// only while buffered data is flushed inside commit() would otherwise go unnoticed and a
// truncated file would replace a good one. On failure the new file is discarded.
inline FileResult finishSaveFile(QSaveFile& file, bool written, const QString& path) {
    if (!written || !file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return FileResult::failure(QStringLiteral("Cannot write %1: %2").arg(path, reason));
    }
    if (!file.commit()) {
        return FileResult::failure(
            QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    }
    return FileResult::success();
}

} // namespace model_internal

#endif
