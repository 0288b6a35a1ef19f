// The camera's main loop: wait for the host's bytes, answer them on the line, notice when the
// host closes and opens the line again, and stop on a signal or when standard input closes.
#include "camera_session.h"
#include "line.h"
#include "program.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace vcam {

namespace {

using SteadyClock = std::chrono::steady_clock;

// While no host has the line open the master reports a hang-up on every poll, so it is left
// out of the poll and looked at again this often: often enough to answer a new host's first
// command within the host's read time-out, seldom enough to cost nothing.
constexpr int kAbsentPollMs = 10;

int msUntil(SteadyClock::time_point when) {
    const auto left = when - SteadyClock::now();
    if (left <= SteadyClock::duration::zero()) {
        return 0;
    }
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

// The pause fault: neither sends nor reads for `length` (a signal to stop ends it early).
// What the host sends meanwhile waits on the line and is answered afterwards.
void pauseFor(std::chrono::milliseconds length, const volatile std::sig_atomic_t& stop) {
    const auto until = SteadyClock::now() + length;
    while (!stop) {
        const int ms = msUntil(until);
        if (ms <= 0) {
            return;
        }
        ::poll(nullptr, 0, std::min(ms, 50));
    }
}

void drain(int fd) {
    char sink[64];
    while (::read(fd, sink, sizeof sink) > 0) {
    }
}

} // namespace

int serve(const ServeSetup& setup) {
    PseudoTerminal& terminal = *setup.terminal;
    CameraSession& session = *setup.session;
    const int master = terminal.masterFd();
    bool hostGone = false;
    std::vector<Bytes> bursts;
    std::uint8_t buffer[4096];

    // The host has closed the line: what it did not read is lost, as on a real line, and the
    // block under way is abandoned.
    const auto lineClosed = [&] {
        hostGone = true;
        session.hostClosed();
        terminal.discardUnread();
    };

    while (!*setup.stop) {
        if (session.closeRequested()) {
            logLine("closing the line");
            return 0;
        }
        pollfd fds[3];
        nfds_t count = 0;
        fds[count++] = {setup.wakeFd, POLLIN, 0};
        const nfds_t stdinSlot = setup.watchStdin ? count++ : 0;
        if (setup.watchStdin) {
            fds[stdinSlot] = {STDIN_FILENO, POLLIN, 0};
        }
        const nfds_t masterSlot = hostGone ? 0 : count++;
        if (!hostGone) {
            fds[masterSlot] = {master, POLLIN, 0};
        }

        int timeout = -1;
        if (hostGone) {
            timeout = kAbsentPollMs;
        }
        if (const auto deadline = session.deadline()) {
            const int ms = msUntil(*deadline);
            timeout = timeout < 0 ? ms : std::min(timeout, ms);
        }
        const int ready = ::poll(fds, count, timeout);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            logLine(std::string("poll failed: ") + std::strerror(errno));
            return 1;
        }
        if (fds[0].revents) {
            drain(setup.wakeFd);
        }
        if (*setup.stop) {
            break;
        }

        if (setup.watchStdin && fds[stdinSlot].revents) {
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
                logLine("standard input closed; stopping");
                return 0;
            }
        }

        if (hostGone) {
            if (terminal.hostPresent()) {
                hostGone = false;
            }
        } else if (fds[masterSlot].revents) {
            bool closed = (fds[masterSlot].revents & (POLLHUP | POLLERR)) != 0;
            // Everything the host sent before it closed still counts (an erase, say).
            for (;;) {
                const ssize_t n = ::read(master, buffer, sizeof buffer);
                if (n > 0) {
                    const auto now = SteadyClock::now();
                    setup.writer->noteReceived(static_cast<std::size_t>(n), now);
                    session.receive(buffer, static_cast<std::size_t>(n), now, bursts);
                    continue;
                }
                if (n < 0 && errno == EINTR) {
                    continue;
                }
                if (n == 0 || (n < 0 && errno == EIO)) {
                    closed = true;
                }
                break;
            }
            const std::optional<PausePoint> pause = session.takePause();
            for (std::size_t i = 0; i < bursts.size(); ++i) {
                const Bytes& burst = bursts[i];
                const SendOutcome outcome = setup.writer->send(burst, *setup.stop);
                if (outcome == SendOutcome::HostGone) {
                    closed = true;
                    break;
                }
                if (outcome == SendOutcome::Stuck) {
                    logLine("the host takes no bytes; the reply is dropped");
                    session.hostClosed();
                    break;
                }
                if (outcome == SendOutcome::Failed) {
                    logLine(std::string("cannot write to the line: ") + std::strerror(errno));
                    return 1;
                }
                if (outcome == SendOutcome::Stopped) {
                    break;
                }
                if (pause && pause->burst == i) {
                    pauseFor(pause->length, *setup.stop);
                }
            }
            bursts.clear();
            if (closed) {
                lineClosed();
            }
        }
        session.expire(SteadyClock::now());
    }
    return 0;
}

} // namespace vcam
