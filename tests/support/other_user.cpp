// The second user of the tests: nobody, played by a child process that drops to it.
#include "other_user.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <cerrno>
#include <cstdlib>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

namespace {

// Becomes the user: no supplementary groups, then the group, then the user (in that order, as
// the group can no longer be changed once the user is not root).
bool becomeUser(const OtherUser& user) {
    // The chain stops at the first call that fails, so false can mean a process that is only
    // partly changed; both callers answer it by ending the child. Setting the user as root
    // replaces the saved id too, so there is no way back.
    return ::setgroups(0, nullptr) == 0 && ::setgid(user.gid) == 0 && ::setuid(user.uid) == 0;
}

// The test program itself.
QString thisProgram() {
    return QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
}

constexpr int kRerunTimeoutMs = 180000;

} // namespace

std::optional<OtherUser> otherUser() {
    if (::geteuid() != 0) {
        return std::nullopt;
    }
    // An entry with uid 0 is refused below, since changing to it would drop nothing.
    const passwd* entry = ::getpwnam("nobody");
    if (entry == nullptr || entry->pw_uid == 0) {
        return std::nullopt;
    }
    return OtherUser{entry->pw_uid, entry->pw_gid};
}

bool runAsOtherUser(const OtherUser& user, const std::function<bool()>& step) {
    const pid_t child = ::fork();
    if (child < 0) {
        return false;
    }
    // The && keeps step from running as root when the change of user fails. _exit skips the exit
    // handlers and stream buffers copied from the parent, which would otherwise run or be written
    // twice.
    if (child == 0) {
        ::_exit(becomeUser(user) && step() ? 0 : 1);
    }
    int status = 0;
    // A signal can interrupt the wait, so EINTR tries again rather than leaving the child
    // unreaped.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool giveToOtherUser(const OtherUser& user, const QString& path) {
    return ::lchown(QFile::encodeName(path).constData(), user.uid, user.gid) == 0;
}

void startAsOtherUser(QProcess& process, const OtherUser& user) {
    // Runs in the child between fork and exec, so it must be set before start(); user is captured
    // by value because that happens after this function returns. Exiting here keeps the program
    // from ever running as root.
    process.setChildProcessModifier([user] {
        if (!becomeUser(user)) {
            ::_exit(126);
        }
    });
}

OtherUsersFolder::OtherUsersFolder(const OtherUser& user) {
    // mkdtemp overwrites the X's in place, hence a writable byte array.
    QByteArray name = QFile::encodeName(QDir::tempPath() + QStringLiteral("/other-user-XXXXXX"));
    if (::mkdtemp(name.data()) == nullptr) {
        return;
    }
    if (::chown(name.constData(), user.uid, user.gid) != 0 || ::chmod(name.constData(), 0700)) {
        ::rmdir(name.constData());
        return;
    }
    path_ = QFile::decodeName(name);
}

OtherUsersFolder::~OtherUsersFolder() {
    // QDir takes an empty path as the current directory, so without this check a failed
    // constructor would end in deleting the working directory.
    if (!path_.isEmpty()) {
        QDir(path_).removeRecursively();
    }
}

int rerunTestAsOtherUser(const OtherUser& user, const QString& testName, QString& output) {
    // Declared before the child process, so it is destroyed after it.
    const OtherUsersFolder home(user);
    if (!home.ok()) {
        output = QStringLiteral("cannot make a folder for the unprivileged user");
        return -1;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QDir folder(home.path());
    for (const char* name : {"tmp", "runtime", "config", "data", "cache"}) {
        if (!folder.mkdir(QString::fromLatin1(name)) ||
            !giveToOtherUser(user, folder.filePath(QString::fromLatin1(name))) ||
            ::chmod(QFile::encodeName(folder.filePath(QString::fromLatin1(name))).constData(),
                    0700) != 0) {
            output = QStringLiteral("cannot make the unprivileged user's folders");
            return -1;
        }
    }
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("TMPDIR"), folder.filePath(QStringLiteral("tmp")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), folder.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), folder.filePath(QStringLiteral("cache")));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    startAsOtherUser(child, user);
    // The child is no longer root, so otherUser() gives none there and the macro lets the test
    // body run instead of starting another child.
    child.start(thisProgram(), {QStringLiteral("--gtest_filter=") + testName});
    if (!child.waitForStarted() || !child.waitForFinished(kRerunTimeoutMs)) {
        child.kill();
        child.waitForFinished();
        output = QString::fromLocal8Bit(child.readAll()) +
                 QStringLiteral("\n(the unprivileged run did not start or did not end)");
        return -1;
    }
    output = QString::fromLocal8Bit(child.readAll());
    // A crash has no meaningful exit code and becomes -1; a normal exit with 1 returns 1.
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

} // namespace test_support
