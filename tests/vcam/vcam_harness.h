// The host's side of the line for the virtual camera's tests: lumetta-vcam run as a child
// process, and its pseudo-terminal opened raw the way the program opens a serial port.
#ifndef LUMETTA_TESTS_VCAM_HARNESS_H
#define LUMETTA_TESTS_VCAM_HARNESS_H

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vcamtest {

using Bytes = std::vector<std::uint8_t>;
using std::chrono::milliseconds;

// lumetta-vcam as a child process. Its standard input is a pipe the test holds, its standard
// error goes to a file the test can read.
class VcamProcess {
public:
    VcamProcess() = default;
    VcamProcess(const VcamProcess&) = delete;
    VcamProcess& operator=(const VcamProcess&) = delete;
    ~VcamProcess();

    // Starts the camera with the given options and reads the device path it prints first.
    // False when it exits or prints nothing within the time-out.
    bool start(const std::vector<std::string>& options);
    const std::string& device() const { return device_; }
    pid_t pid() const { return pid_; }

    // Sends a signal and waits for the exit. Result: the exit status, or -1 when the process
    // ended by a signal or did not end within 10 s.
    int stop(int signal);
    // Waits up to `timeout` for the process to end by itself; the exit status as for stop,
    // nothing when it is still running.
    std::optional<int> waitExit(milliseconds timeout);
    void closeStdin();
    std::string errorText() const;
    // Runs the camera to its end with these options, for options that stop it at once.
    // Result: the exit status; output holds what it printed on both streams.
    static int runToEnd(const std::vector<std::string>& options, std::string& output);

private:
    pid_t pid_ = -1;
    int stdinWrite_ = -1;
    int stdoutRead_ = -1;
    std::string errorPath_;
    std::string device_;
};

// The slave end opened in raw mode, with the host's framing helpers.
class HostLine {
public:
    HostLine() = default;
    HostLine(const HostLine&) = delete;
    HostLine& operator=(const HostLine&) = delete;
    ~HostLine() { close(); }

    bool open(const std::string& device);
    void close();
    int fd() const { return fd_; }

    void send(const Bytes& bytes);
    void sendCode(std::uint16_t code);
    void sendParam(std::uint8_t value);

    // Reads until n bytes are in or `timeout` has passed since the call.
    Bytes readExactly(std::size_t n, milliseconds timeout = milliseconds(3000));
    // Reads as the program does: waits up to firstByte for a byte, then goes on until `max`
    // bytes are in or the line is quiet for `gap`.
    Bytes readBurst(std::size_t max, milliseconds firstByte = milliseconds(3000),
                    milliseconds gap = milliseconds(50));
    // True when nothing arrives within `quiet`.
    bool staysQuiet(milliseconds quiet = milliseconds(150));

    std::optional<std::uint16_t> readCode();
    // CMD_SEND_SIZE and the size frame.
    std::optional<std::uint32_t> querySize();

    // The whole exchange of one block as the program runs it (size query, ACK per packet, NAK
    // for a bad or missing packet), recording every packet as it arrived.
    struct Block {
        bool ok = false;
        std::string failure;
        std::uint32_t size = 0;
        Bytes data;
        std::vector<Bytes> packets; // every read that brought bytes, in order
        int naks = 0;
    };
    Block receiveBlock(milliseconds packetWait = milliseconds(3000));

private:
    int fd_ = -1;
};

// A folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

Bytes readFile(const std::string& path);

} // namespace vcamtest

#endif
