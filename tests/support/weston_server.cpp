// The test's own Wayland compositor.
#include "weston_server.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

namespace {

// How long weston may take from its start to listening; it listens within a second on an
// idle machine.
constexpr int kListenTimeoutMs = 20000;
// What the child exits with when weston cannot be run at all.
constexpr int kNoProgram = 127;
// What the seat module writes to the log once the seat is there.
constexpr char kSeatReady[] = "lumetta test seat ready";

QString logOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("(no log)");
    }
    return QString::fromLocal8Bit(file.readAll()).trimmed();
}

} // namespace

WestonServer::~WestonServer() {
    stop();
}

void WestonServer::stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }
}

WestonServer::Start WestonServer::start(const QString& seatModule) {
    if (!runtime_.isValid()) {
        failure_ = QStringLiteral("no private runtime folder: %1").arg(runtime_.errorString());
        return Start::Unavailable;
    }
    if (launch(seatModule)) {
        return Start::Listening;
    }
    const QString withModule = failure_;
    // Whether weston starts at all here: without the module, and stopped again at once.
    if (!launch(QString())) {
        failure_ = QStringLiteral("weston does not start: %1").arg(failure_);
        return Start::Unavailable;
    }
    stop();
    failure_ = QStringLiteral("weston starts, but not with the seat module %1: %2")
                   .arg(seatModule, withModule);
    return Start::SeatModuleFailed;
}

bool WestonServer::launch(const QString& seatModule) {
    // A name of this process's own, so that tests running side by side never meet.
    const QByteArray name = "lumetta-wayland-" + QByteArray::number(::getpid());
    const QByteArray folder = QFile::encodeName(runtime_.path());
    const QByteArray socket = folder + '/' + name;
    const QByteArray log = folder + "/weston.log";
    QFile::remove(QString::fromLocal8Bit(log));
    const QByteArray socketOption = "--socket=" + name;
    const QByteArray logOption = "--log=" + log;
    const QByteArray modulesOption = "--modules=" + QFile::encodeName(seatModule);

    pid_ = ::fork();
    if (pid_ < 0) {
        failure_ = QStringLiteral("fork: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int devNull = ::open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            ::dup2(devNull, STDIN_FILENO);
            ::dup2(devNull, STDOUT_FILENO);
            ::dup2(devNull, STDERR_FILENO);
        }
        ::setenv("XDG_RUNTIME_DIR", folder.constData(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("WAYLAND_SOCKET");
        // No weston.ini of the user's or the machine's; never idle, so never locked.
        const char* arguments[] = {"weston",
                                   "--backend=headless-backend.so",
                                   "--no-config",
                                   "--idle-time=0",
                                   socketOption.constData(),
                                   logOption.constData(),
                                   seatModule.isEmpty() ? nullptr : modulesOption.constData(),
                                   nullptr};
        ::execvp("weston", const_cast<char* const*>(arguments));
        ::_exit(kNoProgram);
    }

    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < kListenTimeoutMs) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            failure_ = WIFEXITED(status) && WEXITSTATUS(status) == kNoProgram
                           ? QStringLiteral("weston is not installed (run scripts/setup)")
                           : QStringLiteral("weston ended before it listened:\n%1")
                                 .arg(logOf(QString::fromLocal8Bit(log)));
            return false;
        }
        // weston makes the socket where it binds and listens on it, and loads the modules
        // after that.
        if (QFileInfo::exists(QString::fromLocal8Bit(socket)) &&
            (seatModule.isEmpty() || logOf(QString::fromLocal8Bit(log)).contains(kSeatReady))) {
            display_ = socket;
            return true;
        }
        QThread::msleep(10);
    }
    stop();
    failure_ = QStringLiteral("weston did not listen within %1 s:\n%2")
                   .arg(kListenTimeoutMs / 1000)
                   .arg(logOf(QString::fromLocal8Bit(log)));
    return false;
}

} // namespace test_support
