#include "vcam_harness.h"

#include "wire_format.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace vcamtest {

namespace {

using Clock = std::chrono::steady_clock;

int msLeft(Clock::time_point end) {
    const auto left = std::chrono::duration_cast<milliseconds>(end - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

int exitStatus(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Starts the camera with its streams connected as given; returns the child's id. Everything
// the child needs is made before the fork, which leaves it only async-signal-safe calls.
pid_t spawn(const std::vector<std::string>& options, int stdinFd, int stdoutFd, int stderrFd) {
    std::string binary = LUMETTA_VCAM_PATH;
    std::vector<std::string> copies = options;
    std::vector<char*> argv;
    argv.push_back(binary.data());
    for (std::string& option : copies) {
        argv.push_back(option.data());
    }
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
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

VcamProcess::~VcamProcess() {
    if (pid_ > 0) {
        stop(SIGKILL);
    }
    closeStdin();
    if (stdoutRead_ >= 0) {
        ::close(stdoutRead_);
    }
    if (!errorPath_.empty()) {
        ::unlink(errorPath_.c_str());
    }
}

bool VcamProcess::start(const std::vector<std::string>& options) {
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
        return false;
    }
    if (!errorPath_.empty()) {
        ::unlink(errorPath_.c_str());
    }
    char errorTemplate[] = "/tmp/vcam-stderr-XXXXXX";
    const int errorFd = ::mkstemp(errorTemplate);
    if (errorFd < 0) {
        return false;
    }
    errorPath_ = errorTemplate;
    pid_ = spawn(options, in[0], out[1], errorFd);
    ::close(in[0]);
    ::close(out[1]);
    ::close(errorFd);
    stdinWrite_ = in[1];
    stdoutRead_ = out[0];

    // The first line is the device path. A slow (sanitizer) build needs a moment to make its
    // photos first.
    std::string line;
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (line.find('\n') == std::string::npos) {
        pollfd p{stdoutRead_, POLLIN, 0};
        if (::poll(&p, 1, msLeft(end)) <= 0) {
            return false;
        }
        char buffer[256];
        const ssize_t n = ::read(stdoutRead_, buffer, sizeof buffer);
        if (n <= 0) {
            return false;
        }
        line.append(buffer, static_cast<std::size_t>(n));
    }
    device_ = line.substr(0, line.find('\n'));
    return !device_.empty();
}

std::optional<int> VcamProcess::waitExit(milliseconds timeout) {
    if (pid_ <= 0) {
        return std::nullopt;
    }
    const auto end = Clock::now() + timeout;
    do {
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            pid_ = -1;
            return exitStatus(status);
        }
        ::usleep(2000);
    } while (Clock::now() < end);
    return std::nullopt;
}

int VcamProcess::stop(int signal) {
    if (pid_ <= 0) {
        return -1;
    }
    ::kill(pid_, signal);
    const std::optional<int> status = waitExit(std::chrono::seconds(10));
    if (!status) {
        ::kill(pid_, SIGKILL);
        int ignored = 0;
        ::waitpid(pid_, &ignored, 0);
        pid_ = -1;
        return -1;
    }
    closeStdin();
    if (stdoutRead_ >= 0) {
        ::close(stdoutRead_);
    }
    stdoutRead_ = -1;
    return *status;
}

void VcamProcess::closeStdin() {
    if (stdinWrite_ >= 0) {
        ::close(stdinWrite_);
    }
    stdinWrite_ = -1;
}

std::string VcamProcess::errorText() const {
    const Bytes bytes = readFile(errorPath_);
    return std::string(bytes.begin(), bytes.end());
}

int VcamProcess::runToEnd(const std::vector<std::string>& options, std::string& output) {
    char outputTemplate[] = "/tmp/vcam-output-XXXXXX";
    const int outputFd = ::mkstemp(outputTemplate);
    const int nullFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    const pid_t pid = spawn(options, nullFd, outputFd, outputFd);
    ::close(nullFd);
    ::close(outputFd);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const Bytes bytes = readFile(outputTemplate);
    output.assign(bytes.begin(), bytes.end());
    ::unlink(outputTemplate);
    return exitStatus(status);
}

bool HostLine::open(const std::string& device) {
    close();
    fd_ = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        return false;
    }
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
    fd_ = -1;
}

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

Bytes HostLine::readExactly(std::size_t n, milliseconds timeout) {
    Bytes out;
    const auto end = Clock::now() + timeout;
    while (out.size() < n) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, msLeft(end)) <= 0) {
            break;
        }
        std::uint8_t buffer[4096];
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
        end = Clock::now() + gap;
    }
    return out;
}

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
    if (*size == 0 || *size >= wire::kBlockLimit) {
        block.failure = "size out of range";
        return block;
    }
    sendCode(wire::CMD_ACK);
    int emptyReads = 0;
    while (block.data.size() < *size) {
        const Bytes packet = readBurst(wire::kFullPacketBytes, packetWait);
        if (packet.empty()) {
            if (++emptyReads > 15) {
                block.failure = "time-out";
                return block;
            }
            ::tcflush(fd_, TCIOFLUSH);
            sendCode(wire::CMD_NAK);
            ++block.naks;
            continue;
        }
        emptyReads = 0;
        block.packets.push_back(packet);
        const std::size_t remaining = *size - block.data.size();
        if (packet.size() == wire::kFullPacketBytes &&
            wire::checkByte(packet.data(), wire::kPacketDataBytes) == packet.back()) {
            const std::size_t n = std::min<std::size_t>(wire::kPacketDataBytes, remaining);
            block.data.insert(block.data.end(), packet.begin(), packet.begin() + n);
            if (block.data.size() < *size) {
                sendCode(wire::CMD_ACK);
            }
        } else if (packet.size() == remaining) {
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
    char name[] = "/tmp/vcam-test-XXXXXX";
    if (::mkdtemp(name)) {
        path_ = name;
    }
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) {
        std::filesystem::remove_all(path_, ignored);
    }
}

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace vcamtest
