// What every link shares: the check-byte test over a packet, the plain form of an expecting
// packet read, and no open error for a link that cannot tell one.
#include "serial_link.h"

#include "wire_format.h"

bool SerialLink::CheckSum(const std::uint8_t* buffer, std::uint32_t count) const {
    if (buffer == nullptr || count < 2) {
        return false;
    }
    return wire::checkByte(buffer, count - 1) == buffer[count - 1];
}

void SerialLink::GetPacketExpecting(std::uint32_t& count, std::uint32_t& status,
                                    std::uint8_t* buffer, std::uint32_t) {
    GetPacket(count, status, buffer);
}

PortOpenError SerialLink::lastOpenError() const {
    return {};
}
