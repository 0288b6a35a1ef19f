// Reads and writes on a QSerialPort that keep the link's time-outs, using the port's blocking
// calls so that no event loop has to run.
#include "camera_private.h"

#include <QElapsedTimer>

#include <algorithm>

#include <poll.h>

namespace {

// Takes what the port has already buffered, up to the bytes still wanted.
std::uint32_t takeBuffered(QSerialPort& port, std::uint8_t* out, std::uint32_t wanted) {
    if (wanted == 0 || port.bytesAvailable() <= 0) {
        return 0;
    }
    const qint64 got = port.read(reinterpret_cast<char*>(out), wanted);
    return got > 0 ? static_cast<std::uint32_t>(got) : 0;
}

// Takes what has reached the driver by now, without waiting: one look at the port. portGone is
// set when the port reports that it has gone away.
std::uint32_t takeArrived(QSerialPort& port, std::uint8_t* out, std::uint32_t wanted,
                          bool& portGone) {
    if (wanted == 0) {
        return 0;
    }
    if (port.bytesAvailable() <= 0 && !port.waitForReadyRead(0)) {
        if (port.error() == QSerialPort::ResourceError) {
            portGone = true;
        } else {
            port.clearError();
        }
        return 0;
    }
    return takeBuffered(port, out, wanted);
}

} // namespace

std::uint32_t readWithTimeOuts(QSerialPort& port, const LinkTimeOuts& timeOuts, std::uint8_t* out,
                               std::uint32_t count, bool& portGone) {
    portGone = false;
    if (count == 0 || !port.isOpen()) {
        return 0;
    }

    QElapsedTimer clock;
    clock.start();
    const qint64 total =
        qint64(timeOuts.readConstant) + qint64(timeOuts.readMultiplier) * qint64(count);
    std::uint32_t got = takeBuffered(port, out, count);
    qint64 lastArrival = 0;

    while (got < count) {
        const qint64 now = clock.elapsed();
        qint64 wait = total - now;
        // Once bytes have come, a quiet spell longer than the interval ends the read.
        if (got > 0 && timeOuts.interval > 0) {
            wait = std::min(wait, lastArrival + qint64(timeOuts.interval) - now);
        }
        if (wait <= 0) {
            // The time is up by this process's clock, but the process may not have run for a
            // while (a loaded machine): bytes the driver took in meanwhile came in time as far
            // as the line is concerned, as a driver that times the read itself would count
            // them. One last look without waiting; a quiet spell ends the read only when the
            // line really was quiet.
            const std::uint32_t late = takeArrived(port, out + got, count - got, portGone);
            got += late;
            if (late == 0 || portGone || now >= total) {
                break;
            }
            lastArrival = clock.elapsed();
            continue;
        }
        if (!port.waitForReadyRead(static_cast<int>(wait))) {
            const QSerialPort::SerialPortError error = port.error();
            if (error == QSerialPort::TimeoutError || error == QSerialPort::NoError) {
                port.clearError();
                continue; // the loop head decides whether time is left
            }
            // The device has gone (hang-up, unplugged) or reports a read error: nothing more
            // will come, so waiting out the time-out would only stall the caller.
            portGone = error == QSerialPort::ResourceError;
            got += takeBuffered(port, out + got, count - got);
            break;
        }
        const std::uint32_t more = takeBuffered(port, out + got, count - got);
        if (more > 0) {
            got += more;
            lastArrival = clock.elapsed();
        }
    }
    return got;
}

WriteOutcome writeWithTimeOuts(QSerialPort& port, const LinkTimeOuts& timeOuts,
                               const std::uint8_t* data, std::uint32_t count) {
    if (!port.isOpen()) {
        return WriteOutcome::PortGone;
    }
    if (port.write(reinterpret_cast<const char*>(data), count) != qint64(count)) {
        const bool gone = port.error() == QSerialPort::ResourceError;
        port.clear(QSerialPort::Output);
        port.clearError();
        return gone ? WriteOutcome::PortGone : WriteOutcome::TimedOut;
    }
    QElapsedTimer clock;
    clock.start();
    const qint64 total =
        qint64(timeOuts.writeConstant) + qint64(timeOuts.writeMultiplier) * qint64(count);
    // The port hands the bytes to the driver only while it is waited on. At least one try is
    // made even when the time is already up, since a process that was not run for a while (a
    // loaded machine) must not lose a command the driver would have taken at once.
    bool gone = false;
    while (port.bytesToWrite() > 0) {
        const qint64 wait = std::max<qint64>(0, total - clock.elapsed());
        if (!port.waitForBytesWritten(static_cast<int>(wait))) {
            gone = port.error() == QSerialPort::ResourceError;
            break;
        }
        if (wait == 0) {
            break;
        }
    }
    if (port.bytesToWrite() > 0 || gone) {
        gone = gone || portHungUp(port);
        port.clear(QSerialPort::Output);
        port.clearError();
        return gone ? WriteOutcome::PortGone : WriteOutcome::TimedOut;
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
    char sink[256];
    const auto takeAll = [&] {
        std::uint32_t n = 0;
        while (port.bytesAvailable() > 0) {
            const qint64 got = port.read(sink, sizeof sink);
            if (got <= 0) {
                break;
            }
            n += static_cast<std::uint32_t>(got);
        }
        return n;
    };
    taken += takeAll();
    while (true) {
        const qint64 now = clock.elapsed();
        const qint64 wait = std::min(lastArrival + qint64(quietMs) - now, qint64(limitMs) - now);
        if (wait <= 0) {
            // As with a read: one look without waiting, so that a process that was not run for
            // a while does not take a line that kept sending for a quiet one.
            std::uint8_t probe = 0;
            const std::uint32_t late = takeArrived(port, &probe, 1, portGone);
            if (late == 0 || portGone || now >= qint64(limitMs)) {
                taken += late;
                break;
            }
            taken += late + takeAll();
            lastArrival = clock.elapsed();
            continue;
        }
        if (!port.waitForReadyRead(static_cast<int>(wait))) {
            const QSerialPort::SerialPortError error = port.error();
            if (error == QSerialPort::TimeoutError || error == QSerialPort::NoError) {
                port.clearError();
                continue;
            }
            portGone = error == QSerialPort::ResourceError;
            break;
        }
        const std::uint32_t more = takeAll();
        if (more > 0) {
            taken += more;
            lastArrival = clock.elapsed();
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
