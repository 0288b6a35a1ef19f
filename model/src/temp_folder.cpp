// The private per-user temporary folder, each program's own folder inside it, and the checks
// that keep their files from being reached through symbolic links.
#include "temp_folder.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The folder the photos go to, before it is checked.
QString candidateFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QDir(runtime).exists()) {
        return QDir(runtime).filePath(QStringLiteral("lumetta"));
    }
    return QDir(QDir::tempPath()).filePath(QStringLiteral("lumetta-%1").arg(::geteuid()));
}

} // namespace

QString TempFolder::filePath(const QString& name) const {
    if (!ok() || name.isEmpty()) {
        return QString();
    }
    return path + QLatin1Char('/') + name;
}

TempFolder privateTempFolder() {
    TempFolder folder;
    const QString path = candidateFolder();
    const QByteArray native = QFile::encodeName(path);

    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        folder.error = QStringLiteral("Cannot create the temporary folder %1: %2")
                           .arg(path, systemError(errno));
        return folder;
    }
    // lstat, so that a link planted at the name is seen as a link and never followed.
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0) {
        folder.error = QStringLiteral("Cannot examine the temporary folder %1: %2")
                           .arg(path, systemError(errno));
        return folder;
    }
    if (S_ISLNK(info.st_mode)) {
        folder.error =
            QStringLiteral("The temporary folder %1 is a symbolic link; refusing it").arg(path);
        return folder;
    }
    if (!S_ISDIR(info.st_mode)) {
        folder.error = QStringLiteral("The temporary folder %1 is not a folder").arg(path);
        return folder;
    }
    if (info.st_uid != ::geteuid()) {
        folder.error =
            QStringLiteral("The temporary folder %1 belongs to another user; refusing it")
                .arg(path);
        return folder;
    }
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        folder.error =
            QStringLiteral("The temporary folder %1 can be written by others; refusing it")
                .arg(path);
        return folder;
    }
    // Ours and writable only by us: make sure no one else can read the photos either.
    if ((info.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0) {
        folder.error = QStringLiteral("Cannot make the temporary folder %1 private: %2")
                           .arg(path, systemError(errno));
        return folder;
    }
    folder.path = path;
    return folder;
}

std::unique_ptr<QFile> openNoFollowForReading(const QString& path, QString* error) {
    auto fail = [&](const QString& reason) {
        if (error != nullptr) {
            *error = reason;
        }
        return std::unique_ptr<QFile>();
    };
    if (path.isEmpty()) {
        return fail(QStringLiteral("No file name"));
    }
    // O_NONBLOCK keeps a FIFO at the name from blocking the open; it is refused below anyway.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int openError = errno;
        if (openError == ELOOP) {
            return fail(QStringLiteral("%1 is a symbolic link; refusing to open it").arg(path));
        }
        return fail(QStringLiteral("Cannot open %1: %2").arg(path, systemError(openError)));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(QStringLiteral("%1 is not a regular file").arg(path));
    }
    auto file = std::make_unique<QFile>(path);
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(QStringLiteral("Cannot open %1: %2").arg(path, file->errorString()));
    }
    return file;
}

FileResult checkWritableTarget(const QString& path) {
    if (path.isEmpty()) {
        return FileResult::failure(QStringLiteral("No file name"));
    }
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        if (errno == ENOENT) {
            return FileResult::success();
        }
        return FileResult::failure(
            QStringLiteral("Cannot examine %1: %2").arg(path, systemError(errno)));
    }
    if (S_ISLNK(info.st_mode)) {
        return FileResult::failure(
            QStringLiteral("%1 is a symbolic link; refusing to write through it").arg(path));
    }
    if (!S_ISREG(info.st_mode)) {
        return FileResult::failure(QStringLiteral("%1 is not a regular file").arg(path));
    }
    return FileResult::success();
}

// ---- This program's own folder ---------------------------------------------------------------

namespace {

// A folder just made is locked by its program at once; one that has not changed for this long
// and is not locked belongs to no running program.
constexpr int kStaleAfterSeconds = 10;

QString programFolderPrefix(bool fallback) {
    return fallback ? QStringLiteral("lumetta-%1-run-").arg(::geteuid()) : QStringLiteral("run-");
}

// Removes everything inside the folder open as `folder`, never following a link: a link is
// removed as a name, and a subfolder is entered only through a descriptor opened with
// O_NOFOLLOW.
void removeContents(int folder) {
    const int listing = ::dup(folder);
    if (listing < 0) {
        return;
    }
    DIR* dir = ::fdopendir(listing);
    if (dir == nullptr) {
        ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
            continue;
        }
        struct stat info {};
        if (::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        if (S_ISDIR(info.st_mode)) {
            const int inner =
                ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (inner >= 0) {
                removeContents(inner);
                ::close(inner);
            }
            ::unlinkat(folder, name, AT_REMOVEDIR);
        } else {
            ::unlinkat(folder, name, 0);
        }
    }
    ::closedir(dir);
}

// The folder this program works in, with the descriptor that holds its lock.
struct ProgramFolder {
    QString path;
    // The private folder's expected path when this one was made: a new private folder (a
    // changed $XDG_RUNTIME_DIR) gets a new program folder.
    QString madeFor;
    int lock = -1;
    dev_t device = 0;
    ino_t inode = 0;

