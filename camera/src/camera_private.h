// What the camera layer's files share: the serial trace category, the timed reads and writes
// on a QSerialPort, the driver's line-error counters, the low-latency request and the facts
// behind an open failure.
#ifndef LUMETTA_CAMERA_PRIVATE_H
#define LUMETTA_CAMERA_PRIVATE_H

#include "czel_comm.h"
#include "port_open_error.h"
#include "serial_link.h"

#include <QLoggingCategory>
#include <QSerialPort>
#include <QString>

#include <cstdint>

Q_DECLARE_LOGGING_CATEGORY(lcSerial)

// The protocol's fixed numbers.
inline constexpr int kSizeQueryTries = 10;
inline constexpr int kIndexRequestTries = 36;
inline constexpr int kPhotoRequestTries = 12;
inline constexpr int kGainsAttempts = 5;
inline constexpr int kMaxEmptyReads = 15;
inline constexpr std::uint64_t kWatchdogMs = 30000;

// Reads up to count bytes into out. Returns as soon as count bytes are there; otherwise when
// readConstant + readMultiplier * count ms have passed in all, or more than interval ms have
// passed since the last bytes arrived (once any have). Returns the number of bytes read.
// portGone is set when the port reported that it has gone away.
std::uint32_t readWithTimeOuts(QSerialPort& port, const LinkTimeOuts& timeOuts, std::uint8_t* out,
                               std::uint32_t count, bool& portGone);

// Like readWithTimeOuts, for a read that should bring `expected` bytes (fewer than count) but
// may bring up to count: once the expected bytes are there, it looks only lookUs further for
// more, and reads on (as readWithTimeOuts) only if more came. The whole read has the time-out
// of a read of count bytes.
std::uint32_t readExpecting(QSerialPort& port, const LinkTimeOuts& timeOuts, std::uint8_t* out,
                            std::uint32_t count, std::uint32_t expected, qint64 lookUs,
                            bool& portGone);

// How a write ended: every byte went out, or some had not left when the write time-out ran
// out (they are discarded, so a late frame cannot follow a later one), or the port has gone
// away (hang-up, unplugged).
enum class WriteOutcome { Written, TimedOut, PortGone };

// Writes count bytes and waits at most writeConstant + writeMultiplier * count ms for them to
// leave. Logs nothing: the link decides what a failed write is worth saying.
WriteOutcome writeWithTimeOuts(QSerialPort& port, const LinkTimeOuts& timeOuts,
                               const std::uint8_t* data, std::uint32_t count);

// Takes and throws away whatever still arrives until the line has been quiet for quietMs (from
// the call, or from the last byte), or limitMs have passed in all. Returns the bytes taken.
// portGone is set when the port reported that it has gone away.
std::uint32_t drainUntilQuiet(QSerialPort& port, std::uint32_t quietMs, std::uint32_t limitMs,
                              bool& portGone);

// True when the port's descriptor reports a hang-up or an error (the far end has gone).
bool portHungUp(const QSerialPort& port);

// The driver's counters of framing, parity, overrun and break conditions (TIOCGICOUNT).
LineErrorCounts readLineErrorCounts(int fd);
// The status bits for the conditions counted between two readings; 0 when either is unknown.
std::uint32_t lineErrorStatus(const LineErrorCounts& before, const LineErrorCounts& after);

// Asks the driver for the serial low-latency flag (TIOCGSERIAL / TIOCSSERIAL,
// ASYNC_LOW_LATENCY), so that a USB adapter passes bytes on at once rather than holding them
// for up to 16 ms. note says why when the flag could not be set.
struct LowLatencyOutcome {
    bool offered = false; // the driver has the flag at all
    bool granted = false;
    QString note;
};
LowLatencyOutcome requestLowLatency(int fd);

// Looks at the device path and the port's error after a failed open.
PortOpenFacts gatherOpenFacts(const QString& devicePath, QSerialPort::SerialPortError error,
                              const QString& errorText);
// What the message for reason adds to the port's name: the lock file's holder for InUse, the
// owner for OtherUsersTerminal, else the system's words.
QString openFailureDetail(PortOpenFailure reason, const QString& devicePath,
                          const QString& systemText);

#endif
