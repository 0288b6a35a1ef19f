// The serial link to the camera as the protocol routines use it: send and read codes, a
// parameter byte, the block size and the packets, with the open port's state. CZelComm is the
// link over a real serial port; tests put a scripted link in its place.
#ifndef LUMETTA_SERIAL_LINK_H
#define LUMETTA_SERIAL_LINK_H

#include "port_open_error.h"

#include <QString>

#include <cstdint>

// Status words of GetIMGSize and GetPacket: 0 is good, otherwise a combination of these bits.
// They stay below the transfer error codes (0x8009 and up), so a status that reaches a caller
// as an error cannot be taken for one of those.
inline constexpr std::uint32_t kStatusFraming = 0x0001;  // a byte arrived with a framing error
inline constexpr std::uint32_t kStatusParity = 0x0002;   // a byte arrived with a parity error
inline constexpr std::uint32_t kStatusOverrun = 0x0004;  // the driver or the UART lost bytes
inline constexpr std::uint32_t kStatusBreak = 0x0008;    // a break condition on the line
inline constexpr std::uint32_t kStatusTimeout = 0x0100;  // fewer bytes than the frame needs
inline constexpr std::uint32_t kStatusBadFrame = 0x0200; // the frame's check byte is wrong
inline constexpr std::uint32_t kStatusNotOpen = 0x0400;  // no port is open
inline constexpr std::uint32_t kStatusPortGone = 0x0800; // the port has gone away (hang-up)

// The buffer GetPacket fills must hold one full packet; the protocol gives it twice that.
inline constexpr std::uint32_t kPacketBufferBytes = 402;

// The five time-outs of SetReadTimeOut, in milliseconds. A port opens with the protocol's values.
struct LinkTimeOuts {
    std::uint32_t interval = 50;
    std::uint32_t readMultiplier = 10;
    std::uint32_t readConstant = 50;
    std::uint32_t writeMultiplier = 10;
    std::uint32_t writeConstant = 5;
};

class SerialLink {
public:
    virtual ~SerialLink() = default;

    // Opens the port that portName ("COM1" to "COM4") stands for at the given baud rate, 8 data
    // bits, no parity, one stop bit, no flow control, closing any port open before. True when
    // the port is open. The name and the rate are kept even when the port cannot be opened.
    virtual bool SetComm(const QString& portName, long baud) = 0;
    virtual void CloseComm() = 0;

    // The five time-outs in milliseconds: a read of n bytes waits at most
    // readConstant + readMultiplier * n in all, and ends early when more than interval passes
    // between two bytes after the first; a write of n bytes may take
    // writeConstant + writeMultiplier * n. The protocol always uses 50, 10, 50, 10, 5.
    virtual void SetReadTimeOut(std::uint32_t interval, std::uint32_t readMultiplier,
                                std::uint32_t readConstant, std::uint32_t writeMultiplier,
                                std::uint32_t writeConstant) = 0;

    // Sends one command code, and one parameter byte after a command that takes one.
    virtual void SendCmd(std::uint16_t code) = 0;
    virtual void SendParamA(std::uint8_t value) = 0;
    // Reads one reply code; 0 when no valid reply arrived within the time-out.
    virtual std::uint16_t ReadCmd() = 0;

    // Reads the block size that answers CMD_SEND_SIZE. True when a size arrived intact; status
    // is 0 then, otherwise nonzero. size is written only on success.
    virtual bool GetIMGSize(std::uint32_t& size, std::uint32_t& status) = 0;

    // Reads up to one full packet (201 bytes) into buffer, which holds at least
    // kPacketBufferBytes. count is the number of bytes that arrived (0: nothing), status 0
    // when no line error was seen.
    virtual void GetPacket(std::uint32_t& count, std::uint32_t& status, std::uint8_t* buffer) = 0;

    // GetPacket for a packet that should carry `remaining` bytes (fewer than a full packet's
    // data: the block's last piece), though a camera may pad it to a full packet. A link that
    // can, reads exactly those bytes and then looks only a few byte times for padding, rather
    // than waiting out the read interval after them. By default the same as GetPacket.
    virtual void GetPacketExpecting(std::uint32_t& count, std::uint32_t& status,
                                    std::uint8_t* buffer, std::uint32_t remaining);

    // True when the last of count bytes is the right check byte over the ones before it.
    virtual bool CheckSum(const std::uint8_t* buffer, std::uint32_t count) const;

    // What the block receiver does to the open port's handle after an empty read: clear the
    // line's error state, and abort and empty both the transmit and the receive queue.
    // purgeQueues gives the number of received bytes it took off the line (the receiver
    // learns from it whether a transmission was cut).
    virtual void clearLineErrors() = 0;
    virtual std::uint32_t purgeQueues() = 0;

    // Why the last SetComm failed, in words the user can act on; reason None after a success,
    // and always None for a link that cannot tell (the base class).
    virtual PortOpenError lastOpenError() const;

    // The open flag, and the port name and the rate last passed to SetComm.
    virtual bool isOpen() const = 0;
    virtual QString portName() const = 0;
    virtual long baudRate() const = 0;
};

#endif
