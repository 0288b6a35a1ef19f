// The private per-user folder that holds the downloaded photos and the scratch files. The photo
// files have predictable names (P05N, FP12B, "tmp"), which is only safe in a folder no one else
// can write: $XDG_RUNTIME_DIR/lumetta when that variable names a folder, else
// <system temp>/lumetta-<uid>. The folder is made with mode 0700 and refused when it is a
// symbolic link, is not a folder, is not owned by this user, or can be written by others.
#ifndef LUMETTA_TEMP_FOLDER_H
#define LUMETTA_TEMP_FOLDER_H

#include "file_result.h"

#include <QString>
#include <memory>

class QFile;

struct TempFolder {
    // The folder with no trailing separator; empty when it could not be made or trusted.
    QString path;
    // Why the folder was refused; empty when `path` is usable.
    QString error;

    bool ok() const { return !path.isEmpty(); }
    // `path` + "/" + name; empty when the folder is not usable.
    QString filePath(const QString& name) const;
};

// Finds or creates the private folder and checks it, every time it is called (a folder removed
// or replaced behind the program's back is noticed at the next use).
TempFolder privateTempFolder();

// Opens an existing regular file for reading without following a symbolic link at its name
// (O_NOFOLLOW). Null, with the reason in *error when given, if the name is a link, not a regular
// file, or cannot be opened.
std::unique_ptr<QFile> openNoFollowForReading(const QString& path, QString* error = nullptr);

// Succeeds when nothing exists at `path` or a regular file does; fails when the name is a
// symbolic link or anything else, so that a write never goes through a link planted there.
FileResult checkWritableTarget(const QString& path);

#endif
