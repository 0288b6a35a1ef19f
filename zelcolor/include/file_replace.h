/*
 * Replacing a file, the one rule every writer of the program and of the library follows:
 * - the bytes go to a new file in the target's own folder, which is renamed over the target only
 *   once every byte is written, so a failure at any point leaves the old file whole and no
 *   partial file behind;
 * - the new file keeps the old file's permission bits (a 0600 file stays 0600); a new name gets
 *   the usual 0666 less the umask;
 * - a symbolic link at the name is followed: the file it names is replaced in its own folder
 *   and the link stays as it is;
 * - a dangling link, or a name that is not a regular file (a folder, a FIFO, a device), is
 *   refused and nothing is written; so is an old file this process may not write.
 * C++ standard library only, so that the library's Y_SaveFile and the program's savers share it.
 * Not exported by libzelcolor.so.
 */
#ifndef ZELCOLOR_FILE_REPLACE_H
#define ZELCOLOR_FILE_REPLACE_H

#include <cstddef>
#include <string>

namespace zelcolor {

struct FileReplaceResult {
    bool ok = false;
    // Empty on success; else a short English sentence naming `path` and what went wrong, with
    // the system's own words for it ("No space left on device", "Permission denied").
    std::string reason;
};

// Writes `length` bytes of `data` as the file at `path` (the file name's bytes as the system
// takes them) by the rule above. `data` may be null when `length` is 0.
FileReplaceResult replaceFile(const std::string& path, const unsigned char* data,
                              std::size_t length);

} // namespace zelcolor

#endif
