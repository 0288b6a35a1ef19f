// Copy to the clipboard: the bitmap file and the images offered beside it.
#include "clipboard_copy.h"

#include "main_window_state.h"
#include "photo_store.h"

#include <QBuffer>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>

#include <cstring>

namespace {

const QString kBmpMime = QStringLiteral("image/bmp");
const QString kPngMime = QStringLiteral("image/png");

// The shared test for a picture that can be copied; the functions below read the header, size and
// bits only after it has passed.
bool hasPixels(const CDibImage& image) {
    return !image.isEmpty() && image.bits != nullptr && image.width() > 0 && image.height() > 0;
}

} // namespace

QByteArray packedDib(const CDibImage& image) {
    if (!hasPixels(image)) {
        return QByteArray();
    }
    // The colour table belongs to the packed format: without it a table-indexed picture would
    // be read with the pixel rows shifted into the place of its colours.
    const qsizetype headerBytes = image.headerBytes();
    const qsizetype pixelBytes = image.pixelBytes();
    // Left uninitialized because the two copies below fill it completely: the header bytes first,
    // then the pixel rows directly behind them.
    QByteArray packed(headerBytes + pixelBytes, Qt::Uninitialized);
    std::memcpy(packed.data(), image.header, static_cast<std::size_t>(headerBytes));
    std::memcpy(packed.data() + headerBytes, image.bits, static_cast<std::size_t>(pixelBytes));
    return packed;
}

QByteArray bitmapFile(const CDibImage& image) {
    if (!hasPixels(image)) {
        return QByteArray();
    }
    QByteArray file;
    QBuffer buffer(&file);
    if (!buffer.open(QIODevice::WriteOnly) || !image.Write(buffer)) {
        return QByteArray();
    }
    return file;
}

QImage uprightImage(const CDibImage& image) {
    if (!hasPixels(image)) {
        return QImage();
    }
    if (image.bitCount() == 24) {
        // The rows wrapped as they are, then flipped into a copy of their own.
        const QImage wrapped(image.bits, image.width(), image.height(), image.RowBytes(),
                             QImage::Format_BGR888);
        // Flipping and converting produce an image with its own pixels, so the result stays valid
        // after the source picture is freed.
        return wrapped.mirrored(false, true).convertToFormat(QImage::Format_RGB888);
    }
    QImage upright(image.width(), image.height(), QImage::Format_RGB888);
    if (upright.isNull()) {
        return upright;
    }
    // A new QImage holds undefined pixels, so anything Draw leaves uncovered would otherwise be
    // noise.
    upright.fill(Qt::black);
    QPainter painter(&upright);
    // A result of 0 is treated as failure, so a black picture is not offered as if it were the
    // photo.
    if (image.Draw(painter, QRect(0, 0, image.width(), image.height()), QPoint(0, 0)) == 0) {
        return QImage();
    }
    return upright;
}

std::unique_ptr<QMimeData> clipboardMimeData(const CDibImage& image) {
    // Programs on Linux read "image/bmp" as a whole .bmp file, file header included.
    const QByteArray file = bitmapFile(image);
    const QImage upright = uprightImage(image);
    if (file.isEmpty() || upright.isNull()) {
        return nullptr;
    }
    QByteArray png;
    QBuffer pngBuffer(&png);
    pngBuffer.open(QIODevice::WriteOnly);
    if (!upright.save(&pngBuffer, "PNG")) {
        return nullptr;
    }
    auto data = std::make_unique<QMimeData>();
    data->setData(kBmpMime, file);
    data->setData(kPngMime, png);
    data->setImageData(upright);
    return data;
}

bool SystemClipboard::offer(std::unique_ptr<QMimeData> data) {
    if (qGuiApp == nullptr || data == nullptr) {
        return false;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return false;
    }
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    // Qt's Wayland clipboard serves every image type of data that holds an image by encoding
    // that image afresh: the bitmap file would be Qt's (with its own resolution fields), not the
    // program's. There the data goes without Qt's image; Qt programs take the picture from the
    // PNG instead.
    if (wayland) {
        data->removeFormat(QStringLiteral("application/x-qt-image"));
    }
    // The data offered last. Qt's Wayland clipboard (up to Qt 6.4) never frees the data it is
    // given, a whole photo's worth at every copy: the data it held is freed here once it holds
    // other data. A clipboard that frees it itself has done so by then, and the pointer is null.
    static QPointer<QMimeData> offered;
    const QPointer<QMimeData> previous = offered;
    offered = data.get();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    clipboard->setMimeData(data.release(), QClipboard::Clipboard);
    QGuiApplication::restoreOverrideCursor();
    if (wayland && previous != nullptr && previous != offered &&
        clipboard->mimeData(QClipboard::Clipboard) != previous) {
        delete previous.data();
    }
    return true;
}

bool copyToClipboard(const CDibImage* image, ClipboardSink& sink) {
    if (image == nullptr) {
        return false;
    }
    // The data is complete before the sink sees it, so a picture that cannot be converted leaves
    // the clipboard's contents as they were.
    std::unique_ptr<QMimeData> data = clipboardMimeData(*image);
    if (data == nullptr) {
        return false;
    }
    return sink.offer(std::move(data));
}

const CDibImage* thumbnailToCopy(const PhotoStore& store) {
    // Must come before store.current(), as the current index need not name a listed record.
    if (!store.isListed(store.currentIndex)) {
        return nullptr;
    }
    const PhotoRecord& record = store.current();
    return record.hasThumbnail ? record.thumbnail.get() : nullptr;
}

const CDibImage* photoToCopy(const PhotoStore& store, const MainWindowState& state) {
    // A photo is copied only when the shown image comes from a file or the camera; with any other
    // source the answer is null, which copyToClipboard turns into false.
    if (state.imageSource != SourceFile && state.imageSource != SourceCamera) {
        return nullptr;
    }
    if (!store.isListed(store.currentIndex)) {
        return nullptr;
    }
    const PhotoRecord& record = store.current();
    // The flag decides, not the pointer alone: a record whose photo is not marked as in memory
    // gives null.
    return record.photoInMemory ? record.photo.get() : nullptr;
}
