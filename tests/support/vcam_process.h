// The one launcher of the virtual camera for every test and benchmark: lumetta-vcam as a child
// process, serving on a pseudo-terminal whose path it prints first. Its standard input is a pipe
// the launcher holds (so --exit-on-stdin-eof ends it with the test), its standard error goes to
// a file in a private folder (a chatty camera can never fill a pipe and stall), and the same
// folder offers a place for --dump. The camera is stopped when the object goes.
#ifndef LUMETTA_TESTS_SUPPORT_VCAM_PROCESS_H
#define LUMETTA_TESTS_SUPPORT_VCAM_PROCESS_H

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace test_support {

class VcamProcess final {
public:
    // How long the camera may take from its start to printing its device path. It codes every
    // photo before it prints it, which takes seconds for 32 photos in the sanitizer build on a
    // busy machine.
    static constexpr std::chrono::seconds kStartTimeout{60};
    // How long a stop waits for the camera to end after its signal before it is killed.
    static constexpr std::chrono::seconds kStopTimeout{10};

    // The program the build made.
    static QString program();

    VcamProcess();
    // Starts the camera at once with these options; started() says whether it did.
    explicit VcamProcess(const QStringList& options);
    // Closes its standard input and stops it as stop(SIGTERM) does.
    ~VcamProcess();
    VcamProcess(const VcamProcess&) = delete;
    VcamProcess& operator=(const VcamProcess&) = delete;

    // Starts the camera with exactly these options and reads the device path it prints first.
    // False when it cannot start, ends, or prints no path within kStartTimeout; failure() then
    // says why.
    bool start(const std::vector<std::string>& options);
    bool start(const QStringList& options);
    // A braced list of options ({"--no-pace", "--count", "3"}) is taken as std::strings.
    bool start(std::initializer_list<std::string> options) {
        return start(std::vector<std::string>(options));
    }

    // True once the camera printed its device path.
    bool started() const { return !device_.empty(); }
    // The pseudo-terminal the camera answers on (a --link name points at it).
    const std::string& device() const { return device_; }
    QString path() const { return QString::fromStdString(device_); }
    // The child's process id; -1 before the start and once it has ended.
    pid_t pid() const { return pid_; }
    // What went wrong when the start failed, with the camera's log.
    QString failure() const { return failure_; }

    // A private folder for the camera's --dump option, and a block as the camera dumped it
    // there ("index.bin", "photo-1-block0.bin"); empty when there is no such file.
    QString dumpFolder() const;
    std::vector<std::uint8_t> dumped(const QString& name) const;

    // Everything the camera wrote on its standard error so far (its log).
    std::string errorText() const;
    QString log() const { return QString::fromStdString(errorText()); }

    // Sends a signal and waits up to kStopTimeout for the end. Result: the exit status; -1 when
    // the camera was not running, ended by a signal or had to be killed.
    int stop(int signal);
    // Waits up to `timeout` for the camera to end by itself. Result: its exit status (-1 when it
    // ended by a signal), also on a later call; nothing while it still runs or if it never ran.
    std::optional<int> waitExit(std::chrono::milliseconds timeout);
    // Closes the camera's standard input.
    void closeStdin();

    // Runs the camera to its end with these options, its standard input empty, for options
    // that stop it at once. Result: the exit status; output holds what it printed on both
    // streams.
    static int runToEnd(const std::vector<std::string>& options, std::string& output);

private:
    void closeStdout();

    QTemporaryDir folder_;
    pid_t pid_ = -1;
    std::optional<int> exitStatus_;
    int stdinWrite_ = -1;
    int stdoutRead_ = -1;
    std::string device_;
    QString failure_;
};

} // namespace test_support

#endif
