// Which format a picture file holds: decided here and nowhere else, from the file's first bytes,
// before any reader sees the file. BMP, JPEG and PNG content is recognised whatever the file is
// called: Save writes BMP content under an opened JPEG's own .JPG name, and that file must open
// again.
#include "imaging_internal.h"

#include <QFile>

namespace imaging::internal {

namespace {

// What the first bytes say.
enum class Content { Bmp, Jpeg, Png, Unknown };

Content contentOf(const QByteArray& head) {
    if (head.startsWith("\xFF\xD8\xFF")) {
        return Content::Jpeg;
    }
    if (head.startsWith("BM")) {
        return Content::Bmp;
    }
    if (head.startsWith("\x89PNG\r\n\x1A\n")) {
        return Content::Png;
    }
    return Content::Unknown;
}

QString contentName(Content content) {
    switch (content) {
    case Content::Bmp:
        return QStringLiteral("a BMP picture");
    case Content::Jpeg:
        return QStringLiteral("a JPEG picture");
    case Content::Png:
        return QStringLiteral("a PNG picture");
    case Content::Unknown:
        break;
    }
    return QStringLiteral("no BMP, JPEG or PNG picture");
}

} // namespace

bool decideFileFormat(const QByteArray& head, const QString& path, FileFormat& format,
                      QString& why) {
    // The extension does not decide: a .jpg holding a BMP is read as the BMP it is. Anything
    // else (a GIF, text) is refused, whatever its name promises.
    switch (contentOf(head)) {
    case Content::Bmp:
        format = FileFormat::Bmp;
        return true;
    case Content::Jpeg:
        format = FileFormat::Jpeg;
        return true;
    case Content::Png:
        format = FileFormat::Png;
        return true;
    case Content::Unknown:
        break;
    }
    why = QStringLiteral("%1 holds %2").arg(path, contentName(contentOf(head)));
    return false;
}

FileResult readPictureFile(const QString& path, QByteArray& bytes, FileFormat& format) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return FileResult::failure(
            QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()));
    }
    if (file.isSequential()) {
        return FileResult::failure(QStringLiteral("%1 is not a regular file").arg(path));
    }
    const qint64 size = file.size();
    if (size == 0) {
        return FileResult::failure(QStringLiteral("%1 is empty").arg(path));
    }
    if (size > kMaxFileBytes) {
        return FileResult::failure(
            QStringLiteral("%1 is too large to open (%2 bytes)").arg(path).arg(size));
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || bytes.size() != size) {
        return FileResult::failure(
            QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    }
    QString why;
    if (!decideFileFormat(bytes, path, format, why)) {
        return FileResult::failure(why);
    }
    return FileResult::success();
}

} // namespace imaging::internal
