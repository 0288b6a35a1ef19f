// Helpers for the tests that look at pictures: a CDibImage or a raw cell frame as a QImage,
// top row first, and the mean difference between two pictures.
#ifndef LUMETTA_TESTS_ARTWORK_IMAGES_H
#define LUMETTA_TESTS_ARTWORK_IMAGES_H

#include "dib_image.h"

#include <QByteArray>
#include <QFile>
#include <QImage>

#include <cstdlib>
#include <memory>

namespace artwork {

// A copy of a 24-bit image's pixels, top row first.
inline QImage imageOf(const CDibImage& image) {
    if (image.isEmpty() || image.bits == nullptr || image.bitCount() != 24) {
        return {};
    }
    const QImage wrapped(image.bits, image.width(), image.height(), image.RowBytes(),
                         QImage::Format_BGR888);
    return wrapped.mirrored(false, true).convertToFormat(QImage::Format_RGB32);
}

// A raw 84 x 110 cell frame file as a picture.
inline QImage frameImage(const QByteArray& bytes) {
    if (bytes.size() != 27720) {
        return {};
    }
    const QImage wrapped(reinterpret_cast<const uchar*>(bytes.constData()), 84, 110, 252,
                         QImage::Format_BGR888);
    return wrapped.mirrored(false, true).convertToFormat(QImage::Format_RGB32);
}

inline std::unique_ptr<CDibImage> readBitmap(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    return std::make_unique<CDibImage>(file);
}

// Mean absolute difference per colour channel over the area both pictures cover.
inline double meanDifference(const QImage& a, const QImage& b) {
    const int w = std::min(a.width(), b.width());
    const int h = std::min(a.height(), b.height());
    double sum = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    return w * h == 0 ? 0 : sum / (3.0 * w * h);
}

} // namespace artwork

#endif
