// Capital letters drawn as strokes, so that the title on the splash picture needs no font and
// comes out the same on every machine.
#include "artwork.h"

#include <QLineF>
#include <QVector>

namespace {

// Each letter as line segments in a box 6 wide and 10 high, y counting down.
QVector<QLineF> letterStrokes(QChar letter) {
    switch (letter.unicode()) {
    case 'L':
        return {{0, 0, 0, 10}, {0, 10, 6, 10}};
    case 'U':
        return {{0, 0, 0, 8}, {0, 8, 1.5, 10}, {1.5, 10, 4.5, 10}, {4.5, 10, 6, 8}, {6, 8, 6, 0}};
    case 'M':
        return {{0, 10, 0, 0}, {0, 0, 3, 6}, {3, 6, 6, 0}, {6, 0, 6, 10}};
    case 'E':
        return {{6, 0, 0, 0}, {0, 0, 0, 10}, {0, 10, 6, 10}, {0, 5, 4.5, 5}};
    case 'T':
        return {{0, 0, 6, 0}, {3, 0, 3, 10}};
    case 'A':
        return {{0, 10, 3, 0}, {3, 0, 6, 10}, {1.2, 6, 4.8, 6}};
    default:
        return {};
    }
}

} // namespace

void drawTitle(QPainter& painter, const QString& text, QPointF origin, double height,
               const QPen& pen) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(pen);
    const double unit = height / 10.0;
    double x = origin.x();
    for (const QChar letter : text) {
        for (const QLineF& stroke : letterStrokes(letter)) {
            painter.drawLine(QLineF(x + stroke.x1() * unit, origin.y() + stroke.y1() * unit,
                                    x + stroke.x2() * unit, origin.y() + stroke.y2() * unit));
        }
        x += 9 * unit;
    }
    painter.restore();
}
