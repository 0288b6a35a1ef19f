// Replacing a file safely: the data goes to a new file in the same folder, which is renamed over
// the old one only once it is complete, so a failed write leaves any old file whole and no
// partial file behind.
#ifndef LUMETTA_SAVE_FILE_H
#define LUMETTA_SAVE_FILE_H

#include "file_result.h"

#include <QString>
#include <functional>

class QIODevice;
class QSaveFile;

// Finishes a QSaveFile whose data has been written (`written` says whether every write
// succeeded): flushes it and checks the outcome before renaming it over the old file. The flush
// is checked here because a write error that shows only while buffered data is flushed inside
// commit() would otherwise go unnoticed and a truncated file would replace a good one. On
// failure the new file is discarded and the reason names `path`.
FileResult finishSaveFile(QSaveFile& file, bool written, const QString& path);

// Writes the file at `path` through a new file renamed over the old one: `write` gets the open
// device and returns true when it wrote everything it meant to. Fails, leaving any old file
// whole, when the new file cannot be made, `write` returns false or the rename fails.
FileResult saveFileReplacing(const QString& path, const std::function<bool(QIODevice&)>& write);

#endif
