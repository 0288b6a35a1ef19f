// The virtual camera's end of the line: the pseudo-terminal, the writer that paces bursts like
// a serial line, and the symbolic link to the device.
#ifndef LUMETTA_VCAM_LINE_H
#define LUMETTA_VCAM_LINE_H

#include "bytes.h"

#include <chrono>
#include <csignal>
#include <cstddef>
#include <optional>
#include <string>

namespace vcam {

// When the bytes of a burst may be handed to the line so that they arrive no faster than a
// real line of the given baud rate carries them (10 bit times a byte): in chunks of about
// 2 ms worth, each chunk handed over when its last byte would have arrived.
class PaceSchedule {
public:
    explicit PaceSchedule(int baud);
    std::size_t chunkBytes() const { return chunkBytes_; }
    // The time the line needs to carry `bytes` bytes.
    std::chrono::nanoseconds timeFor(std::size_t bytes) const;

private:
    int baud_;
    std::size_t chunkBytes_;
};

enum class SendOutcome { Sent, HostGone, Stopped, Stuck, Failed };

// Writes bursts to the pseudo-terminal's master, paced like the line unless pacing is off. A
// burst is abandoned when the host closes the line, when `stop` becomes nonzero, or when the
// host has not taken any bytes for two seconds.
class LineWriter {
public:
    LineWriter(int fd, std::optional<int> paceBaud);
    SendOutcome send(const Bytes& burst, const volatile std::sig_atomic_t& stop);
    // The host's bytes take line time too: `bytes` read from the host at `at` were still
    // arriving on a real line until they had all been carried, and the camera answers only
    // what it has wholly received. Bursts sent after this start no earlier than that.
    void noteReceived(std::size_t bytes, std::chrono::steady_clock::time_point at);

private:
    bool writeChunk(const std::uint8_t* data, std::size_t count,
                    const volatile std::sig_atomic_t& stop, SendOutcome& outcome);

    int fd_;
    std::optional<PaceSchedule> schedule_;
    std::chrono::steady_clock::time_point lineFreeAt_{};
    std::chrono::steady_clock::time_point receivedBy_{};
};

// The camera's end of the line: a pseudo-terminal master in raw mode. The host opens the slave
// (its device path) as it would open a serial port.
class PseudoTerminal {
public:
    PseudoTerminal() = default;
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    ~PseudoTerminal();

    bool open(std::string& error);
    int masterFd() const { return master_; }
    const std::string& slavePath() const { return slavePath_; }
    // True while some program has the slave open.
    bool hostPresent() const;
    // Throws away what the camera sent that no host has read, as a real line loses what
    // arrives while the port is closed.
    void discardUnread() const;

private:
    int master_ = -1;
    std::string slavePath_;
};

// A symbolic link to the device, placed at a chosen path and removed again. An existing
// symbolic link there is replaced; any other file there is left alone and placing fails.
class DeviceLink {
public:
    DeviceLink() = default;
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;
    ~DeviceLink() { remove(); }

    bool place(const std::string& target, const std::string& linkPath, std::string& error);
    // Removes the link if it still points at our device.
    void remove();

private:
    std::string target_;
    std::string path_;
};

} // namespace vcam

#endif
