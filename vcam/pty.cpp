// The camera's end of the line: a pseudo-terminal whose slave the host opens like a serial
// port. The master stays open for the camera's whole life, however often the host closes and
// opens the slave.
#include "line.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace vcam {

PseudoTerminal::~PseudoTerminal() {
    if (master_ >= 0) {
        ::close(master_);
    }
}

bool PseudoTerminal::open(std::string& error) {
    const int fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::string("cannot open a pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    if (::grantpt(fd) != 0 || ::unlockpt(fd) != 0) {
        error = std::string("cannot unlock the pseudo-terminal: ") + std::strerror(errno);
        ::close(fd);
        return false;
    }
    char name[128];
    if (::ptsname_r(fd, name, sizeof name) != 0) {
        error = std::string("cannot name the pseudo-terminal: ") + std::strerror(errno);
        ::close(fd);
        return false;
    }
    // Raw mode for the slave (set through the master, which holds the slave's settings): no
    // echo, no line editing, no translation of bytes such as 0x0D or 0x11, 8 data bits. The
    // setting outlives every close of the slave.
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0) {
        error = std::string("cannot read the terminal settings: ") + std::strerror(errno);
        ::close(fd);
        return false;
    }
    ::cfmakeraw(&settings);
    settings.c_cflag |= CLOCAL | CREAD;
    ::cfsetispeed(&settings, B115200);
    ::cfsetospeed(&settings, B115200);
    if (::tcsetattr(fd, TCSANOW, &settings) != 0) {
        error = std::string("cannot set raw mode: ") + std::strerror(errno);
        ::close(fd);
        return false;
    }
    master_ = fd;
    slavePath_ = name;
    return true;
}

bool PseudoTerminal::hostPresent() const {
    // While no program has the slave open, the master reports a hang-up. (Before the slave
    // has ever been opened it reports nothing, which counts as present: nothing is lost.)
    pollfd p{master_, 0, 0};
    return ::poll(&p, 1, 0) >= 0 && !(p.revents & POLLHUP);
}

void PseudoTerminal::discardUnread() const {
    // What the master wrote waits in the slave's input queue for the next opener. Flushing
    // that queue needs a descriptor of the slave, opened only for the moment.
    const int slave = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slave < 0) {
        return;
    }
    ::tcflush(slave, TCIFLUSH);
    ::close(slave);
}

} // namespace vcam
