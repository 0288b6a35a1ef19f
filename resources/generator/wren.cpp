// The wren that the pointers, the clip, the splash picture and the icon show.
#include "artwork.h"

#include <QPainterPath>
#include <QTransform>

namespace {

// Paints the bird in one fixed space, x from about 5 to 32 and y from about 4 to 29 with y
// counting down, so its size and place come from the transform already set on the painter. The
// shapes are laid from back to front, and a later one covers an earlier one, so the order of the
// calls is part of the picture. The arguments change just the wing and the legs.
const QColor kPlumage(139, 90, 52);
const QColor kPlumageDark(92, 58, 33);
const QColor kBelly(222, 190, 150);
const QColor kBrow(240, 222, 190);
const QColor kBeak(60, 45, 35);

QPainterPath tailPath() {
    QPainterPath tail;
    tail.moveTo(11, 17);
    tail.lineTo(5.5, 5);
    tail.lineTo(9, 4.5);
    tail.lineTo(14, 15);
    tail.closeSubpath();
    return tail;
}

QPainterPath wingPath(double wingLift) {
    // The wing hinges at the shoulder and swings from lying along the back (lift -1) to raised
    // high over it (lift 1).
    QPainterPath wing;
    // The path starts at its own origin because the rotation turns about that point. The hinge's
    // translate then carries it to (18, 16) on the body.
    wing.moveTo(0, 0);
    wing.cubicTo(-4, -2.5, -9, -2.5, -12, 0.5);
    wing.cubicTo(-8, 2.5, -3, 3, 0, 2);
    wing.closeSubpath();
    QTransform hinge;
    hinge.translate(18, 16);
    hinge.rotate(-20 - 55 * wingLift);
    return hinge.map(wing);
}

} // namespace

void drawWren(QPainter& painter, double wingLift, bool flying) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPen outline(kPlumageDark, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    painter.setPen(outline);
    painter.setBrush(kPlumage);
    painter.drawPath(tailPath());
    // Bars across the tail.
    painter.setPen(QPen(kPlumageDark, 0.8));
    // Both bars stop short of the tail's edges: at y 9 the left edge lies near x 7.3 and the bar
    // starts at 8.2.
    painter.drawLine(QPointF(8.2, 9), QPointF(10.4, 8.6));
    painter.drawLine(QPointF(9.4, 12), QPointF(11.8, 11.6));

    painter.setPen(outline);
    painter.setBrush(kPlumage);
    painter.drawEllipse(QPointF(16.5, 19), 8.5, 6.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBelly);
    painter.drawEllipse(QPointF(18, 22), 5.5, 3.2);

    painter.setPen(outline);
    painter.setBrush(kPlumage);
    painter.drawEllipse(QPointF(24, 13.5), 4.8, 4.5);

    QPainterPath beak;
    beak.moveTo(28, 12.4);
    beak.lineTo(31.5, 13.8);
    beak.lineTo(28, 15.2);
    beak.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBeak);
    painter.drawPath(beak);

    painter.setPen(QPen(kBrow, 1.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(21.5, 11.3), QPointF(26.5, 11.0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPointF(25.2, 12.9), 1.1, 1.1);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(25.5, 12.5), 0.35, 0.35);

    painter.setPen(outline);
    painter.setBrush(kPlumageDark.lighter(125));
    painter.drawPath(wingPath(wingLift));

    if (!flying) {
        // The legs start at y 25, just inside the body, whose lowest point is 19 + 6.5 = 25.5, so
        // no gap shows.
        painter.setPen(QPen(kBeak, 1.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(16, 25), QPointF(15, 29));
        painter.drawLine(QPointF(19, 25), QPointF(19.5, 29));
    }
    painter.restore();
}
