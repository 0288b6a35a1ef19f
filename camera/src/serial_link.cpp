// The check-byte test every link shares: the wire format's rule over a packet.
#include "serial_link.h"

#include "wire_format.h"

bool SerialLink::CheckSum(const std::uint8_t* buffer, std::uint32_t count) const {
    if (buffer == nullptr || count < 2) {
        return false;
    }
    return wire::checkByte(buffer, count - 1) == buffer[count - 1];
}
