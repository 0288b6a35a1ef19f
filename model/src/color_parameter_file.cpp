// Loading and saving TARN.CFG.
#include "color_parameter_file.h"

#include "color_parameter_check.h"
#include "native_file_name.h"
#include "save_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    return replaceFileContents(path, colorParameterFileBytes(params));
}

FileResult notARegularFile(const QString& path) {
    return FileResult::failure(
        QStringLiteral("%1 is not a regular file (a folder, a device or a pipe); it is not used")
            .arg(path));
}

// Opens TARN.CFG for reading without ever waiting: O_NONBLOCK keeps a FIFO or a device at the
// name from blocking the open, and anything but a regular file is refused before a byte is
// read. -1, with *missing set when nothing (not even a dangling link) is at the name and
// *notRegular when something other than a regular file is.
int openForReading(const QString& path, bool* missing, bool* notRegular, FileResult* failure) {
    *missing = false;
    *notRegular = false;
    const QByteArray native = nativeFileName(path);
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
        *notRegular = true;
        *failure = notARegularFile(path);
        return -1;
    }
    return fd;
}

} // namespace

namespace {

// A file whose settings could not be read: it is not written at the end of the run, and the
// reason says so.
FileResult leftAsItIs(const FileResult& failure) {
    return FileResult::failure(
        failure.reason() +
        QStringLiteral("; TARN.CFG is left as it is and the settings are not saved"));
}

FileResult readParameters(const QString& path, ColorParameter& params, QStringList* replaced,
                          bool* unreadable) {
    bool missing = false;
    bool notRegular = false;
    FileResult failure = FileResult::success();
    const int fd = openForReading(path, &missing, &notRegular, &failure);
    if (fd < 0) {
        // Only a missing file is created from the defaults; one that exists but cannot be read
        // is left alone, so its settings are not overwritten.
        if (missing) {
            return writeFileImage(path, params);
        }
        *unreadable = !notRegular;
        return failure;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        *unreadable = true;
        return FileResult::failure(
            QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()));
    }
    const QByteArray bytes = file.read(static_cast<qint64>(kColorParameterFileBytes));
    if (file.error() != QFileDevice::NoError) {
        *unreadable = true;
        return FileResult::failure(
            QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    }
    params = colorParameterFromFileBytes(bytes);
    QStringList changes;
    const QStringList unusable = replaceUnusableColorParameters(params, &changes);
    if (!unusable.isEmpty()) {
        qWarning("lumetta: %s holds values the program cannot use: %s",
                 nativeFileName(path).constData(), qPrintable(changes.join(QStringLiteral(", "))));
    }
    if (replaced != nullptr) {
        *replaced = unusable;
    }
    return FileResult::success();
}

} // namespace

FileResult loadColorParameters(const QString& folder, ColorParameter& params, QStringList* replaced,
                               bool* unreadable) {
    params = kDefaultColorParameter;
    if (replaced != nullptr) {
        replaced->clear();
    }
    bool leave = false;
    const FileResult loaded =
        readParameters(colorParameterFilePath(folder), params, replaced, &leave);
    if (unreadable != nullptr) {
        *unreadable = leave;
    }
    if (!loaded) {
        params = kDefaultColorParameter;
        return leave ? leftAsItIs(loaded) : loaded;
    }
    return loaded;
}

FileResult saveColorParameters(const QString& folder, const ColorParameter& params) {
    // The one rule of save_file.h: a folder, a device or a FIFO at the name is refused (never
    // opened, so a FIFO cannot make the save wait for a reader), a link is followed.
    return writeFileImage(colorParameterFilePath(folder), params);
}
