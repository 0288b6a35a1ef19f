// Replacing a file through a new file renamed over the old one.
#include "save_file.h"

#include <QSaveFile>

// Writes a file so that the old one is replaced only once the new one is complete:
// saveFileReplacing lets the callback fill a QSaveFile, and finishSaveFile then commits it or,
// after a failed write, cancels it.
FileResult finishSaveFile(QSaveFile& file, bool written, const QString& path) {
    if (!written || !file.flush() || file.error() != QFileDevice::NoError) {
        // Read before cancelWriting, which sets an error text of its own.
        const QString reason = file.errorString();
        file.cancelWriting();
        return FileResult::failure(QStringLiteral("Cannot write %1: %2").arg(path, reason));
    }
    if (!file.commit()) {
        return FileResult::failure(
            QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    }
    return FileResult::success();
}

FileResult saveFileReplacing(const QString& path, const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return FileResult::failure(
            QStringLiteral("Cannot create %1: %2").arg(path, file.errorString()));
    }
    const bool written = write(file);
    return finishSaveFile(file, written, path);
}
