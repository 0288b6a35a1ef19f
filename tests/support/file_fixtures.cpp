// Whole files, random bytes, a small PNG and a patched JPEG header for the tests.
#include "file_fixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>

namespace test_support {

// A failed open skips the write, and a write error returns -1, which never equals a size.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that exists but is empty gives the same result as one that cannot be read.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray garbage(qsizetype size, std::uint32_t seed) {
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char& c : bytes) {
        // The upper bound is exclusive, so the values cover 0 to 255.
        c = static_cast<char>(random.bounded(256));
    }
    return bytes;
}

QByteArray pngBytes(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

qsizetype markerOffset(const QByteArray& jpeg, std::uint8_t marker) {
    const auto at = [&jpeg](qsizetype i) { return static_cast<std::uint8_t>(jpeg[i]); };
    qsizetype i = 2; // past SOI
    while (i + 4 <= jpeg.size() && at(i) == 0xFF) {
        const std::uint8_t m = at(i + 1);
        if (m == marker) {
            return i;
        }
        if (m == 0xDA) {
            return -1; // the scan starts: no more headers
        }
        // The big-endian length counts its own two bytes but not the marker's two. A segment at 2
        // with length bytes 00 10 (16) leads to 2 + 2 + 16 = 20.
        i += 2 + ((at(i + 2) << 8) | at(i + 3));
    }
    return -1;
}

// `jpeg` is taken by value, so the caller's bytes stay as they were. Only the claimed size
// changes, not the picture data.
QByteArray withFrameSize(QByteArray jpeg, int width, int height) {
    qsizetype sof = markerOffset(jpeg, 0xC0);
    if (sof < 0) {
        sof = markerOffset(jpeg, 0xC2);
    }
    // The last byte patched is at sof + 8, so the file must hold at least sof + 9 bytes.
    if (sof < 0 || sof + 9 > jpeg.size()) {
        return QByteArray();
    }
    // FF Cx, length (2), precision (1), height (2), width (2).
    jpeg[sof + 5] = static_cast<char>(height >> 8);
    // Sizes are stored high byte first: 1000 is 0x03E8, written as 03 E8. Values above 65535 lose
    // their upper bits.
    jpeg[sof + 6] = static_cast<char>(height & 0xFF);
    jpeg[sof + 7] = static_cast<char>(width >> 8);
    jpeg[sof + 8] = static_cast<char>(width & 0xFF);
    return jpeg;
}

} // namespace test_support
