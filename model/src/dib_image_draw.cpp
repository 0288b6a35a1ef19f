// CDibImage drawing: the pixel block wrapped in a QImage without copying and drawn mirrored
// vertically, because its rows are stored bottom row first while a painter's y runs downward.
#include "dib_image.h"

#include "model_internal.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

using namespace model_internal;

namespace {

QList<QRgb> colorTableOf(const CDibImage& image) {
    QList<QRgb> table;
    const int entries = image.ColorTableEntries();
    table.reserve(entries);
    const std::uint8_t* entry = image.header + CDibImage::kInfoHeaderBytes;
    for (int i = 0; i < entries; ++i, entry += 4) {
        table.append(qRgb(entry[2], entry[1], entry[0])); // stored blue, green, red, reserved
    }
    return table;
}

// 4-bit pixels have no Qt format: they are expanded to one byte per pixel, rows kept in the
// same bottom-up order.
QImage expandFourBit(const CDibImage& image) {
    const int w = image.width();
    const int h = image.height();
    QImage expanded(w, h, QImage::Format_Indexed8);
    if (expanded.isNull()) {
        return expanded;
    }
    const qsizetype rowBytes = image.RowBytes();
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* in = image.bits + rowBytes * y;
        std::uint8_t* out = expanded.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const std::uint8_t pair = in[x / 2];
            out[x] = (x % 2 == 0) ? (pair >> 4) : (pair & 0x0F);
        }
    }
    expanded.setColorTable(colorTableOf(image));
    return expanded;
}

// The pixel block as a QImage whose row 0 is the bottom row of the picture. Null when the
// image has no pixels or its bit count cannot be drawn.
QImage wrapPixels(const CDibImage& image) {
    if (image.header == nullptr || image.bits == nullptr || image.width() <= 0 ||
        image.height() <= 0) {
        return QImage();
    }
    QImage::Format format = QImage::Format_Invalid;
    switch (image.bitCount()) {
    case 1:
        format = QImage::Format_Mono;
        break;
    case 4:
        return expandFourBit(image);
    case 8:
        format = QImage::Format_Indexed8;
        break;
    case 16:
        format = QImage::Format_RGB555;
        break;
    case 24:
        format = QImage::Format_BGR888;
        break;
    case 32:
        format = QImage::Format_RGB32;
        break;
    default:
        return QImage();
    }
    QImage wrapped(image.bits, image.width(), image.height(), image.RowBytes(), format);
    if (!wrapped.isNull() && image.ColorTableEntries() > 0) {
        wrapped.setColorTable(colorTableOf(image));
    }
    return wrapped;
}

// Draws source (bottom-up image coordinates, which are the wrapped image's row coordinates)
// into destination (painter coordinates), flipping rows so the picture stands upright, with
// no smoothing. Returns the number of source rows that lie inside the image.
int drawFlipped(const CDibImage& image, QPainter& painter, const QRect& source,
                const QRect& destination) {
    if (source.width() <= 0 || source.height() <= 0 || destination.width() <= 0 ||
        destination.height() <= 0) {
        return 0;
    }
    const QImage wrapped = wrapPixels(image);
    if (wrapped.isNull()) {
        return 0;
    }
    const QRect inside = source.intersected(wrapped.rect());
    if (inside.isEmpty()) {
        return 0;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Painter y = destination bottom - logical y: the lowest source row lands at the bottom.
    painter.translate(destination.left(), destination.top() + destination.height());
    painter.scale(1.0, -1.0);
    painter.drawImage(QRectF(0, 0, destination.width(), destination.height()), wrapped,
                      QRectF(source), Qt::ThresholdDither);
    painter.restore();
    return inside.height();
}

// (int)(size x factor), truncated toward zero; -1 when the product is not a number or does not
// fit an int, so that nothing is drawn.
int scaledLength(int size, float factor) {
    const float product = static_cast<float>(size) * factor;
    if (!(product > -2147483520.0f && product < 2147483520.0f)) {
        return -1;
    }
    return static_cast<int>(product);
}

} // namespace

int CDibImage::Draw(QPainter& painter, const QRect& source, const QPoint& destination) const {
    return drawFlipped(*this, painter, source, QRect(destination, source.size()));
}

int CDibImage::Stretch(QPainter& painter, const QRect& source, const QRect& destination) const {
    return drawFlipped(*this, painter, source, destination);
}

void CDibImage::StretchScaled(QPainter& painter, int x, int y, int cx, int cy, float xFactor,
                              float yFactor) const {
    const int w = scaledLength(cx, xFactor);
    const int h = scaledLength(cy, yFactor);
    (void)drawFlipped(*this, painter, QRect(0, 0, width(), height()), QRect(x, y, w, h));
}
