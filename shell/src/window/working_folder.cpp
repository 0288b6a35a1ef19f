// Choosing and entering the working folder at start.
#include "working_folder.h"

#include "color_parameter_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

// Picks the folder the program works in at start, and the one photos go to. chooseWorkingFolder()
// only decides: the start folder if it holds the program's files and its owner and mode pass,
// otherwise the per-user folder. enterWorkingFolder() then carries the choice out. photoFolder()
// compares the current directory with the per-user folder, so its answer depends on that step
// having been taken.
bool holdsProgramFiles(const QString& folder) {
    if (folder.isEmpty()) {
        return false;
    }
    const QDir dir(folder);
    return QFileInfo(dir.filePath(QStringLiteral("Data"))).isDir() ||
           QFileInfo(colorParameterFilePath(folder)).isFile();
}

// An empty result means no objection. stat() follows links, so the owner and mode are those of the
// folder a link leads to.
QString untrustedFolderReason(const QString& folder) {
    struct stat info {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0) {
        return QStringLiteral("it cannot be examined");
    }
    if (info.st_uid != ::geteuid()) {
        return QStringLiteral("it belongs to another user");
    }
    // Write permission for group or others is enough: mode 0775 is objected to, 0755 is not.
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return QStringLiteral("others can write to it");
    }
    return QString();
}

WorkingFolderChoice chooseWorkingFolder(const QString& startFolder, const QString& perUserFolder) {
    if (!holdsProgramFiles(startFolder)) {
        // The start folder may itself be empty here; enterWorkingFolder() then reports that there
        // is no working folder.
        if (perUserFolder.isEmpty()) {
            return WorkingFolderChoice{startFolder, false};
        }
        return WorkingFolderChoice{perUserFolder, true};
    }
    const QString untrusted = untrustedFolderReason(startFolder);
    if (untrusted.isEmpty()) {
        return WorkingFolderChoice{startFolder, false};
    }
    if (perUserFolder.isEmpty()) {
        return WorkingFolderChoice{
            startFolder, false,
            QStringLiteral("Working in %1 although %2: there is no per-user folder to go to")
                .arg(startFolder, untrusted)};
    }
    // All three strings go into one arg() call, so a "%1" inside a folder's name is not taken for
    // a place to fill.
    return WorkingFolderChoice{perUserFolder, true,
                               QStringLiteral("Not working in %1, as %2; working in %3 instead")
                                   .arg(startFolder, untrusted, perUserFolder)};
}

QString perUserWorkingFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty()) {
        return {};
    }
    return QDir(data).filePath(QStringLiteral("lumetta"));
}

QString photoFolderFor(const QString& workingFolder, const QString& perUserFolder,
                       const QString& picturesFolder) {
    if (picturesFolder.isEmpty() || perUserFolder.isEmpty()) {
        return workingFolder;
    }
    // The folders as the file system names them, so that a link or a trailing "/" does not
    // decide; a per-user folder that does not exist cannot be the working folder.
    const QString working = QFileInfo(workingFolder).canonicalFilePath();
    // canonicalFilePath() is empty for a missing folder; without the first test two missing
    // folders would count as the same.
    if (working.isEmpty() || working != QFileInfo(perUserFolder).canonicalFilePath()) {
        return workingFolder;
    }
    return QDir(picturesFolder).filePath(QStringLiteral("Lumetta"));
}

QString photoFolder() {
    return photoFolderFor(QDir::currentPath(), perUserWorkingFolder(),
                          QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}

QString enterWorkingFolder(const WorkingFolderChoice& choice, QString* error) {
    // On failure the process stays where it was, and that folder is returned; the caller learns of
    // the failure only through error, which is left untouched on success.
    auto fail = [&](const QString& why) {
        if (error != nullptr) {
            *error = why;
        }
        return QDir::currentPath();
    };
    if (choice.folder.isEmpty()) {
        return fail(QStringLiteral("no working folder"));
    }
    // Only the per-user folder is created when missing; mkpath() also succeeds if it already
    // exists.
    if (choice.perUser && !QDir().mkpath(choice.folder)) {
        return fail(QStringLiteral("cannot make the folder %1").arg(choice.folder));
    }
    if (!QDir::setCurrent(choice.folder)) {
        return fail(QStringLiteral("cannot enter the folder %1").arg(choice.folder));
    }
    return QDir::currentPath();
}
