// --dump: every block the camera sends, kept as a file so that tests can run the image library
// on exactly the bytes that went over the line.
//
// The dump folder may lie in a shared temporary folder, so no name in it is trusted: the folder
// must be ours and closed to others (or sticky, as /tmp is), each block is written to a fresh
// temporary file made with O_EXCL | O_NOFOLLOW (a link or a file someone placed under the name
// is never opened) and then renamed over the block's name, which replaces whatever stood
// there, a link included, without writing through it.
#include "blocks.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace vcam {

namespace {

// Fresh temporary names tried before giving up (each is random, so a clash means someone is
// filling the folder with guesses).
constexpr int kTemporaryNameTries = 16;

std::string systemError() {
    return std::strerror(errno);
}

bool writeAll(int fd, const Bytes& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Opens the folder and checks, on what was opened, that it is a folder of ours that no one
// else can write to, unless its sticky bit keeps others from touching our files. Returns the
// descriptor, or -1 with the reason.
int openTrustedFolder(const std::string& folder, std::string& error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = errno == ENOTDIR ? folder + " is not a folder"
                                 : "cannot open the folder " + folder + ": " + systemError();
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = "cannot examine the folder " + folder + ": " + systemError();
        ::close(fd);
        return -1;
    }
    if (info.st_uid != ::geteuid()) {
        error = "the dump folder " + folder + " belongs to another user (uid " +
                std::to_string(info.st_uid) + "); refusing it";
        ::close(fd);
        return -1;
    }
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (info.st_mode & S_ISVTX) == 0) {
        error = "the dump folder " + folder +
                " can be written by others and has no sticky bit; refusing it";
        ::close(fd);
        return -1;
    }
    return fd;
}

// Makes a new file in the folder under a name no one has, never through a link. Returns its
// descriptor and name, or -1 with the reason.
int createTemporary(int folderFd, const std::string& folder, const std::string& name,
                    std::string& temporary, std::string& error) {
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
        temporary = "." + name + "." + suffix + ".part";
        const int fd = ::openat(folderFd, temporary.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            return fd;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    error = "cannot create " + folder + "/" + temporary + ": " + systemError();
    return -1;
}

} // namespace

bool prepareDumpFolder(const std::string& folder, std::string& error) {
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        error = "cannot make the folder " + folder + ": " + systemError();
        return false;
    }
    const int fd = openTrustedFolder(folder, error);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

bool writeBlockFile(const std::string& folder, const std::string& name, const Bytes& block,
                    std::string& error) {
    const int folderFd = openTrustedFolder(folder, error);
    if (folderFd < 0) {
        error = "cannot create " + name + ": " + error;
        return false;
    }
    std::string temporary;
    const int fd = createTemporary(folderFd, folder, name, temporary, error);
    if (fd < 0) {
        ::close(folderFd);
        return false;
    }
    const bool written = writeAll(fd, block);
    const int savedErrno = errno;
    bool ok = true;
    if (::close(fd) != 0 || !written) {
        error = "cannot write " + folder + "/" + temporary + ": " +
                std::strerror(written ? errno : savedErrno);
        ok = false;
    } else if (::renameat(folderFd, temporary.c_str(), folderFd, name.c_str()) != 0) {
        error = "cannot rename " + folder + "/" + temporary + " to " + folder + "/" + name + ": " +
                systemError();
        ok = false;
    }
    if (!ok) {
        ::unlinkat(folderFd, temporary.c_str(), 0);
    }
    ::close(folderFd);
    return ok;
}

} // namespace vcam
