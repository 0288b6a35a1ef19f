/*
 * Opens a raw pseudo-terminal pair and moves bytes through its master end, while another party
 * opens the slave end by path. The object holds its own slave descriptor until destruction, so the
 * terminal side stays open even when nobody else has it.
 */
#include "pty_pair.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

PtyPair::PtyPair() {
    termios raw{};
    cfmakeraw(&raw);
    char name[256] = {};
    if (::openpty(&m_master, &m_slave, name, &raw, nullptr) != 0) {
        m_master = m_slave = -1;
        return;
    }
    m_path = QString::fromLocal8Bit(name);
}

PtyPair::~PtyPair() {
    hangUp();
    if (m_slave >= 0) {
        ::close(m_slave);
    }
}

void PtyPair::write(const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            return;
        }
        done += std::size_t(n);
    }
}

// The timeout restarts for every chunk, and on timeout or error the bytes so far are returned. A
// count of 600 takes at least two reads, of at most 512 and then 88.
std::vector<std::uint8_t> PtyPair::read(std::size_t count, int timeoutMs) {
    std::vector<std::uint8_t> bytes;
    while (bytes.size() < count) {
        pollfd fd{m_master, POLLIN, 0};
        if (::poll(&fd, 1, timeoutMs) <= 0) {
            break;
        }
        std::uint8_t chunk[512];
        const ssize_t n = ::read(m_master, chunk, std::min(sizeof chunk, count - bytes.size()));
        if (n <= 0) {
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
}

void PtyPair::hangUp() {
    if (m_master >= 0) {
        ::close(m_master);
    }
    // Makes a second call, such as the destructor's, do nothing, and turns ok() false.
    m_master = -1;
}
