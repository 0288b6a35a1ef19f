// Replacing a file: every file the program writes over one the user may already have (saved
// photos, thumbnails, TARN.CFG) is written by the one rule of the library's file_replace.h: the
// data goes to a new file in the target's own folder, renamed over the old one only once it is
// complete (a failed write leaves the old file whole and no partial file behind); the new file
// keeps the old one's permission bits; a symbolic link at the name is followed and the file it
// names is replaced in its own folder, the link staying; a dangling link or a name that is not a
// regular file is refused.
#ifndef LUMETTA_SAVE_FILE_H
#define LUMETTA_SAVE_FILE_H

#include "file_result.h"

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

// Writes `bytes` as the file at `path` (a name from nativeFileName's point of view, so any
// bytes the system allows). The failure's reason names `path` and says what went wrong in the
// system's words ("No space left on device").
FileResult replaceFileContents(const QString& path, const QByteArray& bytes);

// The same for data written by `write`, which gets an open device and returns true when it
// wrote everything it meant to; the data is gathered in memory and then written as above.
FileResult saveFileReplacing(const QString& path, const std::function<bool(QIODevice&)>& write);

#endif
