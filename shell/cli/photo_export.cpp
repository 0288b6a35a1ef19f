// Writing the downloaded photos and the thumbnails into the user's folder.
#include "cli_internal.h"

#include "native_file_name.h"
#include "save_file.h"
#include "temp_folder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace cli {

FileResult prepareOutputFolder(const QString& folder) {
    // Made and probed by its bytes (QDir would turn a name that is not UTF-8 into another one).
    const QByteArray native = nativeFileName(folder);
    std::error_code error;
    std::filesystem::create_directories(native.toStdString(), error);
    // A creation error skips is_directory(), which would overwrite it, so the message can give the
    // first reason. The return value of create_directories() is not used, as it is also false for
    // a folder that already exists.
    if (error || !std::filesystem::is_directory(native.toStdString(), error)) {
        return FileResult::failure(
            QStringLiteral("cannot make the folder %1%2")
                .arg(folder, error ? QStringLiteral(": ") + QString::fromStdString(error.message())
                                   : QString()));
    }
    // mkstemp() replaces the six X's in this buffer with a name not yet in use, so no existing
    // file is touched and probe then holds the name to unlink.
    QByteArray probe = native + "/.lumetta-cli-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        return FileResult::failure(QStringLiteral("cannot write in the folder %1: %2")
                                       .arg(folder, QString::fromLocal8Bit(std::strerror(errno))));
    }
    ::close(fd);
    ::unlink(probe.constData());
    return FileResult::success();
}

FileResult exportFile(const QString& source, const QString& folder, const QString& name,
                      QString* written) {
    QString why;
    const std::unique_ptr<QFile> in = openNoFollowForReading(source, &why);
    if (!in) {
        return FileResult::failure(QStringLiteral("cannot read %1: %2").arg(source, why));
    }
    // readAll() returns no bytes for a read that fails at once as well as for an empty file; both
    // stop here, before the target is touched.
    const QByteArray bytes = in->readAll();
    if (bytes.isEmpty()) {
        return FileResult::failure(QStringLiteral("%1 is empty").arg(source));
    }

    // The extension is added whatever the name holds: "P1" becomes "P1.bmp", and "P1.bmp" would
    // become "P1.bmp.bmp".
    const QString target = QDir(folder).filePath(name + QStringLiteral(".bmp"));
    const FileResult saved = replaceFileContents(target, bytes);
    if (!saved) {
        return saved;
    }
    if (written != nullptr) {
        *written = target;
    }
    return FileResult::success();
}

} // namespace cli
