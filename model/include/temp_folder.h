// The private per-user folder that holds the downloaded photos and the scratch files. The photo
// files have predictable names (P05N, FP12B, "tmp"), which is only safe in a folder no one else
// can write: $XDG_RUNTIME_DIR/lumetta when that variable names a folder, else
// <system temp>/lumetta-<uid>. The folder is made with mode 0700 and refused when it is a
// symbolic link, is not a folder, is not owned by this user, or can be written by others.
//
// Two programs running at once (the window and lumetta-cli, or two lumetta-cli) would overwrite
// each other's photos there, so each works in a folder of its own inside it, "run-<pid>-XXXXXX",
// made with a unique name and mode 0700 and removed when the program ends. The program holds
// an flock on its folder while it runs; a folder nobody holds is a dead program's, and the next
// program to start removes it. When the private folder cannot be used (another user made it
// first, it is a link, ...) the program's folder is a fresh "lumetta-<uid>-run-<pid>-XXXXXX" in
// the system temp folder instead, made as safely.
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

// This program's own folder (see above), made at the first call and checked at every one: when
// it has gone or been replaced, or the private folder has moved ($XDG_RUNTIME_DIR changed), a
// new one is made. Folders of dead programs are removed whenever one is made. The error names
// why not even the fallback folder could be made.
TempFolder programTempFolder();

// Removes this program's folder and everything in it (it is also removed when the program
// exits normally). The next programTempFolder() makes a new one.
void removeProgramTempFolder();

// Removes the program folders that no running program holds, in `parent`, whose names start
// with `prefix`, that belong to this user and have not changed for `minimumAgeSeconds` (so
// that a folder just made, not yet locked by its program, is never taken). Returns how many.
int removeStaleProgramFolders(const QString& parent, const QString& prefix, int minimumAgeSeconds);

// Opens an existing regular file for reading without following a symbolic link at its name
// (O_NOFOLLOW). Null, with the reason in *error when given, if the name is a link, not a regular
// file, or cannot be opened.
std::unique_ptr<QFile> openNoFollowForReading(const QString& path, QString* error = nullptr);

// Succeeds when nothing exists at `path` or a regular file does; fails when the name is a
// symbolic link or anything else, so that a write never goes through a link planted there.
FileResult checkWritableTarget(const QString& path);

#endif
