// A pseudo-terminal in raw mode for the link tests and the transfer benchmark: the link (or
// whoever plays the host) opens the terminal side by its path, the test plays the camera on
// the other side.
#ifndef LUMETTA_TESTS_PTY_PAIR_H
#define LUMETTA_TESTS_PTY_PAIR_H

#include <QString>

#include <cstdint>
#include <vector>

class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool ok() const { return m_master >= 0; }
    // The terminal side's device path, e.g. /dev/pts/3.
    QString path() const { return m_path; }

    // The camera side: write bytes, read what the link sent (waiting at most timeoutMs for
    // each), hang up.
    void write(const std::vector<std::uint8_t>& bytes);
    std::vector<std::uint8_t> read(std::size_t count, int timeoutMs = 1000);
    void hangUp();

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_path;
};

#endif
