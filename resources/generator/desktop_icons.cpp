// The application icon for the desktop's icon theme: the PNG sizes a launcher asks for, and a
// scalable SVG drawn by the same painter calls, so every size shows the same picture.
#include "artwork.h"

#include <QBuffer>
#include <QSvgGenerator>

namespace {

QByteArray appIconSvg() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(64, 64));
    svg.setViewBox(QRectF(0, 0, 64, 64));
    svg.setTitle(QStringLiteral("Lumetta"));
    svg.setDescription(QStringLiteral("A lens with a wren in front of it"));
    QPainter p(&svg);
    drawAppIcon(p);
    p.end();
    return bytes;
}

} // namespace

bool writeDesktopIcons(ArtworkWriter& writer, const QString& iconName, const QList<int>& sizes) {
    bool ok = true;
    for (const int size : sizes) {
        const QString path = QStringLiteral("hicolor/%1x%1/apps/%2.png").arg(size).arg(iconName);
        ok = writer.writePng(path, appIcon(size)) && ok;
    }
    const QString svgPath = QStringLiteral("hicolor/scalable/apps/%1.svg").arg(iconName);
    return writer.write(svgPath, appIconSvg()) && ok;
}
