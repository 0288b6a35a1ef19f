// Choosing and entering the working folder at start.
#include "working_folder.h"

#include "color_parameter_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// Picks the folder the program works in and makes it the process's current directory. A start
// folder that holds a Data directory or a colour parameter file is kept; otherwise the per-user
// folder is chosen, and it is created on entering if it does not exist yet.
bool holdsProgramFiles(const QString& folder) {
    if (folder.isEmpty()) {
        return false;
    }
    const QDir dir(folder);
    return QFileInfo(dir.filePath(QStringLiteral("Data"))).isDir() ||
           QFileInfo(colorParameterFilePath(folder)).isFile();
}

WorkingFolderChoice chooseWorkingFolder(const QString& startFolder, const QString& perUserFolder) {
    // With no per-user folder to fall back on, the start folder is taken even without program
    // files. The false flag keeps enterWorkingFolder() from creating it.
    if (holdsProgramFiles(startFolder) || perUserFolder.isEmpty()) {
        return WorkingFolderChoice{startFolder, false};
    }
    return WorkingFolderChoice{perUserFolder, true};
}

QString perUserWorkingFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty()) {
        return {};
    }
    return QDir(data).filePath(QStringLiteral("lumetta"));
}

// Any failure returns the current directory, so the result alone does not show it; the reason goes
// to error, which may be null and is left untouched on success.
QString enterWorkingFolder(const WorkingFolderChoice& choice, QString* error) {
    auto fail = [&](const QString& why) {
        if (error != nullptr) {
            *error = why;
        }
        return QDir::currentPath();
    };
    if (choice.folder.isEmpty()) {
        return fail(QStringLiteral("no working folder"));
    }
    if (choice.perUser && !QDir().mkpath(choice.folder)) {
        return fail(QStringLiteral("cannot make the folder %1").arg(choice.folder));
    }
    if (!QDir::setCurrent(choice.folder)) {
        return fail(QStringLiteral("cannot enter the folder %1").arg(choice.folder));
    }
    return QDir::currentPath();
}
