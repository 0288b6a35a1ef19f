// The host's side of the line for the virtual camera's tests: the pseudo-terminal of
// lumetta-vcam (started by the tests' one launcher) opened raw the way the program opens a
// serial port, and a scratch folder.
#ifndef LUMETTA_TESTS_VCAM_HARNESS_H
#define LUMETTA_TESTS_VCAM_HARNESS_H

#include "vcam_process.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vcamtest {

using Bytes = std::vector<std::uint8_t>;
using std::chrono::milliseconds;

// lumetta-vcam as a child process, as every test starts it.
using test_support::VcamProcess;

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
