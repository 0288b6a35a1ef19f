// Writing the downloaded photos and the thumbnails into the user's folder.
#include "cli_internal.h"

#include "temp_folder.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>

namespace cli {

// Prepares the output folder and writes finished pictures into it as .bmp files.
// prepareOutputFolder can reveal an unusable folder early, by really creating a file there;
// exportFile then copies one picture at a time, passing through memory. Both report failure as a
// FileResult with a readable reason.
FileResult prepareOutputFolder(const QString& folder) {
    if (!QDir().mkpath(folder)) {
        return FileResult::failure(QStringLiteral("cannot make the folder %1").arg(folder));
    }
    // The probe gets a unique name and is removed when it goes out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".lumetta-cli-XXXXXX")));
    if (!probe.open()) {
        return FileResult::failure(
            QStringLiteral("cannot write in the folder %1: %2").arg(folder, probe.errorString()));
    }
    return FileResult::success();
}

FileResult exportFile(const QString& source, const QString& folder, const QString& name,
                      QString* written) {
    QString why;
    const std::unique_ptr<QFile> in = openNoFollowForReading(source, &why);
    if (!in) {
        return FileResult::failure(QStringLiteral("cannot read %1: %2").arg(source, why));
    }
    const QByteArray bytes = in->readAll();
    if (bytes.isEmpty()) {
        return FileResult::failure(QStringLiteral("%1 is empty").arg(source));
    }

    const QString target = QDir(folder).filePath(name + QStringLiteral(".bmp"));
    const FileResult writable = checkWritableTarget(target);
    if (!writable) {
        return writable;
    }
    // A new file renamed over the old one: a failure leaves any earlier copy whole.
    QSaveFile out(target);
    // A short write counts as failure. Until commit succeeds, the target is not replaced.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        return FileResult::failure(
            QStringLiteral("cannot write %1: %2").arg(target, out.errorString()));
    }
    // Set only after the commit, so a failed export leaves it untouched; null is accepted.
    if (written != nullptr) {
        *written = target;
    }
    return FileResult::success();
}

} // namespace cli
