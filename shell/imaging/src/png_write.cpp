// Writing PNG files with Qt's image writer: lossless, with the photo's metadata put into the
// encoded bytes, through a new file renamed over the old one.
#include "imaging_internal.h"
#include "metadata_embed.h"

#include "save_file.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

namespace imaging {

FileResult savePng(const QString& path, const CDibImage& image, const PhotoMetadata& metadata) {
    if (FileResult ok = internal::checkSavable24(image, path, QStringLiteral("PNG")); !ok) {
        return ok;
    }
    // The pixel block is wrapped, not copied; mirrored() makes the one upright copy the writer
    // needs, since the rows are stored bottom row first.
    const QImage bottomUp(image.bits, image.width(), image.height(), image.RowBytes(),
                          QImage::Format_BGR888);
    const QImage upright = bottomUp.mirrored(false, true);
    if (upright.isNull()) {
        return FileResult::failure(QStringLiteral("Not enough memory to save %1").arg(path));
    }
    // Encoded in memory first, then written: a write that fails part way (a full disk) then
    // fails in our own write, not inside the PNG library, which would lose its row buffer when
    // it gives up.
    QByteArray png;
    QBuffer buffer(&png);
    QImageWriter writer(&buffer, "png");
    if (!buffer.open(QIODevice::WriteOnly) || !writer.write(upright)) {
        return FileResult::failure(
            QStringLiteral("Cannot encode %1: %2").arg(path, writer.errorString()));
    }
    buffer.close();
    if (FileResult embedded =
            internal::embedMetadata(png, metadata, image.width(), image.height(), path);
        !embedded) {
        return embedded;
    }
    return saveFileReplacing(path,
                             [&png](QIODevice& file) { return file.write(png) == png.size(); });
}

} // namespace imaging
