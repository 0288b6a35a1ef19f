// GetColorGains: CMD_GET_GAINS answered by a bare run of bytes holding the 10-byte gains
// record, asked for up to five times.
#include "color_gains.h"

#include "camera_private.h"
#include "wire_format.h"

#include <algorithm>
#include <array>

namespace {

// units + tenths / 10 + hundredths / 100 of three digits, summed in double as the digits'
// weights are written, then kept in single precision like every gain.
float gainFromDigits(const std::uint8_t* digits) {
    return static_cast<float>(digits[0] + digits[1] * 0.1 + digits[2] * 0.01);
}

} // namespace

std::optional<ColorGains> parseColorGains(const std::uint8_t* reply, std::size_t count) {
    if (reply == nullptr) {
        return std::nullopt;
    }
    std::size_t k = 0;
    while (k < count && reply[k] != wire::kGainsMarker) {
        ++k;
    }
    if (k == count || count - k < wire::kGainsRecordBytes) {
        return std::nullopt;
    }
    return ColorGains{gainFromDigits(reply + k + 1), gainFromDigits(reply + k + 4),
                      gainFromDigits(reply + k + 7)};
}

bool plausibleGains(const ColorGains& gains) {
    const auto inRange = [](float gain) { return gain >= kGainLow && gain <= kGainHigh; };
    return inRange(gains.green) && inRange(gains.red) && inRange(gains.blue);
}

bool GetColorGains(SerialLink& link, float& green, float& red, float& blue) {
    if (!link.isOpen()) {
        return false;
    }

    std::array<std::uint8_t, kPacketBufferBytes> packet{};
    std::optional<ColorGains> gains;
    for (int attempt = 0; attempt < kGainsAttempts; ++attempt) {
        link.SendCmd(wire::CMD_GET_GAINS);
        std::uint32_t count = 0;
        std::uint32_t status = 0;
        // The camera sends the bare record; a reply with leading bytes is read on until the
        // line goes quiet.
        link.GetPacketExpecting(count, status, packet.data(), wire::kGainsRecordBytes);
        if (count > 0 && status == 0) {
            // A reply without a whole record carries no gains.
            gains = parseColorGains(packet.data(), std::min<std::size_t>(count, packet.size()));
        }
        if (gains && plausibleGains(*gains)) {
            break;
        }
    }

    if (!gains || !plausibleGains(*gains)) {
        gains = ColorGains{kDefaultGainG, kDefaultGainR, kDefaultGainB};
    }
    green = gains->green;
    red = gains->red;
    blue = gains->blue;
    return true;
}
