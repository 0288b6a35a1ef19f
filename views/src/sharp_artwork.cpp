/*
 * Picks the artwork file drawn for a device pixel ratio and decodes it. The ratio found travels
 * with the path, so that the reader can scale its size limit and tag the image to match.
 */
#include "sharp_artwork.h"

#include "artwork_manifest.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>

#include <cmath>

qreal screenRatio() {
    const auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return application != nullptr ? application->devicePixelRatio() : 1.0;
}

// Takes the first listed ratio that reaches deviceRatio, else the last one, so the list has to
// ascend: from 1, 2, 3, a device at 1.5 gets 2.
int artworkRatio(qreal deviceRatio) {
    int chosen = 1;
    for (const int ratio : datafile::kDrawnRatios) {
        chosen = ratio;
        // Ratios within a hair of a whole number (2.0000001) take that number.
        if (ratio >= deviceRatio - 1e-6) {
            break;
        }
    }
    return chosen;
}

QString pathAtRatio(const QString& relativePath, int ratio) {
    return QString::fromStdString(datafile::atRatio(relativePath.toStdString(), ratio));
}

SharpFile locateSharp(const DataFolders& folders, const QString& relativePath, qreal deviceRatio) {
    const int ratio = artworkRatio(deviceRatio);
    if (ratio > 1) {
        const QString twin = folders.locate(pathAtRatio(relativePath, ratio));
        if (QFileInfo(twin).isFile()) {
            return {twin, ratio};
        }
    }
    return {folders.locate(relativePath), 1};
}

QImage readSharpPicture(const DataFolders& folders, const QString& relativePath, int maxLogicalSide,
                        qreal deviceRatio) {
    const SharpFile file = locateSharp(folders, relativePath, deviceRatio);
    QImageReader reader(file.path);
    // The size is checked before decoding, so that a small file cannot unpack into a huge one.
    const QSize size = reader.size();
    const int limit = maxLogicalSide * file.ratio;
    // An unreadable size is refused too; a side limit of 100 admits 200 pixels at ratio 2.
    if (!size.isValid() || size.width() > limit || size.height() > limit) {
        return {};
    }
    QImage image = reader.read();
    if (!image.isNull()) {
        // Keeps the logical size independent of which file was found.
        image.setDevicePixelRatio(file.ratio);
    }
    return image;
}
