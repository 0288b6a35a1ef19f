// CZelComm over a QSerialPort. Every call is synchronous and keeps the link's time-outs, so a
// command can talk to the camera from start to end without an event loop.
#include "czel_comm.h"

#include "camera_private.h"
#include "port_map.h"
#include "wire_format.h"

#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <limits>

namespace {

// A frame whose check fails may be a stray byte ahead of the real one: slide over at most this
// many extra bytes to find the frame before giving up.
constexpr std::uint32_t kResyncBytes = 8;

bool validCodeFrame(const std::uint8_t* frame) {
    std::uint16_t code = 0;
    return wire::decodeCodeFrame(frame, code);
}

bool validSizeFrame(const std::uint8_t* frame) {
    std::uint32_t size = 0;
    return wire::decodeSizeFrame(frame, size);
}

} // namespace

CZelComm::CZelComm() = default;

CZelComm::~CZelComm() {
    CloseComm();
}

void CZelComm::failOpen(PortOpenFailure reason, const QString& systemText) {
    m_openError.reason = reason;
    m_openError.text = describeOpenFailure(reason, m_portName, m_devicePath, systemText);
    qCInfo(lcSerial).noquote() << m_openError.text;
}

bool CZelComm::SetComm(const QString& portName, long baud) {
    CloseComm();
    m_portName = portName;
    m_baud = baud;
    m_openError = PortOpenError{};
    m_lowLatency = false;
    m_lowLatencyNote.clear();

    m_devicePath = portDevicePath(portName);
    if (m_devicePath.isEmpty()) {
        failOpen(PortOpenFailure::UnknownPort, QString());
        return false;
    }
    if (baud <= 0 || baud > std::numeric_limits<qint32>::max()) {
        failOpen(PortOpenFailure::BadSetting, QStringLiteral("baud rate %1").arg(baud));
        return false;
    }

    m_port.setPortName(m_devicePath);
    // Opening locks the port (a lock file and TIOCEXCL), so no other program can open it too.
    if (!m_port.open(QIODevice::ReadWrite)) {
        const PortOpenFacts facts =
            gatherOpenFacts(m_devicePath, m_port.error(), m_port.errorString());
        const PortOpenFailure reason = classifyOpenFailure(facts);
        failOpen(reason, openFailureDetail(reason, m_devicePath, m_port.errorString()));
        m_port.clearError();
        return false;
    }
    // The device that was opened, not the name (which may be a link someone else placed):
    // another user's pseudo-terminal would make that user the camera.
    struct stat opened {};
    if (::fstat(m_port.handle(), &opened) == 0 &&
        isOtherUsersTerminal(opened.st_mode, opened.st_rdev, opened.st_uid)) {
        m_port.close();
        m_port.clearError();
        failOpen(PortOpenFailure::OtherUsersTerminal, userName(opened.st_uid));
        return false;
    }
    // Terminal programs that take a port with flock() rather than a lock file, and root, whom
    // TIOCEXCL does not stop, are kept out (and kept out of our way) by an flock as well.
    if (::flock(m_port.handle(), LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        m_port.close();
        m_port.clearError();
        if (error == EWOULDBLOCK) {
            failOpen(PortOpenFailure::InUse, lockFileHolder(m_devicePath));
        } else {
            failOpen(PortOpenFailure::Other, QString::fromLocal8Bit(std::strerror(error)));
        }
        return false;
    }
    if (!m_port.setBaudRate(static_cast<qint32>(baud)) || !m_port.setDataBits(QSerialPort::Data8) ||
        !m_port.setParity(QSerialPort::NoParity) || !m_port.setStopBits(QSerialPort::OneStop) ||
        !m_port.setFlowControl(QSerialPort::NoFlowControl)) {
        const QString text = m_port.errorString();
        m_port.close();
        m_port.clearError();
        failOpen(PortOpenFailure::BadSetting, text);
        return false;
    }
    // Whatever the line held before the port was ours is no reply to us.
    m_port.clear(QSerialPort::AllDirections);

    const LowLatencyOutcome latency = requestLowLatency(m_port.handle());
    m_lowLatency = latency.granted;
    m_lowLatencyNote = latency.note;
    if (!latency.granted) {
        if (latency.offered) {
            qCWarning(lcSerial).noquote()
                << m_devicePath << "runs without low latency:" << latency.note;
        } else {
            qCInfo(lcSerial).noquote()
                << m_devicePath << "runs without low latency:" << latency.note;
        }
    }

    m_lineCounters = readLineErrorCounts(m_port.handle()).known;
    m_open = true;
    return true;
}

void CZelComm::CloseComm() {
    if (m_port.isOpen()) {
        m_port.close();
    }
    m_port.clearError();
    m_open = false;
    m_packetOwed = false;
    m_gone = false;
    m_writeTimeOutSaid = false;
    m_lastCounts = LineErrorCounts{};
}

void CZelComm::SetReadTimeOut(std::uint32_t interval, std::uint32_t readMultiplier,
                              std::uint32_t readConstant, std::uint32_t writeMultiplier,
                              std::uint32_t writeConstant) {
    m_timeOuts =
        LinkTimeOuts{interval, readMultiplier, readConstant, writeMultiplier, writeConstant};
}

void CZelComm::SendCmd(std::uint16_t code) {
    if (!m_open || m_gone) {
        return;
    }
    if (!m_lastCounts.known) {
        restartLineErrors();
    }
    const bool asksForPacket = code == wire::CMD_ACK || code == wire::CMD_NAK;
    if (!asksForPacket) {
        takeOwedPacket();
        if (m_gone) {
            return;
        }
    }
    std::uint8_t frame[wire::kCodeFrameBytes];
    wire::encodeCodeFrame(code, frame);
    noteWrite(writeWithTimeOuts(m_port, m_timeOuts, frame, sizeof frame), sizeof frame);
    if (asksForPacket) {
        m_packetOwed = true;
    }
}

// A block that ends early (Cancel, or the host giving up) leaves unread the packet its last
// CMD_ACK or CMD_NAK asked for, and the camera may not even have started it yet. A purge alone
// would miss what is still to come, and those bytes would then stand in front of the next
// reply. So the packet is read as a packet read takes it: until it is whole, or the line has
// gone quiet after it, or nothing came within the packet time-out. What is left is purged.
void CZelComm::takeOwedPacket() {
    if (!m_packetOwed) {
        return;
    }
    m_packetOwed = false;
    std::uint8_t sink[wire::kFullPacketBytes];
    bool gone = false;
    const std::uint32_t count = readWithTimeOuts(m_port, m_timeOuts, sink, sizeof sink, gone);
    qCDebug(lcSerial) << "took" << count << "bytes of an unread packet off" << m_devicePath;
    m_port.clearError();
    m_port.clear(QSerialPort::AllDirections);
    restartLineErrors();
    if (gone) {
        noteGone();
    }
}

void CZelComm::SendParamA(std::uint8_t value) {
    if (!m_open || m_gone) {
        return;
    }
    std::uint8_t frame[wire::kParamFrameBytes];
    wire::encodeParamFrame(value, frame);
    noteWrite(writeWithTimeOuts(m_port, m_timeOuts, frame, sizeof frame), sizeof frame);
}

// A camera that goes away (its line hung up, an adapter unplugged) would otherwise earn a line
// for every command the transfer still tries; one is said, and the port is left alone until
// it is opened again.
void CZelComm::noteGone() {
    if (m_gone) {
        return;
    }
    m_gone = true;
    m_packetOwed = false;
    qCWarning(lcSerial).noquote() << "the camera's port" << m_devicePath
                                  << "has gone away; nothing more is sent on it";
}

void CZelComm::noteWrite(WriteOutcome outcome, std::uint32_t bytes) {
    switch (outcome) {
    case WriteOutcome::Written:
        return;
    case WriteOutcome::PortGone:
        noteGone();
        return;
    case WriteOutcome::TimedOut:
        break;
    }
    // A line that does not take a command takes none of the following ones either: the first
    // time-out is worth a warning, the rest only a trace line.
    if (!m_writeTimeOutSaid) {
        m_writeTimeOutSaid = true;
        qCWarning(lcSerial).noquote()
            << "write time-out:" << bytes << "bytes discarded on" << m_devicePath;
    } else {
        qCDebug(lcSerial).noquote()
            << "write time-out:" << bytes << "bytes discarded on" << m_devicePath;
    }
}

// Reads a frame of size bytes that valid accepts, sliding past a few stray bytes ahead of it.
// status: 0; kStatusTimeout when fewer bytes than a frame came, kStatusBadFrame when enough
// came but none formed a valid frame; with the hang-up bit added. True when a frame was found.
static bool readFrame(QSerialPort& port, const LinkTimeOuts& timeOuts, std::uint8_t* frame,
                      std::uint32_t size, bool (*valid)(const std::uint8_t*),
                      std::uint32_t& status) {
    status = 0;
    bool gone = false;
    std::uint32_t got = readWithTimeOuts(port, timeOuts, frame, size, gone);
    bool found = got == size && valid(frame);
    const bool wholeFrameCame = got == size;
    for (std::uint32_t extra = 0; !found && got == size && !gone && extra < kResyncBytes; ++extra) {
        for (std::uint32_t i = 1; i < size; ++i) {
            frame[i - 1] = frame[i];
        }
        got = size - 1 + readWithTimeOuts(port, timeOuts, frame + size - 1, 1, gone);
        found = got == size && valid(frame);
    }
    if (gone) {
        status |= kStatusPortGone;
    }
    if (!found) {
        status |= wholeFrameCame ? kStatusBadFrame : kStatusTimeout;
    }
    return found;
}

std::uint16_t CZelComm::ReadCmd() {
    if (!m_open || m_gone) {
        return 0;
    }
    std::uint8_t frame[wire::kCodeFrameBytes];
    std::uint32_t status = 0;
    bool read = readFrame(m_port, m_timeOuts, frame, sizeof frame, validCodeFrame, status);
    status |= takeLineErrors();
    read = read && status == 0;
    if (status & kStatusPortGone) {
        noteGone();
    }
    if (!read) {
        return 0;
    }
    std::uint16_t code = 0;
    wire::decodeCodeFrame(frame, code);
    return code;
}

bool CZelComm::GetIMGSize(std::uint32_t& size, std::uint32_t& status) {
    status = 0;
    if (!m_open) {
        status = kStatusNotOpen;
        return false;
    }
    if (m_gone) {
        status = kStatusPortGone;
        return false;
    }
    std::uint8_t frame[wire::kSizeFrameBytes];
    bool read = readFrame(m_port, m_timeOuts, frame, sizeof frame, validSizeFrame, status);
    status |= takeLineErrors();
    read = read && status == 0;
    if (status & kStatusPortGone) {
        noteGone();
    }
    if (!read) {
        return false;
    }
    return wire::decodeSizeFrame(frame, size);
}

void CZelComm::GetPacket(std::uint32_t& count, std::uint32_t& status, std::uint8_t* buffer) {
    GetPacketExpecting(count, status, buffer, wire::kFullPacketBytes);
}

void CZelComm::GetPacketExpecting(std::uint32_t& count, std::uint32_t& status, std::uint8_t* buffer,
                                  std::uint32_t remaining) {
    count = 0;
    status = 0;
    if (!m_open || buffer == nullptr) {
        status = kStatusNotOpen;
        return;
    }
    if (m_gone) {
        status = kStatusPortGone;
        return;
    }
    m_packetOwed = false;
    bool gone = false;
    count = readExpecting(m_port, m_timeOuts, buffer, wire::kFullPacketBytes, remaining,
                          paddingLookUs(), gone);
    // A counter that moved since the last read or clearing makes this packet bad: its bytes
    // may have arrived (and been damaged or lost) before the read began.
    status = takeLineErrors();
    if (gone) {
        status |= kStatusPortGone;
        noteGone();
    }
}

// How long a read that has what it expected looks for padding: a few byte times, and at least
// the millisecond in which a low-latency serial driver passes received bytes on.
qint64 CZelComm::paddingLookUs() const {
    constexpr qint64 kBytes = 4;
    const qint64 byteTimes = m_baud > 0 ? kBytes * wire::kBitsPerByte * 1000000 / m_baud : 0;
    return std::max<qint64>(byteTimes, 1000);
}

// A driver that keeps no line-error counters (a pseudo-terminal) is not asked for them on
// every read.
LineErrorCounts CZelComm::lineErrorCounts() const {
    if (m_counterSource) {
        return m_counterSource();
    }
    return m_lineCounters ? readLineErrorCounts(m_port.handle()) : LineErrorCounts{};
}

// The line errors counted since the last read or clearing, as status bits; the counters as
// they stand now become the mark for the next read.
std::uint32_t CZelComm::takeLineErrors() {
    const LineErrorCounts now = lineErrorCounts();
    const std::uint32_t status = lineErrorStatus(m_lastCounts, now);
    m_lastCounts = now;
    return status;
}

void CZelComm::restartLineErrors() {
    m_lastCounts = lineErrorCounts();
}

void CZelComm::setLineCounterSource(LineCounterSource source) {
    m_counterSource = std::move(source);
    m_lastCounts = m_open ? lineErrorCounts() : LineErrorCounts{};
}

void CZelComm::clearLineErrors() {
    if (m_open) {
        m_port.clearError();
        restartLineErrors();
    }
}

// A purge alone takes only what has arrived: the rest of a packet that is still coming (or
// the late answer to a size query) would then stand in front of what the next command asks
// for, and every packet after it would be read shifted. So whatever is still arriving is taken
// first, until the line has been quiet for the read interval (at most a packet's read time).
std::uint32_t CZelComm::purgeQueues() {
    if (!m_open || m_gone) {
        return 0;
    }
    bool gone = false;
    const std::uint32_t limit =
        m_timeOuts.readConstant + m_timeOuts.readMultiplier * wire::kFullPacketBytes;
    const std::uint32_t taken = drainUntilQuiet(m_port, m_timeOuts.interval, limit, gone);
    if (taken > 0) {
        qCDebug(lcSerial) << "cleared" << taken << "bytes still arriving on" << m_devicePath;
    }
    m_port.clearError();
    m_port.clear(QSerialPort::AllDirections);
    // Errors in what was thrown away are no concern of the next read.
    restartLineErrors();
    if (gone) {
        noteGone();
    }
    return taken;
}

int CZelComm::handle() const {
    return m_port.isOpen() ? m_port.handle() : -1;
}
