/*
 * Stretches the photo straight onto the painter, or at a fractional ratio goes through an
 * intermediate image of logical size.
 */
#include "photo_drawing.h"

#include <QImage>

#include <cmath>

void drawPhotoOnDevice(QPainter& painter, const CDibImage& photo, const QRect& source,
                       const QRect& destination) {
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatio() : 1.0;
    QImage logical;
    if (ratio != std::floor(ratio)) {
        logical = QImage(destination.size(), QImage::Format_RGB32);
    }
    // Null at a whole ratio, but also for an empty destination or a failed allocation; all take
    // the direct stretch.
    if (logical.isNull()) {
        photo.Stretch(painter, source, destination);
        return;
    }
    QPainter logicalPainter(&logical);
    photo.Stretch(logicalPainter, source, QRect(QPoint(0, 0), destination.size()));
    logicalPainter.end();
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(destination, logical);
    painter.restore();
}
