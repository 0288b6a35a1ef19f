// A scripted stand-in for the serial link, for the exact protocol exchanges a real camera
// cannot be made to produce on demand. It answers from queues the test fills and records
// every call, in order, as a line of text.
#ifndef LUMETTA_TESTS_SCRIPTED_LINK_H
#define LUMETTA_TESTS_SCRIPTED_LINK_H

#include "serial_link.h"

#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

class ScriptedLink : public SerialLink {
public:
    struct SizeAnswer {
        bool ok = true;
        std::uint32_t size = 0;
        std::uint32_t status = 0;
    };
    struct PacketAnswer {
        std::vector<std::uint8_t> bytes; // empty: nothing arrived
        std::uint32_t status = 0;
    };

    // ReadCmd answers; 0 once they run out.
    std::deque<std::uint16_t> replies;
    // GetIMGSize answers; a failed query with kStatusTimeout once they run out.
    std::deque<SizeAnswer> sizes;
    // GetPacket answers; once they run out, packetSource if set, else nothing arrives.
    std::deque<PacketAnswer> packets;
    std::function<PacketAnswer()> packetSource;
    // Run at the start of every GetPacket (to move a fake clock, to press Cancel ...).
    std::function<void()> onGetPacket;
    // A line of bytes in place of the size and packet queues: with camera set, every command
    // sent is handed to it, and it appends to line what a camera would send. GetIMGSize then
    // reads one size frame's bytes off the line and GetPacket up to a full packet, as the real
    // link reads, and purgeQueues empties the line. So bytes left over from one answer stand in
    // front of the next, as on a real line.
    std::function<void(std::uint16_t code)> camera;
    std::deque<std::uint8_t> line;

    // SetComm results by port name; a name not listed fails.
    std::map<QString, bool> openable;

    // Like the real link, never report more than one full packet; off to play a broken link
    // that reports up to the whole packet buffer.
    bool clampToFullPacket = true;

    bool open = true;
    QString name = QStringLiteral("COM1");
    long baud = 115200;

    // Every call in order: "open COM1 115200", "close", "timeouts 50 10 50 10 5",
    // "cmd FFF0", "param 05", "read", "size", "packet", "clear", "purge".
    std::vector<std::string> trace;

    // The command codes sent, in order.
    std::vector<std::uint16_t> sentCodes() const;
    // How often a line occurs in the trace.
    int count(const std::string& line) const;

    bool SetComm(const QString& portName, long baudRate) override;
    void CloseComm() override;
    void SetReadTimeOut(std::uint32_t interval, std::uint32_t readMultiplier,
                        std::uint32_t readConstant, std::uint32_t writeMultiplier,
                        std::uint32_t writeConstant) override;
    void SendCmd(std::uint16_t code) override;
    void SendParamA(std::uint8_t value) override;
    std::uint16_t ReadCmd() override;
    bool GetIMGSize(std::uint32_t& size, std::uint32_t& status) override;
    void GetPacket(std::uint32_t& count, std::uint32_t& status, std::uint8_t* buffer) override;
    void clearLineErrors() override;
    std::uint32_t purgeQueues() override;
    bool isOpen() const override { return open; }
    QString portName() const override { return name; }
    long baudRate() const override { return baud; }
};

// The trace line of a command: "cmd " and the code in upper-case hex.
std::string cmdLine(std::uint16_t code);

// Block contents that differ from byte to byte and from block to block.
std::vector<std::uint8_t> blockBytes(std::size_t size, unsigned seed = 1);
// A full packet: the 200 bytes of data at offset (zero-padded past the end) and their check
// byte.
ScriptedLink::PacketAnswer fullPacket(const std::vector<std::uint8_t>& data, std::size_t offset);
// A packet of the bytes [offset, offset + count) of data, with no check byte.
ScriptedLink::PacketAnswer shortPacket(const std::vector<std::uint8_t>& data, std::size_t offset,
                                       std::size_t count);
// The packets a camera sends for data: full packets, and a short last one for a remainder.
std::vector<ScriptedLink::PacketAnswer> packetsFor(const std::vector<std::uint8_t>& data);
// An empty read.
ScriptedLink::PacketAnswer nothing();

#endif
