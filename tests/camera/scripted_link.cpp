/*
 * Answers the calls of a serial link from data the test supplies, writing a trace line for a call
 * before acting on it. With camera unset, size queries and packet reads take from their queues.
 * With camera set, SendCmd lets it put bytes on line, and those two reads consume that line
 * instead; ReadCmd takes from replies in both modes. None of the calls checks open, which only
 * records the outcome of SetComm and CloseComm. The free functions at the end build block contents
 * and cut them into the packets a test queues.
 */
#include "scripted_link.h"

#include "wire_format.h"

#include <algorithm>
#include <cstdio>

std::string cmdLine(std::uint16_t code) {
    char text[16];
    // Four digits with leading zeros give each code one spelling, so trace lines can be compared
    // as text; 0x5 becomes "cmd 0005".
    std::snprintf(text, sizeof text, "cmd %04X", unsigned(code));
    return text;
}

std::vector<std::uint16_t> ScriptedLink::sentCodes() const {
    std::vector<std::uint16_t> codes;
    for (const std::string& line : trace) {
        // rfind with position 0 matches only at the start of the line. "cmd FF08" then yields
        // 0xFF08 from the text after the fourth character, while "param 05" is passed over.
        if (line.rfind("cmd ", 0) == 0) {
            codes.push_back(static_cast<std::uint16_t>(std::stoul(line.substr(4), nullptr, 16)));
        }
    }
    return codes;
}

int ScriptedLink::count(const std::string& line) const {
    return static_cast<int>(std::count(trace.begin(), trace.end(), line));
}

bool ScriptedLink::SetComm(const QString& portName, long baudRate) {
    trace.push_back("open " + portName.toStdString() + " " + std::to_string(baudRate));
    // Name and baud rate change even when the open fails, so portName() gives the port tried last.
    name = portName;
    baud = baudRate;
    const auto it = openable.find(portName);
    open = it != openable.end() && it->second;
    return open;
}

void ScriptedLink::CloseComm() {
    trace.push_back("close");
    open = false;
}

void ScriptedLink::SetReadTimeOut(std::uint32_t interval, std::uint32_t readMultiplier,
                                  std::uint32_t readConstant, std::uint32_t writeMultiplier,
                                  std::uint32_t writeConstant) {
    trace.push_back("timeouts " + std::to_string(interval) + " " + std::to_string(readMultiplier) +
                    " " + std::to_string(readConstant) + " " + std::to_string(writeMultiplier) +
                    " " + std::to_string(writeConstant));
}

void ScriptedLink::SendCmd(std::uint16_t code) {
    // The line is recorded before camera runs, so whatever the callback causes comes later in the
    // trace.
    trace.push_back(cmdLine(code));
    if (camera) {
        camera(code);
    }
}

void ScriptedLink::SendParamA(std::uint8_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "param %02X", unsigned(value));
    trace.push_back(text);
}

std::uint16_t ScriptedLink::ReadCmd() {
    trace.push_back("read");
    if (replies.empty()) {
        return 0;
    }
    const std::uint16_t code = replies.front();
    replies.pop_front();
    return code;
}

bool ScriptedLink::GetIMGSize(std::uint32_t& size, std::uint32_t& status) {
    trace.push_back("size");
    if (camera) {
        std::uint8_t frame[wire::kSizeFrameBytes] = {};
        // A frame cut short is still taken off the line, so its bytes do not stand in front of the
        // next answer. On failure size keeps the caller's value and only status is set.
        const std::size_t n = std::min<std::size_t>(line.size(), sizeof frame);
        std::copy_n(line.begin(), n, frame);
        line.erase(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(n));
        std::uint32_t reported = 0;
        if (n < sizeof frame) {
            status = kStatusTimeout;
            return false;
        }
        if (!wire::decodeSizeFrame(frame, reported)) {
            status = kStatusBadFrame;
            return false;
        }
        status = 0;
        size = reported;
        return true;
    }
    if (sizes.empty()) {
        status = kStatusTimeout;
        return false;
    }
    const SizeAnswer answer = sizes.front();
    sizes.pop_front();
    status = answer.status;
    if (answer.ok) {
        size = answer.size;
    }
    return answer.ok;
}

