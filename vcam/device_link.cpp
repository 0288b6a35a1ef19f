// --link: a symbolic link to the camera's device at a fixed path, so that a test or a setting
// can name the port before the device's number is known.
#include "line.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace vcam {

namespace {

std::string readLink(const std::string& path) {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer - 1);
    return n < 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(n));
}

} // namespace

bool DeviceLink::place(const std::string& target, const std::string& linkPath, std::string& error) {
    struct stat existing {};
    if (::lstat(linkPath.c_str(), &existing) == 0 && !S_ISLNK(existing.st_mode)) {
        error = linkPath + " exists and is not a symbolic link; it is left alone";
        return false;
    }
    // Made beside the final path and renamed over it, so that a stale link is replaced in one
    // step and the path never names nothing.
    const std::string temporary = linkPath + ".vcam-" + std::to_string(::getpid());
    ::unlink(temporary.c_str());
    if (::symlink(target.c_str(), temporary.c_str()) != 0) {
        error = "cannot make the link " + temporary + ": " + std::strerror(errno);
        return false;
    }
    if (std::rename(temporary.c_str(), linkPath.c_str()) != 0) {
        error = "cannot place the link " + linkPath + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    target_ = target;
    path_ = linkPath;
    return true;
}

void DeviceLink::remove() {
    if (path_.empty()) {
        return;
    }
    // Another camera may have put its own link there since; that one stays.
    if (readLink(path_) == target_) {
        ::unlink(path_.c_str());
    }
    path_.clear();
}

} // namespace vcam
