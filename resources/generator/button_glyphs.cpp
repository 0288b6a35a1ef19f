/*
 * Draws small coloured pictures with QPainter, one function per picture, in a box of 32 units with
 * y growing downwards. The helpers at the top paint reusable parts such as an arrow, a photo or a
 * thumbnail grid, and the glyph functions place them and add their own details. Later strokes
 * cover earlier ones, so the order of calls decides what lies in front. Pen and brush are shared
 * and not put back, so code that draws after a helper must set what it needs.
 */
#include "button_glyphs.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

namespace {

const QColor kInk(70, 45, 30);
const QColor kPaper(252, 250, 244);
const QColor kFolder(236, 184, 64);
const QColor kBlue(52, 104, 178);
const QColor kRed(196, 48, 40);
const QColor kGreen(48, 148, 64);
const QColor kSteel(120, 130, 142);
const QColor kSky(150, 196, 236);
const QColor kSun(250, 196, 40);

QPen ink(double width = 1.6, const QColor& colour = kInk) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A filled arrow head at tip pointing along the direction from `from`.
void arrowHead(QPainter& p, QPointF from, QPointF tip, double size, const QColor& colour) {
    // The line starts at the tip because setLength and setAngle keep the first point and move the
    // second, so both wings swing about the tip. With size 7 they end about 6.2 units behind it
    // and 3.3 to the side. The two points must differ, as a line of no length has no direction.
    const QLineF shaft(tip, from);
    QLineF left = shaft;
    left.setLength(size);
    left.setAngle(shaft.angle() + 28);
    QLineF right = shaft;
    right.setLength(size);
    right.setAngle(shaft.angle() - 28);
    p.setPen(ink(1.0, colour));
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({tip, left.p2(), right.p2()}));
}

void arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour, double width = 2.6) {
    QLineF shaft(from, to);
    // The shaft stops 3 units short so that its round cap stays under the head. In glyphExit it
    // runs from x 15 to 27, with the tip at 30. The points must lie more than 3 units apart, or
    // the length turns zero or negative.
    shaft.setLength(shaft.length() - 3);
    p.setPen(ink(width, colour));
    p.drawLine(shaft);
    arrowHead(p, from, to, 7, colour);
}

// An arc of a circle with an arrow head at its end; angles in degrees, counter-clockwise.
void curvedArrow(QPainter& p, QPointF centre, double radius, double startDeg, double spanDeg,
                 const QColor& colour) {
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath arc;
    // Without this move the path would begin at the origin, and arcTo would join that to the arc
    // with a straight line.
    arc.arcMoveTo(box, startDeg);
    arc.arcTo(box, startDeg, spanDeg);
    p.setPen(ink(3.0, colour));
    // drawPath fills even an open path, so a brush left by an earlier call would colour the inside
    // of the arc.
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    const double end = qDegreesToRadians(startDeg + spanDeg);
    // The sine is subtracted because angles count counter-clockwise while y grows downwards. In
    // glyphTurnRight 160 - 250 gives -90 degrees, so the arc ends at the bottom, (16, 28).
    const QPointF tip(centre.x() + radius * std::cos(end), centre.y() - radius * std::sin(end));
    // The head points along the tangent in the direction of travel.
    const double sign = spanDeg >= 0 ? 1.0 : -1.0;
    const QPointF tangent(-std::sin(end) * sign, -std::cos(end) * sign);
    // Moving the tip 3 units past the arc's end lets the head cover the round cap. For the arc of
    // glyphTurnRight the tangent is (-1, 0) and the tip lands on (13, 28).
    arrowHead(p, tip - tangent * 6, tip + tangent * 3, 8, colour);
}

void page(QPainter& p, const QRectF& r) {
    p.setPen(ink(1.4));
    p.setBrush(kPaper);
    QPainterPath sheet;
    sheet.moveTo(r.topLeft());
    sheet.lineTo(r.right() - 5, r.top());
    sheet.lineTo(r.right(), r.top() + 5);
    sheet.lineTo(r.bottomRight());
    sheet.lineTo(r.bottomLeft());
    sheet.closeSubpath();
    p.drawPath(sheet);
    p.setPen(ink(1.0, kSteel));
    // The number of text lines follows from the height: a sheet 20 high gets three, at 8, 12 and
    // 16 below its top.
    for (double y = r.top() + 8; y < r.bottom() - 3; y += 4) {
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
    }
}

