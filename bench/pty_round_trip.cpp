#include "pty_round_trip.h"

#include "pty_pair.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace bench {

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::size_t kOutBytes = 23; // one paced chunk of the camera at 115200 baud
constexpr std::size_t kBackBytes = 3; // a CMD_ACK frame
constexpr std::chrono::microseconds kPause{1000};
constexpr int kStallMs = 1000;

// The host's end of the round trip, as the link reads and writes its port.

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

} // namespace

std::optional<std::chrono::nanoseconds> measurePtyRoundTrip(int trips) {
    PtyPair pair; // the master plays the camera
    if (trips <= 0 || !pair.ok()) {
        return std::nullopt;
    }
    const QByteArray path = QFile::encodeName(pair.path());
    const int hostEnd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (hostEnd < 0) {
        return std::nullopt;
    }
    // The host's end: answers every chunk with an acknowledge until the master hangs up.
    std::thread host([hostEnd] {
        std::array<std::uint8_t, kOutBytes> chunk{};
        const std::array<std::uint8_t, kBackBytes> ack{};
        while (readAll(hostEnd, chunk.data(), chunk.size()) &&
               writeAll(hostEnd, ack.data(), ack.size())) {
        }
    });
    std::vector<std::chrono::nanoseconds> times;
    times.reserve(static_cast<std::size_t>(trips));
    const std::vector<std::uint8_t> chunk(kOutBytes);
    bool stalled = false;
    for (int k = 0; k < trips && !stalled; ++k) {
        std::this_thread::sleep_for(kPause);
        const auto start = SteadyClock::now();
        pair.write(chunk);
        stalled = pair.read(kBackBytes, kStallMs).size() != kBackBytes;
        times.push_back(SteadyClock::now() - start);
    }
    // The host's end sees the hang-up and ends.
    pair.hangUp();
    host.join();
    ::close(hostEnd);
    if (stalled) {
        return std::nullopt;
    }
    const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
}

} // namespace bench
