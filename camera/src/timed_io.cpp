// Reads and writes on a serial port that keep the link's time-outs without an event loop. The
// QSerialPort opens and sets up the port; the bytes go through its descriptor directly, with
// one poll() and one read() or write() a step, so that answering a packet costs the port as
// few system calls as it allows. Whatever the QSerialPort itself took in (while a transfer
// dispatched window events) is taken first.
#include "camera_private.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include <poll.h>
#include <unistd.h>

namespace {

// Takes what the QSerialPort has already buffered, up to the bytes still wanted.
std::uint32_t takeBuffered(QSerialPort& port, std::uint8_t* out, std::uint32_t wanted) {
    if (wanted == 0 || port.bytesAvailable() <= 0) {
        return 0;
    }
    const qint64 got = port.read(reinterpret_cast<char*>(out), wanted);
    return got > 0 ? static_cast<std::uint32_t>(got) : 0;
}

// Waits at most waitUs for the descriptor to have bytes (0: just looks). 1: bytes are there,
// 0: none came, -1: the port has gone away.
int waitReadable(int fd, qint64 waitUs) {
    pollfd p{fd, POLLIN, 0};
    const qint64 us = std::max<qint64>(0, waitUs);
    timespec ts{static_cast<time_t>(us / 1000000), static_cast<long>(us % 1000000) * 1000};
    const int ready = ::ppoll(&p, 1, &ts, nullptr);
    if (ready < 0) {
        return errno == EINTR ? 0 : -1;
    }
    if (ready == 0) {
        return 0;
    }
    if (p.revents & POLLIN) {
        return 1;
    }
    return (p.revents & (POLLHUP | POLLERR | POLLNVAL)) ? -1 : 0;
}

// One read of what the driver holds, up to wanted bytes. portGone is set when the port has
// gone away (a hang-up reads as end of file or EIO).
std::uint32_t readNow(int fd, std::uint8_t* out, std::uint32_t wanted, bool& portGone) {
    for (;;) {
        const ssize_t n = ::read(fd, out, wanted);
        if (n > 0) {
            return static_cast<std::uint32_t>(n);
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n == 0 || errno == EIO || errno == EBADF) {
            portGone = true;
        }
        return 0;
    }
}

// Takes what has reached the driver by now, without waiting: one look at the port.
std::uint32_t takeArrived(QSerialPort& port, std::uint8_t* out, std::uint32_t wanted,
                          bool& portGone) {
    if (wanted == 0) {
        return 0;
    }
    const std::uint32_t buffered = takeBuffered(port, out, wanted);
    if (buffered > 0) {
        return buffered;
    }
    const int ready = waitReadable(port.handle(), 0);
    if (ready < 0) {
        portGone = true;
        return 0;
    }
    return ready > 0 ? readNow(port.handle(), out, wanted, portGone) : 0;
}

// The read behind every timed read: up to count bytes; ends when they are there, when totalUs
// have passed in all, or when more than intervalUs pass after the last bytes (once any came).
std::uint32_t readUntil(QSerialPort& port, std::uint8_t* out, std::uint32_t count, qint64 totalUs,
                        qint64 intervalUs, bool& portGone) {
    QElapsedTimer clock;
    clock.start();
    const int fd = port.handle();
    std::uint32_t got = takeBuffered(port, out, count);
    qint64 lastArrival = 0;

    while (got < count && !portGone) {
        const qint64 now = clock.nsecsElapsed() / 1000;
        qint64 wait = totalUs - now;
        // Once bytes have come, a quiet spell longer than the interval ends the read.
        if (got > 0 && intervalUs > 0) {
            wait = std::min(wait, lastArrival + intervalUs - now);
        }
        if (wait <= 0) {
            // The time is up by this process's clock, but the process may not have run for a
            // while (a loaded machine): bytes the driver took in meanwhile came in time as far
            // as the line is concerned, as a driver that times the read itself would count
            // them. One last look without waiting; a quiet spell ends the read only when the
            // line really was quiet.
            const std::uint32_t late = takeArrived(port, out + got, count - got, portGone);
            got += late;
            if (late == 0 || portGone || now >= totalUs) {
                break;
            }
            lastArrival = clock.nsecsElapsed() / 1000;
            continue;
        }
        const int ready = waitReadable(fd, wait);
        if (ready < 0) {
            // The device has gone (hang-up, unplugged): nothing more will come, so waiting out
            // the time-out would only stall the caller.
            portGone = true;
            break;
        }
        if (ready == 0) {
            continue; // the loop head decides whether time is left
        }
        const std::uint32_t more = readNow(fd, out + got, count - got, portGone);
        if (more > 0) {
            got += more;
            lastArrival = clock.nsecsElapsed() / 1000;
        }
    }
    return got;
}

qint64 readTotalUs(const LinkTimeOuts& timeOuts, std::uint32_t count) {
    return (qint64(timeOuts.readConstant) + qint64(timeOuts.readMultiplier) * qint64(count)) * 1000;
}

} // namespace