void magnifier(QPainter& p, QPointF centre, double radius) {
    // The handle goes first so that the lens covers its inner end, which starts almost on the rim.
    // With centre 13 and radius 10 it ends at (30, 30), just inside the box with its cap.
    p.setPen(ink(3.4, kInk));
    p.drawLine(centre + QPointF(radius * 0.7, radius * 0.7),
               centre + QPointF(radius * 1.7, radius * 1.7));
    p.setPen(ink(2.0, kInk));
    p.setBrush(QColor(210, 232, 250, 220));
    p.drawEllipse(centre, radius, radius);
}

// Label and shutter are fractions of r, so the disk also works in the narrower 13 x 16 space of
// glyphSysBar.
void floppy(QPainter& p, const QRectF& r) {
    p.setPen(ink(1.4));
    p.setBrush(kBlue);
    p.drawRoundedRect(r, 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(r.left() + r.width() * 0.2, r.top() + r.height() * 0.5, r.width() * 0.6,
                      r.height() * 0.42));
    p.setBrush(kSteel);
    p.drawRect(QRectF(r.left() + r.width() * 0.3, r.top(), r.width() * 0.4, r.height() * 0.3));
}

void photo(QPainter& p, const QRectF& r) {
    p.setPen(ink(1.4));
    p.setBrush(kSky);
    p.drawRect(r);
    p.setPen(Qt::NoPen);
    p.setBrush(kSun);
    p.drawEllipse(QPointF(r.right() - r.width() * 0.25, r.top() + r.height() * 0.3),
                  r.width() * 0.1, r.width() * 0.1);
    p.setBrush(kGreen);
    p.drawPolygon(QPolygonF({QPointF(r.left() + 1, r.bottom()),
                             QPointF(r.left() + r.width() * 0.35, r.top() + r.height() * 0.35),
                             QPointF(r.left() + r.width() * 0.65, r.bottom())}));
    p.setBrush(kGreen.darker(130));
    p.drawPolygon(QPolygonF({QPointF(r.left() + r.width() * 0.45, r.bottom()),
                             QPointF(r.left() + r.width() * 0.7, r.top() + r.height() * 0.55),
                             QPointF(r.right() - 1, r.bottom())}));
}

// A grid of thumbnails, with the cells in `marked` (bit per cell, row by row) highlighted.
void grid(QPainter& p, const QRectF& r, int columns, int rows, unsigned marked) {
    const double w = r.width() / columns;
    const double h = r.height() / rows;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Bit row * columns + column belongs to the cell: 1 marks the top left one, 0xF all
            // four of a 2 x 2 grid. The shift must stay below the width of unsigned, so with 32
            // bits a grid can hold at most 32 cells.
            const bool on = (marked >> (row * columns + column) & 1U) != 0;
            p.setPen(ink(on ? 2.0 : 1.2, on ? kRed : kInk));
            p.setBrush(on ? QColor(255, 220, 120) : kPaper);
            p.drawRect(QRectF(r.left() + column * w + 1, r.top() + row * h + 1, w - 2, h - 2));
        }
    }
}

void camera(QPainter& p, const QRectF& r) {
    p.setPen(ink(1.4));
    p.setBrush(QColor(60, 64, 72));
    p.drawRoundedRect(
        QRectF(r.left() + r.width() * 0.3, r.top(), r.width() * 0.3, r.height() * 0.25), 1.5, 1.5);
    p.setBrush(kSteel);
    // The body starts at 0.18 of the height and the hump behind it ends at 0.25, so the overlap
    // hides the hump's lower edge.
    p.drawRoundedRect(QRectF(r.left(), r.top() + r.height() * 0.18, r.width(), r.height() * 0.82),
                      3, 3);
    p.setBrush(QColor(30, 34, 40));
    const QPointF lens(r.center().x(), r.top() + r.height() * 0.6);
    p.drawEllipse(lens, r.height() * 0.3, r.height() * 0.3);
    p.setBrush(QColor(90, 140, 210));
    p.drawEllipse(lens, r.height() * 0.15, r.height() * 0.15);
    p.setPen(Qt::NoPen);
    p.setBrush(kSun);
    p.drawEllipse(QPointF(r.right() - 3.5, r.top() + r.height() * 0.32), 1.5, 1.5);
}

// The small strip under the bar-switch glyphs that says "a bar".
void barStrip(QPainter& p) {
    p.setPen(ink(1.0));
    p.setBrush(QColor(240, 157, 124));
    // The strip has a fixed place from y 25 to 30, so the picture above it has to end before 25.
    p.drawRect(QRectF(3, 25, 26, 5));
    p.setBrush(kPaper);
    for (int i = 0; i < 4; ++i) {
        p.drawRect(QRectF(5 + i * 6, 26, 4, 3));
    }
}

