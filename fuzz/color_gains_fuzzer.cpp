// Feeds arbitrary bytes to parseColorGains, the reading of the camera's gains reply, from a
// buffer of exactly the reply's length. A reply is taken only when it holds a whole record
// after its first 0xFF marker; each gain is then the sum of its three digit bytes' weights, as
// a plain formula gives it, and the reading may not look past the reply.
#include "color_gains.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

void require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

constexpr std::uint8_t kMarker = 0xFF;
constexpr std::size_t kRecordBytes = 10; // the marker and three gains of three digits

float expectedGain(const std::uint8_t* digits) {
    return static_cast<float>(digits[0] + digits[1] * 0.1 + digits[2] * 0.01);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> reply(data, data + size);
    const std::optional<ColorGains> gains = parseColorGains(reply.data(), reply.size());

    std::size_t marker = 0;
    while (marker < size && reply[marker] != kMarker) {
        ++marker;
    }
    const bool whole = marker < size && size - marker >= kRecordBytes;
    require(gains.has_value() == whole);
    if (!gains) {
        return 0;
    }
    const std::uint8_t* record = reply.data() + marker;
    require(gains->green == expectedGain(record + 1));
    require(gains->red == expectedGain(record + 4));
    require(gains->blue == expectedGain(record + 7));
    for (const float gain : {gains->green, gains->red, gains->blue}) {
        require(std::isfinite(gain) && gain >= 0.0f);
    }
    // Plausible means inside the range the program trusts, nothing else.
    const bool inRange = [&] {
        for (const float gain : {gains->green, gains->red, gains->blue}) {
            if (gain < kGainLow || gain > kGainHigh) {
                return false;
            }
        }
        return true;
    }();
    require(plausibleGains(*gains) == inRange);
    return 0;
}
