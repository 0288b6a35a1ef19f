// The driver's counters of line errors. A serial driver counts framing, parity, overrun and
// break conditions (TIOCGICOUNT); comparing the counters before and after a read tells whether
// the bytes of that read can be trusted. Pseudo-terminals keep no counters.
#include "camera_private.h"

#include <linux/serial.h>
#include <sys/ioctl.h>

LineErrorCounts readLineErrorCounts(int fd) {
    LineErrorCounts counts;
    if (fd < 0) {
        return counts;
    }
    serial_icounter_struct icount{};
    if (::ioctl(fd, TIOCGICOUNT, &icount) != 0) {
        return counts;
    }
    counts.known = true;
    counts.frame = icount.frame;
    counts.parity = icount.parity;
    counts.overrun = icount.overrun + icount.buf_overrun;
    counts.brk = icount.brk;
    return counts;
}

std::uint32_t lineErrorStatus(const LineErrorCounts& before, const LineErrorCounts& after) {
    if (!before.known || !after.known) {
        return 0;
    }
    std::uint32_t status = 0;
    if (after.frame != before.frame) {
        status |= kStatusFraming;
    }
    if (after.parity != before.parity) {
        status |= kStatusParity;
    }
    if (after.overrun != before.overrun) {
        status |= kStatusOverrun;
    }
    if (after.brk != before.brk) {
        status |= kStatusBreak;
    }
    return status;
}
