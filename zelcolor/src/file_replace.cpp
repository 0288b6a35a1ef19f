// Replacing a file through a new file renamed over it, by the one rule of file_replace.h.
#include "file_replace.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace zelcolor {

namespace {

namespace fs = std::filesystem;

FileReplaceResult failure(std::string reason) {
    return FileReplaceResult{false, std::move(reason)};
}

std::string systemText(int error) {
    return std::strerror(error);
}

// The file that is replaced: `path` itself, or the file a symbolic link there names. `exists`
// says whether a file is there (else a new one is made); `mode` holds its permission bits.
struct Target {
    fs::path file;
    bool exists = false;
    fs::perms mode = fs::perms::none;
};

bool resolveTarget(const std::string& path, Target& target, FileReplaceResult& refused) {
    std::error_code error;
    const fs::file_status atName = fs::symlink_status(path, error);
    if (error && atName.type() != fs::file_type::not_found) {
        refused = failure("Cannot examine " + path + ": " + error.message());
        return false;
    }
    if (atName.type() == fs::file_type::not_found) {
        target.file = path;
        return true;
    }
    fs::file_status status = atName;
    target.file = path;
    if (fs::is_symlink(atName)) {
        status = fs::status(path, error);
        if (status.type() == fs::file_type::not_found) {
            refused =
                failure(path + " is a symbolic link to a file that does not exist; nothing was "
                               "written");
            return false;
        }
        if (error) {
            refused = failure("Cannot follow the symbolic link " + path + ": " + error.message());
            return false;
        }
        target.file = fs::canonical(path, error);
        if (error) {
            refused = failure("Cannot follow the symbolic link " + path + ": " + error.message());
            return false;
        }
    }
    if (!fs::is_regular_file(status)) {
        refused = failure(path + " is not a regular file (a folder, a device or a pipe); nothing "
                                 "was written");
        return false;
    }
    target.exists = true;
    target.mode = status.permissions();
    return true;
}

// Creates a new file beside `target` with a name no other file has ("x": creation fails rather
// than reuse or follow an existing name). Null, with errno kept, when none can be created.
std::FILE* createSibling(const fs::path& target, std::string& name) {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    int lastError = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target.string() + ".new-" + std::to_string(ticks) + "-" + std::to_string(attempt);
        errno = 0;
        if (std::FILE* file = std::fopen(name.c_str(), "wbx")) {
            return file;
        }
        lastError = errno;
        if (lastError != EEXIST) {
            break;
        }
    }
    errno = lastError;
    return nullptr;
}

// Writes everything and closes the file; the errno of the first failure, 0 on success.
int writeAndClose(std::FILE* file, const unsigned char* data, std::size_t length) {
    int error = 0;
    errno = 0;
    if (length > 0 && std::fwrite(data, 1, length, file) != length) {
        error = errno != 0 ? errno : EIO;
    }
    errno = 0;
    if (std::fflush(file) != 0 && error == 0) {
        error = errno != 0 ? errno : EIO;
    }
    errno = 0;
    if (std::fclose(file) != 0 && error == 0) {
        error = errno != 0 ? errno : EIO;
    }
    return error;
}

} // namespace

FileReplaceResult replaceFile(const std::string& path, const unsigned char* data,
                              std::size_t length) {
    if (path.empty()) {
        return failure("No file name");
    }
    if (data == nullptr && length > 0) {
        return failure("Nothing to write to " + path);
    }
    Target target;
    FileReplaceResult refused;
    if (!resolveTarget(path, target, refused)) {
        return refused;
    }
    if (target.exists) {
        // An old file this process may not write is not replaced behind its back, although the
        // folder's permission would allow the rename.
        errno = 0;
        std::FILE* old = std::fopen(target.file.c_str(), "r+b");
        if (old == nullptr) {
            return failure("Cannot write " + path + ": " + systemText(errno));
        }
        std::fclose(old);
    }

    std::string temporary;
    std::FILE* file = createSibling(target.file, temporary);
    if (file == nullptr) {
        const int error = errno;
        const fs::path folder = target.file.parent_path();
        return failure("Cannot write " + path + ": cannot make a new file in " +
                       (folder.empty() ? std::string(".") : folder.string()) + ": " +
                       systemText(error));
    }
    std::error_code modeError;
    if (target.exists) {
        // Before any byte is written, so that the new content is never open to more readers than
        // the old one was.
        fs::permissions(temporary, target.mode, fs::perm_options::replace, modeError);
    }
    if (modeError) {
        std::fclose(file);
        std::remove(temporary.c_str());
        return failure("Cannot write " + path + ": " + modeError.message());
    }
    const int writeError = writeAndClose(file, data, length);
    if (writeError != 0) {
        std::remove(temporary.c_str());
        return failure("Cannot write " + path + ": " + systemText(writeError));
    }
    errno = 0;
    if (std::rename(temporary.c_str(), target.file.c_str()) != 0) {
        const int error = errno;
        std::remove(temporary.c_str());
        return failure("Cannot write " + path + ": " + systemText(error));
    }
    return FileReplaceResult{true, std::string()};
}

} // namespace zelcolor
