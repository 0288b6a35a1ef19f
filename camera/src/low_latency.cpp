// The serial low-latency flag. A USB-serial adapter holds received bytes for up to 16 ms
// before passing them on, which would halve a stop-and-wait transfer of 201-byte packets; with
// ASYNC_LOW_LATENCY the driver passes them on at once. Not every driver offers the flag: a
// pseudo-terminal has none (and no such delay either).
#include "camera_private.h"

#include <linux/serial.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <cstring>

LowLatencyOutcome requestLowLatency(int fd) {
    LowLatencyOutcome outcome;
    if (fd < 0) {
        outcome.note = QStringLiteral("no port is open");
        return outcome;
    }
    serial_struct serial{};
    if (::ioctl(fd, TIOCGSERIAL, &serial) != 0) {
        const int error = errno;
        outcome.note = QStringLiteral("the driver offers no low-latency flag (%1)")
                           .arg(QString::fromLocal8Bit(std::strerror(error)));
        return outcome;
    }
    outcome.offered = true;
    if (serial.flags & ASYNC_LOW_LATENCY) {
        outcome.granted = true;
        return outcome;
    }
    serial.flags |= ASYNC_LOW_LATENCY;
    if (::ioctl(fd, TIOCSSERIAL, &serial) != 0) {
        const int error = errno;
        outcome.note = QStringLiteral("the driver refused the low-latency flag (%1)")
                           .arg(QString::fromLocal8Bit(std::strerror(error)));
        return outcome;
    }
    // Some drivers accept the call but keep their own timing; read the flag back to be sure.
    serial_struct check{};
    if (::ioctl(fd, TIOCGSERIAL, &check) == 0 && (check.flags & ASYNC_LOW_LATENCY)) {
        outcome.granted = true;
        return outcome;
    }
    outcome.note = QStringLiteral("the driver did not keep the low-latency flag");
    return outcome;
}
