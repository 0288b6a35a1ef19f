/*
 * Plays the host on the camera's line: opens the device raw and non-blocking, sends framed codes
 * and collects the answers against a deadline. Waiting is done in poll, and the two read loops
 * differ only in whether the deadline is fixed or moves with each arrival. The size query and the
 * block transfer are built on them, so a silent camera shows up as a short or empty result, not as
 * a hang.
 */
#include "vcam_harness.h"

#include "wire_format.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace vcamtest {

namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative time-out as waiting without end.
int msLeft(Clock::time_point end) {
    const auto left = std::chrono::duration_cast<milliseconds>(end - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

} // namespace

// Drops any line opened before. O_NOCTTY keeps the device from becoming the test's controlling
// terminal, and O_CLOEXEC keeps programs started later from inheriting the descriptor and holding
// the line open after close().
bool HostLine::open(const std::string& device) {
    close();
    fd_ = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        return false;
    }
    // Raw mode turns off echo, line editing and character translation, which would alter binary
    // frames.
    termios settings{};
    ::tcgetattr(fd_, &settings);
    ::cfmakeraw(&settings);
    ::tcsetattr(fd_, TCSANOW, &settings);
    return true;
}

void HostLine::close() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    // Makes a second close harmless; open() and the destructor both call this without asking.
    fd_ = -1;
}

// Carries on after a partial write and waits in turns of 100 ms while the line is full. Any other
// error ends the sending without a report, so a test notices it by the missing answer.
void HostLine::send(const Bytes& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pollfd p{fd_, POLLOUT, 0};
            ::poll(&p, 1, 100);
        } else {
            return;
        }
    }
}

void HostLine::sendCode(std::uint16_t code) {
    std::uint8_t frame[wire::kCodeFrameBytes];
    wire::encodeCodeFrame(code, frame);
    send(Bytes(frame, frame + wire::kCodeFrameBytes));
}

void HostLine::sendParam(std::uint8_t value) {
    std::uint8_t frame[wire::kParamFrameBytes];
    wire::encodeParamFrame(value, frame);
    send(Bytes(frame, frame + wire::kParamFrameBytes));
}

// The deadline is set once, so trickling bytes do not extend it. A time-out or hang-up returns
// what has come so far; callers must check the size.
Bytes HostLine::readExactly(std::size_t n, milliseconds timeout) {
    Bytes out;
    const auto end = Clock::now() + timeout;
    while (out.size() < n) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, msLeft(end)) <= 0) {
            break;
        }
        std::uint8_t buffer[4096];
        // Takes no more than is still wanted; later bytes stay queued for the next read.
        const ssize_t got = ::read(fd_, buffer, std::min(sizeof buffer, n - out.size()));
        if (got <= 0) {
            if (got < 0 && errno == EAGAIN) {
                continue;
            }
            break;
        }
        out.insert(out.end(), buffer, buffer + got);
    }
    return out;
}

Bytes HostLine::readBurst(std::size_t max, milliseconds firstByte, milliseconds gap) {
    Bytes out;
    auto end = Clock::now() + firstByte;
    while (out.size() < max) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, msLeft(end)) <= 0) {
            break;
        }
        std::uint8_t buffer[4096];
        const ssize_t got = ::read(fd_, buffer, std::min(sizeof buffer, max - out.size()));
        if (got <= 0) {
            if (got < 0 && errno == EAGAIN) {
                continue;
            }
            break;
        }
        out.insert(out.end(), buffer, buffer + got);
        // Each arrival moves the deadline: with the defaults the first byte may take 3 s, but 50
        // ms of silence after it end the burst.
        end = Clock::now() + gap;
    }
    return out;
}

// Returns at the first byte, which is then used up.
bool HostLine::staysQuiet(milliseconds quiet) {
    return readBurst(1, quiet).empty();
}

std::optional<std::uint16_t> HostLine::readCode() {
    const Bytes frame = readExactly(wire::kCodeFrameBytes);
    std::uint16_t code = 0;
    if (frame.size() != wire::kCodeFrameBytes || !wire::decodeCodeFrame(frame.data(), code)) {
        return std::nullopt;
    }
    return code;
}

// An empty result means a missing or malformed frame; a size of 0 is a valid answer.
std::optional<std::uint32_t> HostLine::querySize() {
    sendCode(wire::CMD_SEND_SIZE);
    const Bytes frame = readExactly(wire::kSizeFrameBytes);
    std::uint32_t size = 0;
    if (frame.size() != wire::kSizeFrameBytes || !wire::decodeSizeFrame(frame.data(), size)) {
        return std::nullopt;
    }
    return size;
}

HostLine::Block HostLine::receiveBlock(milliseconds packetWait) {
    Block block;
    const std::optional<std::uint32_t> size = querySize();
    if (!size) {
        block.failure = "no size frame";
        return block;
    }
    block.size = *size;
    // Refused before the ACK, so no packet is asked for.
    if (*size == 0 || *size >= wire::kBlockLimit) {
        block.failure = "size out of range";
        return block;
    }
    sendCode(wire::CMD_ACK);
    int emptyReads = 0;
    while (block.data.size() < *size) {
        const Bytes packet = readBurst(wire::kFullPacketBytes, packetWait);
        if (packet.empty()) {
            // Fifteen silences in a row are answered with a NAK; the sixteenth gives up.
            if (++emptyReads > 15) {
                block.failure = "time-out";
                return block;
            }
            ::tcflush(fd_, TCIOFLUSH);
            // Must follow the flush, which discards unsent output as well as late input.
            sendCode(wire::CMD_NAK);
            ++block.naks;
            continue;
        }
        emptyReads = 0;
        block.packets.push_back(packet);
        const std::size_t remaining = *size - block.data.size();
        if (packet.size() == wire::kFullPacketBytes &&
            wire::checkByte(packet.data(), wire::kPacketDataBytes) == packet.back()) {
            // The last full packet may carry more than the block needs: the part beyond the
            // announced size is cut off.
            const std::size_t n = std::min<std::size_t>(wire::kPacketDataBytes, remaining);
            block.data.insert(block.data.end(), packet.begin(), packet.begin() + n);
            // The final packet gets no ACK from here.
            if (block.data.size() < *size) {
                sendCode(wire::CMD_ACK);
            }
        } else if (packet.size() == remaining) {
            // A short packet is accepted only if it is exactly the rest of the block, and then
            // without a check byte.
            block.data.insert(block.data.end(), packet.begin(), packet.end());
        } else {
            sendCode(wire::CMD_NAK);
            ++block.naks;
        }
    }
    block.ok = true;
    return block;
}

TempFolder::TempFolder() {
    // mkdtemp writes the final name over the X's, so this must be a writable array. On failure
    // path_ stays empty and the destructor removes nothing.
    char name[] = "/tmp/vcam-test-XXXXXX";
    if (::mkdtemp(name)) {
        path_ = name;
    }
}

TempFolder::~TempFolder() {
    // With an error code remove_all does not throw for file errors; an exception leaving a
    // destructor would end the program.
    std::error_code ignored;
    if (!path_.empty()) {
        std::filesystem::remove_all(path_, ignored);
    }
}

// A file that cannot be opened reads as empty.
Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace vcamtest