    ~ProgramFolder() { release(); }

    // The folder at `path` is still the one this program made and holds.
    bool intact() const {
        struct stat info {};
        return lock >= 0 && ::lstat(QFile::encodeName(path).constData(), &info) == 0 &&
               S_ISDIR(info.st_mode) && info.st_dev == device && info.st_ino == inode;
    }

    void release() {
        if (lock < 0) {
            return;
        }
        if (intact()) {
            removeContents(lock);
            ::rmdir(QFile::encodeName(path).constData());
        }
        ::close(lock);
        lock = -1;
        path.clear();
        madeFor.clear();
    }
};

ProgramFolder& programFolder() {
    static ProgramFolder folder;
    return folder;
}

} // namespace

int removeStaleProgramFolders(const QString& parent, const QString& prefix, int minimumAgeSeconds) {
    const int parentFd =
        ::open(QFile::encodeName(parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0) {
        return 0;
    }
    const int listing = ::dup(parentFd);
    DIR* dir = listing < 0 ? nullptr : ::fdopendir(listing);
    if (dir == nullptr) {
        if (listing >= 0) {
            ::close(listing);
        }
        ::close(parentFd);
        return 0;
    }
    const QByteArray wanted = QFile::encodeName(prefix);
    const time_t now = ::time(nullptr);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strncmp(name, wanted.constData(), static_cast<std::size_t>(wanted.size())) != 0) {
            continue;
        }
        struct stat info {};
        if (::fstatat(parentFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(info.st_mode) ||
            info.st_uid != ::geteuid() || now - info.st_mtime < minimumAgeSeconds) {
            continue;
        }
        const int folder =
            ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder < 0) {
            continue;
        }
        // A running program holds its folder's lock; only an unheld folder is taken.
        if (::flock(folder, LOCK_EX | LOCK_NB) == 0) {
            removeContents(folder);
            if (::unlinkat(parentFd, name, AT_REMOVEDIR) == 0) {
                ++removed;
            }
        }
        ::close(folder);
    }
    ::closedir(dir);
    ::close(parentFd);
    return removed;
}

TempFolder programTempFolder() {
    ProgramFolder& current = programFolder();
    const QString expected = candidateFolder();
    if (current.lock >= 0 && current.madeFor == expected && current.intact()) {
        TempFolder folder;
        folder.path = current.path;
        return folder;
    }
    current.release();

    const TempFolder shared = privateTempFolder();
    const bool fallback = !shared.ok();
    const QString parent = fallback ? QDir::tempPath() : shared.path;
    const QString prefix = programFolderPrefix(fallback);
    if (fallback) {
        qWarning("lumetta: %s; the photos go to a new private folder in %s instead",
                 qPrintable(shared.error), qPrintable(parent));
    }
    removeStaleProgramFolders(parent, prefix, kStaleAfterSeconds);

    TempFolder folder;
    // One arg() call: a "%1" in the parent's name (from TMPDIR or XDG_RUNTIME_DIR) stays text.
    QByteArray name = QFile::encodeName(
        QStringLiteral("%1/%2%3-XXXXXX").arg(parent, prefix, QString::number(::getpid())));
    // mkdtemp makes the folder with a name no one has, mode 0700.
    if (::mkdtemp(name.data()) == nullptr) {
        folder.error = QStringLiteral("Cannot create a temporary folder in %1: %2")
                           .arg(parent, systemError(errno));
        return folder;
    }
    const int lock = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0 || ::fstat(lock, &info) != 0) {
        folder.error = QStringLiteral("Cannot hold the temporary folder %1: %2")
                           .arg(QFile::decodeName(name), systemError(errno));
        if (lock >= 0) {
            ::close(lock);
        }
        ::rmdir(name.constData());
        return folder;
    }
    current.path = QFile::decodeName(name);
    current.madeFor = expected;
    current.lock = lock;
    current.device = info.st_dev;
    current.inode = info.st_ino;
    folder.path = current.path;
    return folder;
}

void removeProgramTempFolder() {
    programFolder().release();
}
