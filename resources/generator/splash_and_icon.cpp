// The splash picture shown at start-up (Splash.png, 400 x 250: a camera at dawn with a wren on
// it and the title in stroked letters) and the application icon (Icon/lumetta_<size>.png at
// 16, 32, 48, 64 and 128 pixels: a lens with a wren in front of it), each also at every ratio
// (Splash@2x.png is 800 x 500, Icon/lumetta_16@2x.png 32 x 32).
#include "artwork.h"
#include "artwork_manifest.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

constexpr int kSplashWidth = 400;
constexpr int kSplashHeight = 250;

// Paints back to front. The small block on top comes first because the body hides its lower edge:
// for a body 100 high it is 24 high, starts 18 above the body and loses its last 6. The sizes
// follow body, except for the pen, the corner radii and the yellow dot.
void drawCamera(QPainter& p, const QRectF& body) {
    p.setPen(QPen(QColor(30, 32, 38), 2));
    p.setBrush(QColor(70, 74, 84));
    p.drawRoundedRect(QRectF(body.left() + body.width() * 0.15, body.top() - body.height() * 0.18,
                             body.width() * 0.3, body.height() * 0.24),
                      4, 4);
    QLinearGradient metal(body.topLeft(), body.bottomLeft());
    metal.setColorAt(0, QColor(176, 184, 196));
    metal.setColorAt(1, QColor(104, 112, 124));
    p.setBrush(metal);
    p.drawRoundedRect(body, 10, 10);
    const QPointF lens = body.center() + QPointF(0, body.height() * 0.05);
    const double r = body.height() * 0.36;
    p.setBrush(QColor(36, 38, 44));
    p.drawEllipse(lens, r, r);
    // The centre lies up and to the left, so the glass looks lit from there. With r = 36 the
    // gradient reaches 28.8, while the far rim of the glass is about 40 away and keeps the dark
    // end colour.
    QRadialGradient glass(lens - QPointF(r * 0.3, r * 0.3), r * 0.8);
    glass.setColorAt(0, QColor(150, 200, 250));
    glass.setColorAt(1, QColor(20, 40, 90));
    p.setBrush(glass);
    p.drawEllipse(lens, r * 0.7, r * 0.7);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 160));
    p.drawEllipse(lens - QPointF(r * 0.25, r * 0.25), r * 0.15, r * 0.12);
    p.setBrush(QColor(250, 196, 40));
    p.drawEllipse(QPointF(body.right() - 16, body.top() + 14), 5, 5);
}

QImage splash(int ratio) {
    QImage image(kSplashWidth * ratio, kSplashHeight * ratio, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(ratio, ratio);
    QLinearGradient sky(0, 0, 0, kSplashHeight);
    sky.setColorAt(0, QColor(250, 214, 170));
    sky.setColorAt(0.6, QColor(240, 157, 124));
    sky.setColorAt(1, QColor(200, 110, 90));
    // A new QImage has undefined pixels, so this fill must cover the whole picture before anything
    // else is drawn.
    p.fillRect(QRect(0, 0, kSplashWidth, kSplashHeight), sky);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 190));
    p.drawEllipse(QPointF(90, 150), 38, 38);
    QPainterPath hills;
    hills.moveTo(0, 200);
    hills.cubicTo(80, 160, 160, 170, 240, 195);
    hills.cubicTo(300, 212, 350, 180, 400, 185);
    hills.lineTo(400, 250);
    hills.lineTo(0, 250);
    hills.closeSubpath();
    p.setBrush(QColor(120, 80, 70));
    p.drawPath(hills);

    drawCamera(p, QRectF(215, 110, 150, 100));
    // Without save and restore the title and the border would be moved and enlarged too. The
    // wren's 32-unit box becomes 60.8 wide and ends near y = 99, just below the top of the
    // camera's upper block at y = 92.
    p.save();
    p.translate(245, 38);
    p.scale(1.9, 1.9);
    drawWren(p, 0.3);
    p.restore();

    // The same letters are stroked twice: the wide dark pen has to go first, so that the narrower
    // light one leaves a dark rim around it.
    drawTitle(p, QStringLiteral("LUMETTA"), QPointF(28, 34), 34,
              QPen(QColor(90, 40, 30), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    drawTitle(p, QStringLiteral("LUMETTA"), QPointF(28, 34), 34,
              QPen(QColor(255, 250, 240), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    p.setPen(QPen(QColor(90, 40, 30), 2));
    p.setBrush(Qt::NoBrush);
    // The 2-wide pen is centred on the rectangle's edge, so an inset of 1 makes the border fill
    // units 0 to 2 without being cut off.
    p.drawRect(QRectF(1, 1, kSplashWidth - 2, kSplashHeight - 2));
    p.end();
    return image;
}

} // namespace

// Works in the painter's current coordinates, so the caller sets the scale beforehand. The
// translate and scale for the wren are not undone at the end: a caller that goes on drawing must
// save and restore the painter around this call.
void drawAppIcon(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(90, 40, 30), 2));
    p.setBrush(kBarColour);
    p.drawRoundedRect(QRectF(1, 1, 62, 62), 12, 12);
    p.setBrush(QColor(36, 38, 44));
    p.drawEllipse(QPointF(32, 32), 25, 25);
    QRadialGradient glass(QPointF(26, 26), 22);
    glass.setColorAt(0, QColor(150, 200, 250));
    glass.setColorAt(1, QColor(20, 40, 90));
    p.setBrush(glass);
    p.drawEllipse(QPointF(32, 32), 18, 18);
    p.translate(14, 14);
    p.scale(1.15, 1.15);
    drawWren(p, 0.6);
}

QImage appIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // The divisor is a double because size may be below 64: 16 gives 0.25, where integer division
    // would give 0.
    p.scale(size / 64.0, size / 64.0);
    drawAppIcon(p);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

bool writeSplashAndIcon(ArtworkWriter& writer) {
    bool ok = true;
    for (const int ratio : datafile::kDrawnRatios) {
        // The write stands before "&& ok" so that it still runs after an earlier failure.
        ok = writer.writePng(fileAtRatio(datafile::kSplash, ratio), splash(ratio)) && ok;
        for (const datafile::Icon& file : datafile::kIcons) {
            // Each twin is drawn afresh at its full pixel size, not enlarged: size 16 at ratio 2
            // calls appIcon(32).
            ok = writer.writePng(fileAtRatio(file.file, ratio), appIcon(file.size * ratio)) && ok;
        }
    }
    return ok;
}
