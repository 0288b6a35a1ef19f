// The line's pace: bytes reach the host no faster than a serial line of the chosen baud rate
// carries them, ten bit times a byte, while each burst still arrives without gaps.
#include "line.h"

#include "wire_format.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace vcam {

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kChunkTime{2};
constexpr std::chrono::seconds kStuckTime{2};

// How long before a burst's last chunk is due the camera stops sleeping and watches the clock:
// a sleeping process wakes late on a busy machine, and the last byte's lateness would count as
// the camera's turnaround on every packet.
constexpr std::chrono::microseconds kSpinTime{150};

// Sleeps until `when` (with `spin`, sleeps until shortly before and then watches the clock);
// gives up early when a signal asks the program to stop.
void sleepUntil(SteadyClock::time_point when, const volatile std::sig_atomic_t& stop,
                bool spin = false) {
    while (!stop) {
        const auto now = SteadyClock::now();
        if (now >= when) {
            return;
        }
        if (spin && when - now <= kSpinTime) {
            continue;
        }
        const auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(
            (spin ? when - kSpinTime : when) - now);
        timespec ts{};
        ts.tv_sec = static_cast<time_t>(wait.count() / 1000000000);
        ts.tv_nsec = static_cast<long>(wait.count() % 1000000000);
        ::nanosleep(&ts, nullptr);
    }
}

} // namespace

PaceSchedule::PaceSchedule(int baud)
    : baud_(std::max(baud, 1)), chunkBytes_(std::max<std::size_t>(
                                    1, static_cast<std::size_t>(baud_) / wire::kBitsPerByte *
                                           static_cast<std::size_t>(kChunkTime.count()) / 1000)) {}

std::chrono::nanoseconds PaceSchedule::timeFor(std::size_t bytes) const {
    // Rounded up, so the host never has a byte before a real line could have carried it.
    const long double bits = static_cast<long double>(bytes) * wire::kBitsPerByte;
    const long double ns = bits * 1e9L / static_cast<long double>(baud_);
    return std::chrono::nanoseconds(static_cast<std::int64_t>(ns + 0.999999L));
}

LineWriter::LineWriter(int fd, std::optional<int> paceBaud) : fd_(fd) {
    if (paceBaud) {
        schedule_.emplace(*paceBaud);
        // A sleep may by default end up to 50 us late, which on every packet would show as the
        // camera's turnaround; a real line hands the last byte over when it has been carried.
        ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    }
}

SendOutcome LineWriter::send(const Bytes& burst, const volatile std::sig_atomic_t& stop) {
    SendOutcome outcome = SendOutcome::Sent;
    if (!schedule_) {
        writeChunk(burst.data(), burst.size(), stop, outcome);
        return outcome;
    }
    // The burst starts when the line is free and the host's command has wholly arrived; each
    // chunk is handed over when its last byte would have arrived on a real line.
    const auto start = std::max({SteadyClock::now(), lineFreeAt_, receivedBy_});
    const std::size_t chunk = schedule_->chunkBytes();
    for (std::size_t done = 0; done < burst.size();) {
        const std::size_t n = std::min(chunk, burst.size() - done);
        sleepUntil(start + schedule_->timeFor(done + n), stop, done + n == burst.size());
        if (stop) {
            return SendOutcome::Stopped;
        }
        if (!writeChunk(burst.data() + done, n, stop, outcome)) {
            return outcome;
        }
        done += n;
    }
    lineFreeAt_ = start + schedule_->timeFor(burst.size());
    return outcome;
}

void LineWriter::noteReceived(std::size_t bytes, SteadyClock::time_point at) {
    if (schedule_) {
        receivedBy_ = std::max(at, receivedBy_) + schedule_->timeFor(bytes);
    }
}

bool LineWriter::writeChunk(const std::uint8_t* data, std::size_t count,
                            const volatile std::sig_atomic_t& stop, SendOutcome& outcome) {
    std::size_t done = 0;
    auto lastProgress = SteadyClock::now();
    while (done < count) {
        if (stop) {
            outcome = SendOutcome::Stopped;
            return false;
        }
        // A host that has closed the line takes nothing more.
        pollfd p{fd_, POLLOUT, 0};
        const int ready = ::poll(&p, 1, 20);
        if (ready < 0 && errno != EINTR) {
            outcome = SendOutcome::Failed;
            return false;
        }
        if (ready > 0 && (p.revents & POLLHUP)) {
            outcome = SendOutcome::HostGone;
            return false;
        }
        if (ready > 0 && (p.revents & POLLOUT)) {
            const ssize_t n = ::write(fd_, data + done, count - done);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
                lastProgress = SteadyClock::now();
                continue;
            }
            if (n < 0 && errno == EIO) {
                outcome = SendOutcome::HostGone;
                return false;
            }
            if (n < 0 && errno != EAGAIN && errno != EINTR) {
                outcome = SendOutcome::Failed;
                return false;
            }
        }
        if (SteadyClock::now() - lastProgress > kStuckTime) {
            outcome = SendOutcome::Stuck;
            return false;
        }
    }
    return true;
}

} // namespace vcam
