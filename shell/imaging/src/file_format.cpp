// Which format a picture file holds: decided here and nowhere else, from the file's first bytes,
// before any reader sees the file. BMP, JPEG and PNG content is recognised whatever the file is
// called: Save writes BMP content under an opened JPEG's own .JPG name, and that file must open
// again.
#include "imaging_internal.h"
#include "native_file_name.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

// What stands at a name that is not a regular file, for the refusal.
QString kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return QStringLiteral("a folder");
    }
    if (S_ISFIFO(mode)) {
        return QStringLiteral("a FIFO");
    }
    if (S_ISSOCK(mode)) {
        return QStringLiteral("a socket");
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return QStringLiteral("a device");
    }
    return QStringLiteral("not a regular file");
}

// Opens path for reading when it is a regular file. The open does not block (a FIFO or a
// terminal at the name would otherwise hold the window until someone writes to it), and the
// opened file is asked what it is, so that nothing can be swapped in between a look and the
// open.
FileResult openRegularFile(const QString& path, QFile& file) {
    const int fd = ::open(nativeFileName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return FileResult::failure(QStringLiteral("Cannot open %1: %2")
                                       .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const QString kind = kindOf(info.st_mode);
        ::close(fd);
        return FileResult::failure(QStringLiteral("%1 is %2, not a picture file").arg(path, kind));
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return FileResult::failure(
            QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()));
    }
    return FileResult::success();
}

} // namespace

FileResult readPictureFile(const QString& path, QByteArray& bytes, FileFormat& format) {
    QFile file(path);
    if (FileResult opened = openRegularFile(path, file); !opened) {
        return opened;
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
