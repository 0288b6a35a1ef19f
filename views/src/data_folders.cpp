/*
 * Resolves data file names against an ordered list of root folders, the working directory before
 * the installed one, so a file in the working directory hides an installed copy.
 */
#include "data_folders.h"

#include "artwork_manifest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDataFiles, "lumetta.datafiles", QtWarningMsg)

QString dataFilePath(const char* file) {
    return QLatin1String(datafile::kFolder) + QLatin1Char('/') + QLatin1String(file);
}

DataFolders DataFolders::standard() {
    return DataFolders({QDir::currentPath(), installedDataFolder()});
}

QString DataFolders::installedDataFolder() {
    // applicationDirPath() needs an application object, so until one exists the compiled-in folder
    // is used.
    if (QCoreApplication::instance() != nullptr) {
        const QString beside =
            QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                            QStringLiteral(LUMETTA_DATA_DIR_FROM_PROGRAM));
        if (QFileInfo(beside).isDir()) {
            return beside;
        }
    }
    return QStringLiteral(LUMETTA_DATA_DIR);
}

QString DataFolders::locate(const QString& relativePath) const {
    qCDebug(lcDataFiles).noquote() << "looking up" << relativePath;
    for (const QString& root : roots_) {
        const QString path = QDir(root).filePath(relativePath);
        if (QFileInfo(path).isFile()) {
            qCDebug(lcDataFiles).noquote() << "found" << relativePath << "at" << path;
            return path;
        }
    }
    // A miss still yields a path, under the first root or unchanged when there are no roots, so
    // the caller learns of it only by checking or opening the file.
    return roots_.isEmpty() ? relativePath : QDir(roots_.first()).filePath(relativePath);
}
