// Loading and saving TARN.CFG.
#include "color_parameter_file.h"

#include "color_parameter_check.h"
#include "model_internal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The file is the record's little-endian memory image.
static_assert(std::endian::native == std::endian::little,
              "TARN.CFG is read and written as the record's memory image");

QString colorParameterFilePath(const QString& folder) {
    return QDir(folder).filePath(QString::fromLatin1(kColorParameterFileName));
}

QByteArray colorParameterFileBytes(const ColorParameter& params) {
    return QByteArray(reinterpret_cast<const char*>(&params),
                      static_cast<qsizetype>(kColorParameterFileBytes));
}

ColorParameter colorParameterFromFileBytes(const QByteArray& bytes) {
    ColorParameter params = kDefaultColorParameter;
    const std::size_t n =
        std::min(static_cast<std::size_t>(bytes.size()), kColorParameterFileBytes);
    std::memcpy(&params, bytes.constData(), n);
    params.yPercent = kDefaultColorParameter.yPercent; // never taken from the file
    return params;
}

namespace {

FileResult writeFileImage(const QString& path, const ColorParameter& params) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return FileResult::failure(
            QStringLiteral("Cannot create %1: %2").arg(path, file.errorString()));
    }
    const QByteArray bytes = colorParameterFileBytes(params);
    return model_internal::finishSaveFile(file, file.write(bytes) == bytes.size(), path);
}

} // namespace

namespace {

FileResult notARegularFile(const QString& path) {
    return FileResult::failure(
        QStringLiteral("%1 is not a regular file (a folder, a device or a pipe); it is not used")
            .arg(path));
}

// Opens TARN.CFG for reading without ever waiting: O_NONBLOCK keeps a FIFO or a device at the
// name from blocking the open, and anything but a regular file is refused before a byte is
// read. -1, with *missing set when nothing (not even a dangling link) is at the name.
int openForReading(const QString& path, bool* missing, FileResult* failure) {
    *missing = false;
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        struct stat link {};
        *missing = error == ENOENT && ::lstat(native.constData(), &link) != 0;
        *failure =
            FileResult::failure(QStringLiteral("Cannot open %1: %2")
                                    .arg(path, QString::fromLocal8Bit(std::strerror(error))));
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        *failure = notARegularFile(path);
        return -1;
    }
    return fd;
}

} // namespace

FileResult loadColorParameters(const QString& folder, ColorParameter& params,
                               QStringList* replaced) {
    params = kDefaultColorParameter;
    if (replaced != nullptr) {
        replaced->clear();
    }
    const QString path = colorParameterFilePath(folder);
    bool missing = false;
    FileResult failure = FileResult::success();
    const int fd = openForReading(path, &missing, &failure);
    if (fd < 0) {
        // Only a missing file is created from the defaults; one that exists but cannot be read
        // is left alone, so its settings are not overwritten.
        return missing ? writeFileImage(path, params) : failure;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return FileResult::failure(
            QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()));
    }
    const QByteArray bytes = file.read(static_cast<qint64>(kColorParameterFileBytes));
    if (file.error() != QFileDevice::NoError) {
        return FileResult::failure(
            QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    }
    params = colorParameterFromFileBytes(bytes);
    const QStringList unusable = replaceUnusableColorParameters(params);
    if (!unusable.isEmpty()) {
        qWarning("lumetta: %s holds values the program cannot use; the defaults stand in for %s",
                 qPrintable(path), qPrintable(unusable.join(QStringLiteral(", "))));
    }
    if (replaced != nullptr) {
        *replaced = unusable;
    }
    return FileResult::success();
}

FileResult saveColorParameters(const QString& folder, const ColorParameter& params) {
    const QString path = colorParameterFilePath(folder);
    // A folder, a device or a FIFO at the name is never written: opening a FIFO for writing
    // would wait for a reader.
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return notARegularFile(path);
    }
    return writeFileImage(path, params);
}