void ScriptedLink::GetPacket(std::uint32_t& count, std::uint32_t& status, std::uint8_t* buffer) {
    trace.push_back("packet");
    // The hook runs before a source is chosen, so what it queues or puts on line can be delivered
    // by this same call.
    if (onGetPacket) {
        onGetPacket();
    }
    PacketAnswer answer;
    if (camera) {
        const std::size_t n = std::min<std::size_t>(line.size(), wire::kFullPacketBytes);
        answer.bytes.assign(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(n));
        line.erase(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(n));
    } else if (!packets.empty()) {
        answer = packets.front();
        packets.pop_front();
    } else if (packetSource) {
        answer = packetSource();
    }
    // The caller's buffer must hold this limit: a full packet, or kPacketBufferBytes with the
    // clamp off. Bytes of a queued answer beyond it are dropped, not kept for the next read.
    const std::size_t n = std::min<std::size_t>(
        answer.bytes.size(), clampToFullPacket ? wire::kFullPacketBytes : kPacketBufferBytes);
    std::copy_n(answer.bytes.begin(), n, buffer);
    count = static_cast<std::uint32_t>(n);
    status = answer.status;
}

void ScriptedLink::clearLineErrors() {
    trace.push_back("clear");
}

std::uint32_t ScriptedLink::purgeQueues() {
    trace.push_back("purge");
    // The count is taken before clearing; the queued replies, sizes and packets stay.
    const auto taken = static_cast<std::uint32_t>(line.size());
    line.clear();
    return taken;
}

std::vector<std::uint8_t> blockBytes(std::size_t size, unsigned seed) {
    std::vector<std::uint8_t> data(size);
    // Unsigned arithmetic wraps by definition, so a seed gives the same bytes on each run. The
    // byte comes from bits 16 to 23 because the lowest bits of such a generator repeat after very
    // few steps.
    unsigned state = seed * 2654435761u + 12345u;
    for (auto& byte : data) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(state >> 16);
    }
    return data;
}

ScriptedLink::PacketAnswer fullPacket(const std::vector<std::uint8_t>& data, std::size_t offset) {
    ScriptedLink::PacketAnswer packet;
    packet.bytes.assign(wire::kFullPacketBytes, 0);
    for (std::size_t i = 0; i < wire::kPacketDataBytes && offset + i < data.size(); ++i) {
        packet.bytes[i] = data[offset + i];
    }
    // The check byte covers the zero padding too. With 250 bytes of data and offset 200, 50 bytes
    // are copied, 150 stay zero, and the sum is taken over all 200.
    packet.bytes[wire::kPacketDataBytes] =
        wire::checkByte(packet.bytes.data(), wire::kPacketDataBytes);
    return packet;
}

ScriptedLink::PacketAnswer shortPacket(const std::vector<std::uint8_t>& data, std::size_t offset,
                                       std::size_t count) {
    ScriptedLink::PacketAnswer packet;
    // offset + count must not exceed the size of data; nothing here cuts it down.
    packet.bytes.assign(data.begin() + offset, data.begin() + offset + count);
    return packet;
}

std::vector<ScriptedLink::PacketAnswer> packetsFor(const std::vector<std::uint8_t>& data) {
    std::vector<ScriptedLink::PacketAnswer> packets;
    std::size_t offset = 0;
    // 450 bytes give full packets at 0 and 200 and a short one of 50; 400 give two full packets
    // and no short one; empty data gives none.
    for (; offset + wire::kPacketDataBytes <= data.size(); offset += wire::kPacketDataBytes) {
        packets.push_back(fullPacket(data, offset));
    }
    if (offset < data.size()) {
        packets.push_back(shortPacket(data, offset, data.size() - offset));
    }
    return packets;
}

ScriptedLink::PacketAnswer nothing() {
    return {};
}
