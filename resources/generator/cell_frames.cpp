// The four cell frames of the index view: raw 84 x 110 24-bit pixel blocks (bottom row first,
// blue, green, red, 252 bytes a row, 27720 bytes), for a landscape and an upright thumbnail,
// each plain and selected. The thumbnail window sits where the index view draws the
// thumbnail: at (10, 16), 64 x 48 for a landscape one and at (18, 9), 48 x 64 for an upright
// one, with a 2-pixel recess around it. The number label starts at (6, 64) and the name label
// at (0, 88), on a light strip. At ratio n (hn@2x.dat, ...) a frame is the same drawing on
// 84n x 110n pixels.
#include "artwork.h"
#include "artwork_manifest.h"

#include <QRect>

namespace {

constexpr int kFrameWidth = 84;
constexpr int kFrameHeight = 110;
const QRect kLandscapeThumbnail(10, 16, 64, 48);
const QRect kPortraitThumbnail(18, 9, 48, 64);

const QColor kWindow(40, 40, 48);

QImage drawFrame(bool portrait, bool selected, int ratio) {
    QImage image(kFrameWidth * ratio, kFrameHeight * ratio, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(ratio, ratio);

    const QColor card = selected ? QColor(255, 214, 120) : QColor(196, 200, 208);
    const QColor border = selected ? QColor(214, 96, 20) : QColor(110, 116, 128);
    const double borderWidth = selected ? 3.0 : 1.5;
    painter.setPen(QPen(border, borderWidth));
    painter.setBrush(card);
    const double inset = borderWidth / 2;
    painter.drawRoundedRect(QRectF(inset, inset, kFrameWidth - 2 * inset, kFrameHeight - 2 * inset),
                            6, 6);

    // The strip behind the name label.
    painter.setPen(Qt::NoPen);
    painter.setBrush(selected ? QColor(255, 244, 220) : QColor(238, 238, 234));
    painter.drawRoundedRect(QRectF(5, 87, kFrameWidth - 10, 18), 3, 3);

    // The thumbnail window: a recess 2 pixels wider than the thumbnail on every side, dark
    // above and to the left, light below and to the right.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRect thumbnail = portrait ? kPortraitThumbnail : kLandscapeThumbnail;
    const QRect recess = thumbnail.adjusted(-2, -2, 2, 2);
    if (selected) {
        painter.setBrush(QColor(255, 160, 40));
        painter.drawRect(recess.adjusted(-2, -2, 2, 2));
    }
    painter.setBrush(QColor(90, 90, 100));
    painter.drawRect(recess);
    painter.setBrush(QColor(250, 250, 250));
    painter.drawRect(recess.adjusted(2, 2, 0, 0));
    painter.setBrush(kWindow);
    painter.drawRect(thumbnail);
    painter.end();
    return image;
}

} // namespace

bool writeCellFrames(ArtworkWriter& writer) {
    struct Frame {
        const char* file;
        bool portrait;
        bool selected;
    };
    constexpr Frame kFrames[] = {
        {datafile::kFrameLandscape, false, false},
        {datafile::kFrameLandscapeSelected, false, true},
        {datafile::kFramePortrait, true, false},
        {datafile::kFramePortraitSelected, true, true},
    };
    bool ok = true;
    for (const int ratio : datafile::kDrawnRatios) {
        for (const Frame& frame : kFrames) {
            ok =
                writer.write(fileAtRatio(frame.file, ratio),
                             encodeDibPixels24(drawFrame(frame.portrait, frame.selected, ratio))) &&
                ok;
        }
    }
    return ok;
}
