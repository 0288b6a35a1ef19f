// The camera's wire format: the one definition shared by the serial link and the virtual
// camera. docs/wire-protocol.md describes the exchanges built from these frames.
#ifndef LUMETTA_WIRE_FORMAT_H
#define LUMETTA_WIRE_FORMAT_H

#include <cstddef>
#include <cstdint>

namespace wire {

// Command and reply codes (16 bits).
inline constexpr std::uint16_t CMD_PING = 0xFF08;
inline constexpr std::uint16_t CMD_GET_INDEX = 0xFFA4;
inline constexpr std::uint16_t CMD_GET_PHOTO = 0xFFA1;
inline constexpr std::uint16_t CMD_SEND_SIZE = 0xFFF0;
inline constexpr std::uint16_t CMD_ACK = 0xFFF1;
inline constexpr std::uint16_t CMD_NAK = 0xFFF3;
inline constexpr std::uint16_t CMD_ERASE_ALL = 0xFFA6;
inline constexpr std::uint16_t CMD_SET_EXPOSURE = 0xFFA9;
inline constexpr std::uint16_t CMD_GET_GAINS = 0xFFA7;
inline constexpr std::uint16_t RPL_ACCEPTED = 0xFF01;

// The check byte over a run of bytes: the complement of their sum modulo 256, so that the
// bytes and their check byte add up to 0xFF.
inline std::uint8_t checkByte(const std::uint8_t* data, std::size_t count) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        sum += data[i];
    }
    return static_cast<std::uint8_t>(~sum);
}

// A code frame carries one command (host to camera) or one reply (camera to host):
// high byte, low byte, check byte over the two.
inline constexpr std::size_t kCodeFrameBytes = 3;

inline void encodeCodeFrame(std::uint16_t code, std::uint8_t out[kCodeFrameBytes]) {
    out[0] = static_cast<std::uint8_t>(code >> 8);
    out[1] = static_cast<std::uint8_t>(code & 0xFF);
    out[2] = checkByte(out, 2);
}

// True and the code when the three bytes form a valid code frame.
inline bool decodeCodeFrame(const std::uint8_t in[kCodeFrameBytes], std::uint16_t& code) {
    if (checkByte(in, 2) != in[2]) {
        return false;
    }
    code = static_cast<std::uint16_t>((in[0] << 8) | in[1]);
    return true;
}

// A parameter frame follows the command that takes it: the byte, then its complement.
inline constexpr std::size_t kParamFrameBytes = 2;

inline void encodeParamFrame(std::uint8_t value, std::uint8_t out[kParamFrameBytes]) {
    out[0] = value;
    out[1] = static_cast<std::uint8_t>(~value);
}

inline bool decodeParamFrame(const std::uint8_t in[kParamFrameBytes], std::uint8_t& value) {
    if (static_cast<std::uint8_t>(~in[0]) != in[1]) {
        return false;
    }
    value = in[0];
    return true;
}

// A size report answers CMD_SEND_SIZE: the block length as 32 bits little-endian, then the
// check byte over those four bytes.
inline constexpr std::size_t kSizeFrameBytes = 5;

inline void encodeSizeFrame(std::uint32_t size, std::uint8_t out[kSizeFrameBytes]) {
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<std::uint8_t>(size >> (8 * i));
    }
    out[4] = checkByte(out, 4);
}

inline bool decodeSizeFrame(const std::uint8_t in[kSizeFrameBytes], std::uint32_t& size) {
    if (checkByte(in, 4) != in[4]) {
        return false;
    }
    size = std::uint32_t(in[0]) | std::uint32_t(in[1]) << 8 | std::uint32_t(in[2]) << 16 |
           std::uint32_t(in[3]) << 24;
    return true;
}

// Data packets: a full packet is 200 data bytes and their check byte. The packet that completes
// a block may instead carry only the remaining data bytes, with no check byte.
inline constexpr std::size_t kPacketDataBytes = 200;
inline constexpr std::size_t kFullPacketBytes = kPacketDataBytes + 1;

// Block lengths the camera may report: at least 1 and below this.
inline constexpr std::uint32_t kBlockLimit = 0x240000;

// The colour-gains record that answers CMD_GET_GAINS: a 0xFF marker and three gains (green,
// red, blue), each as units, tenths and hundredths digits (plain numbers 0..9). It travels
// as a bare run of bytes with no check byte; bytes may come before the marker.
inline constexpr std::uint8_t kGainsMarker = 0xFF;
inline constexpr std::size_t kGainsRecordBytes = 10;

// The index block: one record per photo, a mode byte followed by 64 x 48 grey samples.
inline constexpr int kIndexWidth = 64;
inline constexpr int kIndexHeight = 48;
inline constexpr std::size_t kIndexRecordBytes = 1 + kIndexWidth * kIndexHeight;

// The line: 8 data bits, no parity, one stop bit; a byte takes 10 bit times.
inline constexpr int kBitsPerByte = 10;

} // namespace wire

#endif
