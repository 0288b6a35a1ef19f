// Which format a picture file holds: decided here and nowhere else, from the file's first bytes
// and its extension, before any reader sees the file.
#include "imaging_internal.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

namespace imaging::internal {

namespace {

// What the first bytes say. PNG is recognised only to name it in the refusal.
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
    return QStringLiteral("neither a BMP nor a JPEG picture");
}

// The format an extension names, compared without regard to case; none for any other.
std::optional<FileFormat> formatNamedBy(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("bmp") || suffix == QLatin1String("dib")) {
        return FileFormat::Bmp;
    }
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ||
        suffix == QLatin1String("jpe") || suffix == QLatin1String("jfif")) {
        return FileFormat::Jpeg;
    }
    return std::nullopt;
}

} // namespace

bool decideFileFormat(const QByteArray& head, const QString& path, FileFormat& format,
                      QString& why) {
    const Content content = contentOf(head);
    const std::optional<FileFormat> named = formatNamedBy(path);
    std::optional<FileFormat> held;
    if (content == Content::Bmp) {
        held = FileFormat::Bmp;
    } else if (content == Content::Jpeg) {
        held = FileFormat::Jpeg;
    }

    if (!held) {
        why = QStringLiteral("%1 holds %2").arg(path, contentName(content));
        return false;
    }
    // A file named for one format that holds another is not what it claims to be.
    if (named && *named != *held) {
        why = QStringLiteral("%1 is named as a %2 file but holds %3")
                  .arg(path,
                       *named == FileFormat::Jpeg ? QStringLiteral("JPEG") : QStringLiteral("BMP"),
                       contentName(content));
        return false;
    }
    format = *held;
    return true;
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
