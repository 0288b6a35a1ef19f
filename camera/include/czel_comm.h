// CZelComm: the link to the camera over a serial port (a QSerialPort), used synchronously so
// that it works inside a command with no event loop running. The main window owns one for its
// whole life; it starts closed.
#ifndef LUMETTA_CZEL_COMM_H
#define LUMETTA_CZEL_COMM_H

#include "port_open_error.h"
#include "serial_link.h"

#include <QSerialPort>
#include <QString>

#include <cstdint>
#include <functional>

// The line-error counters of a serial driver; known is false when the driver keeps none
// (a pseudo-terminal, a closed port).
struct LineErrorCounts {
    bool known = false;
    int frame = 0;
    int parity = 0;
    int overrun = 0;
    int brk = 0;
};

enum class WriteOutcome; // how a timed write ended (the camera layer's own)

class CZelComm final : public SerialLink {
public:
    CZelComm();
    ~CZelComm() override; // closes the port when it is open
    CZelComm(const CZelComm&) = delete;
    CZelComm& operator=(const CZelComm&) = delete;

    // See SerialLink. When SetComm fails, lastOpenError() says why.
    bool SetComm(const QString& portName, long baud) override;
    void CloseComm() override;
    void SetReadTimeOut(std::uint32_t interval, std::uint32_t readMultiplier,
                        std::uint32_t readConstant, std::uint32_t writeMultiplier,
                        std::uint32_t writeConstant) override;
    void SendCmd(std::uint16_t code) override;
    void SendParamA(std::uint8_t value) override;
    std::uint16_t ReadCmd() override;
    bool GetIMGSize(std::uint32_t& size, std::uint32_t& status) override;
    void GetPacket(std::uint32_t& count, std::uint32_t& status, std::uint8_t* buffer) override;
    void GetPacketExpecting(std::uint32_t& count, std::uint32_t& status, std::uint8_t* buffer,
                            std::uint32_t remaining) override;
    void clearLineErrors() override;
    std::uint32_t purgeQueues() override;
    bool isOpen() const override { return m_open; }
    QString portName() const override { return m_portName; }
    long baudRate() const override { return m_baud; }

    // The open port's file descriptor, -1 while closed.
    int handle() const;
    // The device path the last SetComm opened or tried to open.
    QString devicePath() const { return m_devicePath; }
    // Why the last SetComm failed; reason None after a success.
    PortOpenError lastOpenError() const override { return m_openError; }
    // Whether the driver granted the low-latency flag on open, and a readable note when not.
    bool lowLatency() const { return m_lowLatency; }
    QString lowLatencyNote() const { return m_lowLatencyNote; }

    // Where the line-error counters are read from in place of the driver (a pseudo-terminal
    // keeps none), for tests; an empty function reads the driver again.
    using LineCounterSource = std::function<LineErrorCounts()>;
    void setLineCounterSource(LineCounterSource source);

private:
    void failOpen(PortOpenFailure reason, const QString& systemText);
    void takeOwedPacket();
    void noteGone();
    qint64 paddingLookUs() const;
    LineErrorCounts lineErrorCounts() const;
    std::uint32_t takeLineErrors();
    void restartLineErrors();
    void noteWrite(WriteOutcome outcome, std::uint32_t bytes);

    QSerialPort m_port;
    LinkTimeOuts m_timeOuts;
    bool m_open = false;
    // A CMD_ACK or CMD_NAK has asked for a packet that no GetPacket has read yet.
    bool m_packetOwed = false;
    // The camera's last answer arrived whole (every byte the read asked for, no line error)
    // and nothing has been sent since: the camera, which speaks only when asked, has nothing
    // more on its way.
    bool m_settled = false;
    // The port has gone away since it was opened; said once, then left alone.
    bool m_gone = false;
    // The driver keeps line-error counters (a real serial port; a pseudo-terminal has none).
    bool m_lineCounters = false;
    // The counters as they stood when the last read ended or the line was last cleared: a
    // line error counted since then hit bytes of the next read, even if they arrived before
    // it began. Unknown until the first command after an open.
    LineErrorCounts m_lastCounts;
    LineCounterSource m_counterSource;
    // A write time-out has been warned about since the port was opened.
    bool m_writeTimeOutSaid = false;
    QString m_portName;
    long m_baud = 0;
    QString m_devicePath;
    PortOpenError m_openError;
    bool m_lowLatency = false;
    QString m_lowLatencyNote;
};

#endif