std::uint32_t readWithTimeOuts(QSerialPort& port, const LinkTimeOuts& timeOuts, std::uint8_t* out,
                               std::uint32_t count, bool& portGone) {
    portGone = false;
    if (count == 0 || !port.isOpen()) {
        return 0;
    }
    return readUntil(port, out, count, readTotalUs(timeOuts, count),
                     qint64(timeOuts.interval) * 1000, portGone);
}

std::uint32_t readExpecting(QSerialPort& port, const LinkTimeOuts& timeOuts, std::uint8_t* out,
                            std::uint32_t count, std::uint32_t expected, qint64 lookUs,
                            bool& portGone) {
    portGone = false;
    if (count == 0 || !port.isOpen()) {
        return 0;
    }
    if (expected == 0 || expected >= count) {
        return readWithTimeOuts(port, timeOuts, out, count, portGone);
    }
    const qint64 intervalUs = qint64(timeOuts.interval) * 1000;
    // The whole read keeps the time-out of a read of count bytes: the peer has as long to start
    // as it would have for a full one.
    std::uint32_t got =
        readUntil(port, out, expected, readTotalUs(timeOuts, count), intervalUs, portGone);
    if (got < expected || portGone) {
        return got;
    }
    // What was expected is there. A peer that sends more sends it back to back: one short look.
    const std::uint32_t more = readUntil(port, out + got, count - got, lookUs, 0, portGone);
    got += more;
    if (more > 0 && got < count && !portGone) {
        got += readUntil(port, out + got, count - got, readTotalUs(timeOuts, count - got),
                         intervalUs, portGone);
    }
    return got;
}

WriteOutcome writeWithTimeOuts(QSerialPort& port, const LinkTimeOuts& timeOuts,
                               const std::uint8_t* data, std::uint32_t count) {
    if (!port.isOpen()) {
        return WriteOutcome::PortGone;
    }
    const int fd = port.handle();
    QElapsedTimer clock;
    clock.start();
    const qint64 totalMs =
        qint64(timeOuts.writeConstant) + qint64(timeOuts.writeMultiplier) * qint64(count);
    std::uint32_t done = 0;
    // At least one try is made even when the time is already up, since a process that was not
    // run for a while (a loaded machine) must not lose a command the driver would take at once.
    for (bool first = true; done < count; first = false) {
        const ssize_t n = ::write(fd, data + done, count - done);
        if (n > 0) {
            done += static_cast<std::uint32_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && errno != EAGAIN) {
            return (errno == EIO || errno == EBADF || errno == ENXIO) ? WriteOutcome::PortGone
                                                                      : WriteOutcome::TimedOut;
        }
        const qint64 wait = totalMs - clock.elapsed();
        if (wait <= 0 && !first) {
            break;
        }
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, static_cast<int>(std::max<qint64>(0, wait))) > 0 &&
            (p.revents & (POLLHUP | POLLERR | POLLNVAL)) && !(p.revents & POLLOUT)) {
            return WriteOutcome::PortGone;
        }
    }
    if (done < count) {
        // What has not left is discarded, so that a late frame cannot follow a later one.
        port.clear(QSerialPort::Output);
        port.clearError();
        return portHungUp(port) ? WriteOutcome::PortGone : WriteOutcome::TimedOut;
    }
    return WriteOutcome::Written;
}

std::uint32_t drainUntilQuiet(QSerialPort& port, std::uint32_t quietMs, std::uint32_t limitMs,
                              bool& portGone) {
    portGone = false;
    if (!port.isOpen()) {
        return 0;
    }
    QElapsedTimer clock;
    clock.start();
    std::uint32_t taken = 0;
    qint64 lastArrival = 0;
    std::uint8_t sink[256];
    while (!portGone) {
        const qint64 now = clock.elapsed();
        const qint64 wait = std::min(lastArrival + qint64(quietMs) - now, qint64(limitMs) - now);
        if (wait <= 0) {
            // As with a read: one look without waiting, so that a process that was not run for
            // a while does not take a line that kept sending for a quiet one.
            const std::uint32_t late = takeArrived(port, sink, sizeof sink, portGone);
            taken += late;
            if (late == 0 || now >= qint64(limitMs)) {
                break;
            }
            lastArrival = clock.elapsed();
            continue;
        }
        const std::uint32_t buffered = takeBuffered(port, sink, sizeof sink);
        if (buffered > 0) {
            taken += buffered;
            lastArrival = clock.elapsed();
            continue;
        }
        const int ready = waitReadable(port.handle(), wait * 1000);
        if (ready < 0) {
            portGone = true;
            break;
        }
        if (ready > 0) {
            const std::uint32_t more = readNow(port.handle(), sink, sizeof sink, portGone);
            if (more > 0) {
                taken += more;
                lastArrival = clock.elapsed();
            }
        }
    }
    return taken;
}

bool portHungUp(const QSerialPort& port) {
    if (!port.isOpen()) {
        return true;
    }
    pollfd p{static_cast<int>(port.handle()), 0, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}
