// The private per-user temporary folder and the checks that keep its files from being reached
// through symbolic links.
#include "temp_folder.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The folder the photos go to, before it is checked.
QString candidateFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QDir(runtime).exists()) {
        return QDir(runtime).filePath(QStringLiteral("lumetta"));
    }
    return QDir(QDir::tempPath()).filePath(QStringLiteral("lumetta-%1").arg(::geteuid()));
}

} // namespace

QString TempFolder::filePath(const QString& name) const {
    if (!ok() || name.isEmpty()) {
        return QString();
    }
    return path + QLatin1Char('/') + name;
}

TempFolder privateTempFolder() {
    TempFolder folder;
    const QString path = candidateFolder();
    const QByteArray native = QFile::encodeName(path);

    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        folder.error = QStringLiteral("Cannot create the temporary folder %1: %2")
                           .arg(path, systemError(errno));
        return folder;
    }
    // lstat, so that a link planted at the name is seen as a link and never followed.
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0) {
        folder.error = QStringLiteral("Cannot examine the temporary folder %1: %2")
                           .arg(path, systemError(errno));
        return folder;
    }
    if (S_ISLNK(info.st_mode)) {
        folder.error =
            QStringLiteral("The temporary folder %1 is a symbolic link; refusing it").arg(path);
        return folder;
    }
    if (!S_ISDIR(info.st_mode)) {
        folder.error = QStringLiteral("The temporary folder %1 is not a folder").arg(path);
        return folder;
    }
    if (info.st_uid != ::geteuid()) {
        folder.error =
            QStringLiteral("The temporary folder %1 belongs to another user; refusing it")
                .arg(path);
        return folder;
    }
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        folder.error =
            QStringLiteral("The temporary folder %1 can be written by others; refusing it")
                .arg(path);
        return folder;
    }
    // Ours and writable only by us: make sure no one else can read the photos either.
    if ((info.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0) {
        folder.error = QStringLiteral("Cannot make the temporary folder %1 private: %2")
                           .arg(path, systemError(errno));
        return folder;
    }
    folder.path = path;
    return folder;
}

std::unique_ptr<QFile> openNoFollowForReading(const QString& path, QString* error) {
    auto fail = [&](const QString& reason) {
        if (error != nullptr) {
            *error = reason;
        }
        return std::unique_ptr<QFile>();
    };
    if (path.isEmpty()) {
        return fail(QStringLiteral("No file name"));
    }
    // O_NONBLOCK keeps a FIFO at the name from blocking the open; it is refused below anyway.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int openError = errno;
        if (openError == ELOOP) {
            return fail(QStringLiteral("%1 is a symbolic link; refusing to open it").arg(path));
        }
        return fail(QStringLiteral("Cannot open %1: %2").arg(path, systemError(openError)));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(QStringLiteral("%1 is not a regular file").arg(path));
    }
    auto file = std::make_unique<QFile>(path);
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(QStringLiteral("Cannot open %1: %2").arg(path, file->errorString()));
    }
    return file;
}

FileResult checkWritableTarget(const QString& path) {
    if (path.isEmpty()) {
        return FileResult::failure(QStringLiteral("No file name"));
    }
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        if (errno == ENOENT) {
            return FileResult::success();
        }
        return FileResult::failure(
            QStringLiteral("Cannot examine %1: %2").arg(path, systemError(errno)));
    }
    if (S_ISLNK(info.st_mode)) {
        return FileResult::failure(
            QStringLiteral("%1 is a symbolic link; refusing to write through it").arg(path));
    }
    if (!S_ISREG(info.st_mode)) {
        return FileResult::failure(QStringLiteral("%1 is not a regular file").arg(path));
    }
    return FileResult::success();
}
