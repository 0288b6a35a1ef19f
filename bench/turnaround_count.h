// A serial link that passes every call on to the real one and counts the turnarounds of a
// transfer: each time the host has sent something (a command, a parameter, an acknowledge) and
// then reads the camera's answer, the line has been crossed both ways once. The transfer
// benchmark multiplies that count by the pseudo-terminal's own round trip.
#ifndef LUMETTA_BENCH_TURNAROUND_COUNT_H
#define LUMETTA_BENCH_TURNAROUND_COUNT_H

#include "serial_link.h"

#include <cstdint>

namespace bench {

class TurnaroundCountingLink final : public SerialLink {
public:
    explicit TurnaroundCountingLink(SerialLink& link) : link_(link) {}

    // Turnarounds since the last call.
    std::uint64_t takeTurnarounds() {
        const std::uint64_t n = turnarounds_;
        turnarounds_ = 0;
        return n;
    }

    bool SetComm(const QString& portName, long baud) override {
        return link_.SetComm(portName, baud);
    }
    void CloseComm() override { link_.CloseComm(); }
    void SetReadTimeOut(std::uint32_t interval, std::uint32_t readMultiplier,
                        std::uint32_t readConstant, std::uint32_t writeMultiplier,
                        std::uint32_t writeConstant) override {
        link_.SetReadTimeOut(interval, readMultiplier, readConstant, writeMultiplier,
                             writeConstant);
    }
    void SendCmd(std::uint16_t code) override {
        sent_ = true;
        link_.SendCmd(code);
    }
    void SendParamA(std::uint8_t value) override {
        sent_ = true;
        link_.SendParamA(value);
    }
    std::uint16_t ReadCmd() override {
        noteRead();
        return link_.ReadCmd();
    }
    bool GetIMGSize(std::uint32_t& size, std::uint32_t& status) override {
        noteRead();
        return link_.GetIMGSize(size, status);
    }
    void GetPacket(std::uint32_t& count, std::uint32_t& status, std::uint8_t* buffer) override {
        noteRead();
        link_.GetPacket(count, status, buffer);
    }
    void GetPacketExpecting(std::uint32_t& count, std::uint32_t& status, std::uint8_t* buffer,
                            std::uint32_t remaining) override {
        noteRead();
        link_.GetPacketExpecting(count, status, buffer, remaining);
    }
    bool CheckSum(const std::uint8_t* buffer, std::uint32_t count) const override {
        return link_.CheckSum(buffer, count);
    }
    void clearLineErrors() override { link_.clearLineErrors(); }
    std::uint32_t purgeQueues() override { return link_.purgeQueues(); }
    PortOpenError lastOpenError() const override { return link_.lastOpenError(); }
    bool isOpen() const override { return link_.isOpen(); }
    QString portName() const override { return link_.portName(); }
    long baudRate() const override { return link_.baudRate(); }

private:
    void noteRead() {
        if (sent_) {
            ++turnarounds_;
            sent_ = false;
        }
    }

    SerialLink& link_;
    bool sent_ = false;
    std::uint64_t turnarounds_ = 0;
};

} // namespace bench

#endif