void chevrons(QPainter& p, bool up) {
    for (int i = 0; i < 2; ++i) {
        // The first chevron leads and the lighter second one trails 9 units behind. Up gives
        // baselines 14 and 23 with points at 6 and 15; down gives 18 and 9 with points at 26 and
        // 17, the mirror image about y 16.
        const double y = up ? 14 + i * 9 : 18 - i * 9;
        const double dy = up ? -8 : 8;
        p.setPen(ink(1.4, kInk));
        p.setBrush(i == 0 ? kBlue : kBlue.lighter(140));
        p.drawPolygon(QPolygonF(
            {QPointF(5, y), QPointF(16, y + dy), QPointF(27, y), QPointF(27, y + (up ? 5 : -5)),
             QPointF(16, y + dy + (up ? 5 : -5)), QPointF(5, y + (up ? 5 : -5))}));
    }
}

void triangleShape(QPainter& p, QPolygonF shape, const QColor& fill) {
    p.setPen(ink(1.4));
    p.setBrush(fill);
    p.drawPolygon(shape);
}

} // namespace

void glyphExit(QPainter& p) {
    p.setPen(ink(1.6));
    p.setBrush(QColor(150, 100, 60));
    p.drawRect(QRectF(4, 3, 14, 26));
    p.setBrush(QColor(110, 70, 40));
    p.drawPolygon(QPolygonF({QPointF(4, 3), QPointF(12, 6), QPointF(12, 31), QPointF(4, 29)}));
    arrow(p, QPointF(15, 16), QPointF(30, 16), kRed);
}

void glyphOpen(QPainter& p) {
    p.setPen(ink(1.4));
    p.setBrush(kFolder.darker(115));
    p.drawPolygon(QPolygonF({QPointF(2, 8), QPointF(11, 8), QPointF(14, 11), QPointF(26, 11),
                             QPointF(26, 27), QPointF(2, 27)}));
    p.setBrush(kFolder);
    p.drawPolygon(QPolygonF({QPointF(6, 15), QPointF(31, 15), QPointF(26, 27), QPointF(2, 27)}));
    arrow(p, QPointF(21, 12), QPointF(21, 1), kGreen, 2.4);
}

void glyphSave(QPainter& p) {
    floppy(p, QRectF(4, 4, 24, 24));
}

void glyphSaveAs(QPainter& p) {
    floppy(p, QRectF(2, 6, 21, 21));
    p.setPen(ink(1.2));
    p.setBrush(kSun);
    p.drawPolygon(QPolygonF(
        {QPointF(17, 27), QPointF(28, 13), QPointF(31, 16), QPointF(20, 30), QPointF(16, 31)}));
}

void glyphPrint(QPainter& p) {
    page(p, QRectF(9, 2, 14, 13));
    p.setPen(ink(1.4));
    p.setBrush(kSteel);
    // The body covers the lower end of the page, and the next sheet covers the body, so paper
    // seems to go in at the top and come out below.
    p.drawRoundedRect(QRectF(3, 13, 26, 12), 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(8, 21, 16, 9));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(25, 17), 1.4, 1.4);
}

void glyphPrintPreview(QPainter& p) {
    page(p, QRectF(4, 2, 18, 26));
    magnifier(p, QPointF(18, 17), 6);
}

void glyphPreference(QPainter& p) {
    // A serial connector with its pins and cable.
    p.setPen(ink(1.4));
    p.setBrush(kSteel);
    p.drawPolygon(QPolygonF({QPointF(3, 7), QPointF(29, 7), QPointF(25, 19), QPointF(7, 19)}));
    p.setPen(Qt::NoPen);
    p.setBrush(kSun);
    for (int i = 0; i < 5; ++i) {
        p.drawEllipse(QPointF(8 + i * 4, 11), 1.2, 1.2);
    }
    for (int i = 0; i < 4; ++i) {
        p.drawEllipse(QPointF(10 + i * 4, 15), 1.2, 1.2);
    }
    p.setPen(ink(3.0, kInk));
    // The cable is an open curve; without this the pin colour would fill the space between it and
    // the line joining its ends.
    p.setBrush(Qt::NoBrush);
    QPainterPath cable;
    cable.moveTo(16, 19);
    cable.cubicTo(16, 26, 6, 24, 6, 31);
    p.drawPath(cable);
}

