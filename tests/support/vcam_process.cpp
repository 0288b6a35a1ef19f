// Starting, watching and stopping the virtual camera.
#include "vcam_process.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Runs the camera as a child process and keeps its pipes, log file and exit status. start() opens
// log and pipes, forks through spawn() and blocks until the first line of output arrives.
// waitExit() polls for the end and reaps the child; stop() builds on it with a signal first and
// SIGKILL after the grace time. A pid_ above 0 means a child not yet reaped, and start(), stop()
// and waitExit() all branch on it. runToEnd() shares only spawn() and the file helpers and touches
// no object state.
int msLeft(Clock::time_point end) {
    const auto left = std::chrono::duration_cast<milliseconds>(end - Clock::now()).count();
    // Clamped at 0 because poll takes a negative timeout as "wait for ever".
    return left < 0 ? 0 : static_cast<int>(left);
}

// Exit statuses lie in 0 to 255, so -1 stands apart for an end by a signal. A failed exec shows up
// as the 127 from spawn().
int exitStatusOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

QByteArray readWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

// Starts the camera with its streams connected as given; returns the child's id, or -1. All
// the child needs is made before the fork, which leaves it only async-signal-safe calls.
pid_t spawn(const std::vector<std::string>& options, int stdinFd, int stdoutFd, int stderrFd) {
    // argv points into binary and copies, so both must stay alive and unchanged until the exec.
    std::string binary = VcamProcess::program().toStdString();
    std::vector<std::string> copies = options;
    std::vector<char*> argv;
    argv.push_back(binary.data());
    for (std::string& option : copies) {
        argv.push_back(option.data());
    }
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    // The parent and a failed fork leave here; the rest is the child. dup2 clears close-on-exec on
    // its three copies, while the originals close at the exec.
    if (pid != 0) {
        return pid;
    }
    ::dup2(stdinFd, STDIN_FILENO);
    ::dup2(stdoutFd, STDOUT_FILENO);
    ::dup2(stderrFd, STDERR_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

} // namespace

QString VcamProcess::program() {
    return QStringLiteral(LUMETTA_VCAM_PATH);
}

VcamProcess::VcamProcess() = default;

VcamProcess::VcamProcess(const QStringList& options) {
    start(options);
}

// A child already reaped by waitExit() skips stop(), so the stdout pipe needs its own close here.
VcamProcess::~VcamProcess() {
    closeStdin();
    if (pid_ > 0) {
        stop(SIGTERM);
    }
    closeStdout();
}

QString VcamProcess::dumpFolder() const {
    return folder_.filePath(QStringLiteral("dump"));
}

std::vector<std::uint8_t> VcamProcess::dumped(const QString& name) const {
    const QByteArray bytes = readWholeFile(dumpFolder() + QLatin1Char('/') + name);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

std::string VcamProcess::errorText() const {
    return readWholeFile(folder_.filePath(QStringLiteral("vcam.log"))).toStdString();
}

bool VcamProcess::start(const QStringList& options) {
    std::vector<std::string> converted;
    for (const QString& option : options) {
        converted.push_back(option.toStdString());
    }
    return start(converted);
}

bool VcamProcess::start(const std::vector<std::string>& options) {
    if (pid_ > 0) {
        stop(SIGTERM);
    }
    closeStdin();
    closeStdout();
    device_.clear();
    exitStatus_.reset();
    failure_.clear();
    if (!folder_.isValid()) {
        failure_ = QStringLiteral("no folder for lumetta-vcam's log: ") + folder_.errorString();
        return false;
    }
    const QByteArray logPath = QFile::encodeName(folder_.filePath(QStringLiteral("vcam.log")));
    // O_TRUNC limits errorText() to the latest start.
    const int errorFd = ::open(logPath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    if (errorFd < 0 || ::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
        failure_ = QStringLiteral("lumetta-vcam did not start: no pipes");
        // out is not listed: its pipe2 comes last, so it has opened nothing whenever this branch
        // runs.
        for (int fd : {errorFd, in[0], in[1]}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
        return false;
    }
    // The child's ends are closed in the parent right after the fork. If out[1] stayed open here,
    // a camera that died would never give end of file on stdoutRead_.
    pid_ = spawn(options, in[0], out[1], errorFd);
    ::close(in[0]);
    ::close(out[1]);
    ::close(errorFd);
    stdinWrite_ = in[1];
    stdoutRead_ = out[0];
    if (pid_ < 0) {
        failure_ = QStringLiteral("lumetta-vcam did not start: fork failed");
        return false;
    }

    // The first line is the device path.
    std::string line;
    const auto end = Clock::now() + kStartTimeout;
    while (line.find('\n') == std::string::npos) {
        pollfd p{stdoutRead_, POLLIN, 0};
        const int ready = ::poll(&p, 1, msLeft(end));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        char buffer[256];
        // A timeout, a poll error and end of file all become n <= 0. pid_ stays set on this
        // failure, so the next start or the destructor still stops the child.
        const ssize_t n = ready > 0 ? ::read(stdoutRead_, buffer, sizeof buffer) : 0;
        if (n <= 0) {
            failure_ = QStringLiteral("lumetta-vcam printed no device path: ") + log();
            return false;
        }
        line.append(buffer, static_cast<std::size_t>(n));
    }
    device_ = line.substr(0, line.find('\n'));
    if (device_.empty()) {
        failure_ = QStringLiteral("lumetta-vcam printed an empty device path: ") + log();
        return false;
    }
    return true;
}

std::optional<int> VcamProcess::waitExit(milliseconds timeout) {
    if (pid_ <= 0) {
        return exitStatus_;
    }
    const auto end = Clock::now() + timeout;
    // The body runs at least once, so a timeout of 0 still checks the child.
    do {
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            pid_ = -1;
            exitStatus_ = exitStatusOf(status);
            return exitStatus_;
        }
        ::usleep(2000);
    } while (Clock::now() < end);
    return std::nullopt;
}

int VcamProcess::stop(int signal) {
    // This must precede kill: with a pid of -1, kill would signal every process the user may
    // signal.
    if (pid_ <= 0) {
        return -1;
    }
    ::kill(pid_, signal);
    const std::optional<int> status = waitExit(kStopTimeout);
    // SIGKILL cannot be caught, so the blocking waitpid that reaps the child is bound to end.
    if (!status) {
        ::kill(pid_, SIGKILL);
        int ignored = 0;
        ::waitpid(pid_, &ignored, 0);
        pid_ = -1;
        exitStatus_ = -1;
    }
    closeStdin();
    closeStdout();
    return exitStatus_.value_or(-1);
}

void VcamProcess::closeStdin() {
    if (stdinWrite_ >= 0) {
        ::close(stdinWrite_);
    }
    stdinWrite_ = -1;
}

void VcamProcess::closeStdout() {
    if (stdoutRead_ >= 0) {
        ::close(stdoutRead_);
    }
    stdoutRead_ = -1;
}

int VcamProcess::runToEnd(const std::vector<std::string>& options, std::string& output) {
    output.clear();
    QTemporaryDir folder;
    if (!folder.isValid()) {
        return -1;
    }
    const QString outputPath = folder.filePath(QStringLiteral("output"));
    const int outputFd = ::open(QFile::encodeName(outputPath).constData(),
                                O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int nullFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (outputFd < 0 || nullFd < 0) {
        for (int fd : {outputFd, nullFd}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
        return -1;
    }
    // Both streams share one open file and so one offset: neither overwrites the other's text.
    const pid_t pid = spawn(options, nullFd, outputFd, outputFd);
    ::close(nullFd);
    ::close(outputFd);
    if (pid < 0) {
        return -1;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    output = readWholeFile(outputPath).toStdString();
    return exitStatusOf(status);
}

} // namespace test_support
