#include "pty_round_trip.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace bench {

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::size_t kOutBytes = 23; // one paced chunk of the camera at 115200 baud
constexpr std::size_t kBackBytes = 3; // a CMD_ACK frame
constexpr std::chrono::microseconds kPause{1000};
constexpr int kStallMs = 1000;

class Fd final {
public:
    Fd() = default;
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    void reset(int fd = -1) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = fd;
    }

private:
    int fd_ = -1;
};

// Reads exactly count bytes, waiting in poll() between reads. False on a stall or a hang-up.
bool readAll(int fd, std::uint8_t* out, std::size_t count) {
    std::size_t got = 0;
    while (got < count) {
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, kStallMs);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0 || !(p.revents & POLLIN)) {
            return false;
        }
        const ssize_t n = ::read(fd, out + got, count - got);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
        } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            return false;
        }
    }
    return true;
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd, data + done, count - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        }
    }
    return true;
}

// A master and its slave, both in raw mode, as the virtual camera and the link set them.
bool openPair(Fd& master, Fd& slave) {
    const int m = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m < 0) {
        return false;
    }
    master.reset(m);
    if (::grantpt(m) != 0 || ::unlockpt(m) != 0) {
        return false;
    }
    std::array<char, 128> name{};
    if (::ptsname_r(m, name.data(), name.size()) != 0) {
        return false;
    }
    slave.reset(::open(name.data(), O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (slave.get() < 0) {
        return false;
    }
    termios settings{};
    if (::tcgetattr(slave.get(), &settings) != 0) {
        return false;
    }
    ::cfmakeraw(&settings);
    settings.c_cflag |= CLOCAL | CREAD;
    return ::tcsetattr(slave.get(), TCSANOW, &settings) == 0;
}

} // namespace

std::optional<std::chrono::nanoseconds> measurePtyRoundTrip(int trips) {
    Fd master;
    Fd slave;
    if (trips <= 0 || !openPair(master, slave)) {
        return std::nullopt;
    }
    // The host's end: answers every chunk with an acknowledge until the master closes.
    std::thread host([fd = slave.get()] {
        std::array<std::uint8_t, kOutBytes> chunk{};
        const std::array<std::uint8_t, kBackBytes> ack{};
        while (readAll(fd, chunk.data(), chunk.size()) && writeAll(fd, ack.data(), ack.size())) {
        }
    });
    std::vector<std::chrono::nanoseconds> times;
    times.reserve(static_cast<std::size_t>(trips));
    const std::array<std::uint8_t, kOutBytes> chunk{};
    std::array<std::uint8_t, kBackBytes> ack{};
    bool stalled = false;
    for (int k = 0; k < trips && !stalled; ++k) {
        std::this_thread::sleep_for(kPause);
        const auto start = SteadyClock::now();
        stalled = !writeAll(master.get(), chunk.data(), chunk.size()) ||
                  !readAll(master.get(), ack.data(), ack.size());
        times.push_back(SteadyClock::now() - start);
    }
    // The host's end sees a hang-up once the master is closed, and ends.
    master.reset();
    host.join();
    if (stalled) {
        return std::nullopt;
    }
    const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
}

} // namespace bench