void glyphHelp(QPainter& p) {
    p.setPen(ink(1.4));
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(16, 16), 13, 13);
    QPainterPath mark;
    mark.moveTo(11.5, 12.5);
    mark.cubicTo(11.5, 6.5, 20.5, 6.5, 20.5, 12);
    mark.cubicTo(20.5, 16, 16, 15.5, 16, 20);
    p.setPen(ink(3.2, kPaper));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mark);
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(16, 24.5), 2, 2);
}

void glyphPingPort(QPainter& p) {
    p.setPen(ink(1.4));
    p.setBrush(kRed);
    p.drawEllipse(QPointF(8, 24), 3.5, 3.5);
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 3; ++i) {
        const double r = 6.5 * i;
        p.setPen(ink(2.4, i == 3 ? kBlue.lighter(130) : kBlue));
        // drawArc counts in sixteenths of a degree, so each arc runs from 5 to 85 degrees, up and
        // to the right of the dot. The largest radius, 19.5, still stays inside the box, reaching
        // towards x 27.5 and y 4.5.
        p.drawArc(QRectF(8 - r, 24 - r, 2 * r, 2 * r), 5 * 16, 80 * 16);
    }
}

void glyphLoadIndex(QPainter& p) {
    grid(p, QRectF(2, 2, 28, 18), 3, 2, 0);
    arrow(p, QPointF(16, 17), QPointF(16, 31), kGreen, 3.0);
}

void glyphLoadImages(QPainter& p) {
    photo(p, QRectF(3, 2, 26, 18));
    arrow(p, QPointF(16, 16), QPointF(16, 31), kGreen, 3.0);
}

void glyphDeleteAll(QPainter& p) {
    p.setPen(ink(1.4));
    p.setBrush(kSteel);
    p.drawRect(QRectF(6, 6, 20, 3));
    p.drawRect(QRectF(13, 3, 6, 3));
    p.setBrush(kSteel.lighter(130));
    p.drawPolygon(QPolygonF({QPointF(8, 9), QPointF(24, 9), QPointF(22, 30), QPointF(10, 30)}));
    p.setPen(ink(1.4, kInk));
    for (int i = 0; i < 3; ++i) {
        p.drawLine(QPointF(12.5 + i * 3.5, 12), QPointF(12.5 + i * 3.2, 27));
    }
    p.setPen(ink(3.0, kRed));
    p.drawLine(QPointF(3, 3), QPointF(29, 29));
}

void glyphSelectAll(QPainter& p) {
    grid(p, QRectF(2, 4, 28, 24), 2, 2, 0xF);
}

void glyphCancelSelect(QPainter& p) {
    grid(p, QRectF(2, 4, 28, 24), 2, 2, 0);
    p.setPen(ink(3.2, kRed));
    p.drawLine(QPointF(8, 8), QPointF(24, 24));
    p.drawLine(QPointF(24, 8), QPointF(8, 24));
}

void glyphReturnToIndex(QPainter& p) {
    grid(p, QRectF(12, 12, 18, 18), 2, 2, 1);
    p.setPen(ink(3.0, kGreen));
    p.setBrush(Qt::NoBrush);
    QPainterPath back;
    back.moveTo(24, 9);
    back.cubicTo(24, 2, 8, 2, 6, 12);
    p.drawPath(back);
    // The curve ends at (6, 12) and the tip lies at (5.5, 16), so the head covers the stroke's
    // end.
    arrowHead(p, QPointF(7, 6), QPointF(5.5, 16), 8, kGreen);
}

void glyphZoomIn(QPainter& p) {
    magnifier(p, QPointF(13, 13), 10);
    p.setPen(ink(2.8, kInk));
    p.drawLine(QPointF(8, 13), QPointF(18, 13));
    p.drawLine(QPointF(13, 8), QPointF(13, 18));
}

void glyphZoomOut(QPainter& p) {
    magnifier(p, QPointF(13, 13), 10);
    p.setPen(ink(2.8, kInk));
    p.drawLine(QPointF(8, 13), QPointF(18, 13));
}

void glyphTurnRight(QPainter& p) {
    photo(p, QRectF(9, 11, 14, 11));
    // The negative span runs clockwise from the upper left over the top to the bottom.
    // glyphTurnLeft starts at 20 degrees and turns the other way, which gives the mirror image.
    curvedArrow(p, QPointF(16, 16), 12, 160, -250, kBlue);
}

void glyphTurnLeft(QPainter& p) {
    photo(p, QRectF(9, 11, 14, 11));
    curvedArrow(p, QPointF(16, 16), 12, 20, 250, kBlue);
}

void glyphTurn180(QPainter& p) {
    // The photo sits 6 units lower than in the other turn glyphs because the half circle takes up
    // the upper part.
    photo(p, QRectF(9, 17, 14, 11));
    curvedArrow(p, QPointF(16, 16), 11, 180, -180, kRed);
}

void glyphFlipVertical(QPainter& p) {
    triangleShape(p, QPolygonF({QPointF(6, 13), QPointF(26, 13), QPointF(16, 2)}), kBlue);
    triangleShape(p, QPolygonF({QPointF(6, 19), QPointF(26, 19), QPointF(16, 30)}),
                  kBlue.lighter(160));
    // ink makes solid lines only, so the dashed axis needs a pen of its own. The triangles mirror
    // each other about it: y 13 and 19, 2 and 30.
    p.setPen(QPen(kRed, 1.6, Qt::DashLine));
    p.drawLine(QPointF(2, 16), QPointF(30, 16));
}

void glyphFlipHorizontal(QPainter& p) {
    triangleShape(p, QPolygonF({QPointF(13, 6), QPointF(13, 26), QPointF(2, 16)}), kBlue);
    triangleShape(p, QPolygonF({QPointF(19, 6), QPointF(19, 26), QPointF(30, 16)}),
                  kBlue.lighter(160));
    p.setPen(QPen(kRed, 1.6, Qt::DashLine));
    p.drawLine(QPointF(16, 2), QPointF(16, 30));
}

void glyphCopy(QPainter& p) {
    page(p, QRectF(3, 2, 16, 20));
    page(p, QRectF(12, 10, 16, 20));
}

void glyphBright(QPainter& p) {
    p.setPen(ink(2.2, QColor(220, 140, 20)));
    for (int i = 0; i < 8; ++i) {
        const double a = qDegreesToRadians(45.0 * i);
        // The disc with its outline reaches 8.2 units out, so a gap remains before the rays. With
        // its round cap a ray ends at 15.6, just inside the box.
        p.drawLine(QPointF(16 + 10 * std::cos(a), 16 + 10 * std::sin(a)),
                   QPointF(16 + 14.5 * std::cos(a), 16 + 14.5 * std::sin(a)));
    }
    p.setPen(ink(1.4, QColor(220, 140, 20)));
    p.setBrush(kSun);
    p.drawEllipse(QPointF(16, 16), 7.5, 7.5);
}

void glyphSysBar(QPainter& p) {
    p.setPen(ink(1.3));
    p.setBrush(kFolder);
    p.drawPolygon(QPolygonF({QPointF(3, 6), QPointF(10, 6), QPointF(12, 9), QPointF(17, 9),
                             QPointF(17, 21), QPointF(3, 21)}));
    floppy(p, QRectF(16, 5, 13, 16));
    barStrip(p);
}

void glyphCameraBar(QPainter& p) {
    camera(p, QRectF(4, 4, 24, 18));
    barStrip(p);
}

void glyphImageBar(QPainter& p) {
    photo(p, QRectF(4, 4, 24, 18));
    barStrip(p);
}

void glyphPrevious(QPainter& p) {
    chevrons(p, true);
}

void glyphNext(QPainter& p) {
    chevrons(p, false);
}

void glyphOk(QPainter& p) {
    p.setPen(ink(4.0, kGreen));
    p.setBrush(Qt::NoBrush);
    // drawPolyline leaves the ends unjoined, where drawPolygon would close the tick into a
    // triangle.
    p.drawPolyline(QPolygonF({QPointF(5, 17), QPointF(13, 25), QPointF(27, 7)}));
}

void glyphCancel(QPainter& p) {
    p.setPen(ink(4.0, kRed));
    p.drawLine(QPointF(7, 7), QPointF(25, 25));
    p.drawLine(QPointF(25, 7), QPointF(7, 25));
}

void glyphSet(QPainter& p) {
    // A dial with its pointer turned to the chosen value.
    p.setPen(ink(1.6));
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(16, 17), 12, 12);
    p.setPen(ink(1.2, kSteel));
    for (int i = 0; i < 9; ++i) {
        // Nine marks run clockwise from 225 degrees, the lower left, to -45, the lower right,
        // which leaves the bottom of the dial open.
        const double a = qDegreesToRadians(225.0 - 33.75 * i);
        p.drawLine(QPointF(16 + 9 * std::cos(a), 17 - 9 * std::sin(a)),
                   QPointF(16 + 11 * std::cos(a), 17 - 11 * std::sin(a)));
    }
    p.setPen(ink(2.6, kRed));
    // The pointer goes 7 right and 7 up, which is 45 degrees, between the sixth and seventh marks.
    p.drawLine(QPointF(16, 17), QPointF(23, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(16, 17), 2, 2);
}
