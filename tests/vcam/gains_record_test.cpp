// The gains record the camera sends for CMD_GET_GAINS.
#include "blocks.h"

#include <gtest/gtest.h>

namespace vcam {
namespace {

// Gains are held in hundredths, in the order green, red, blue. Each digit is sent as a plain
// value, not as an ASCII character, so 102 becomes 1, 0, 2 and 50 keeps its leading zero.
TEST(GainsRecord, CarriesMarkerAndThreeDigitsPerGain) {
    using Record = std::array<std::uint8_t, 10>;
    struct Case {
        Gains gains;
        Record record;
    };
    const Case cases[] = {
        {kDefaultGains, {0xFF, 0, 9, 5, 1, 0, 2, 1, 1, 0}}, // 0.95, 1.02, 1.10
        {kBadGains, {0xFF, 0, 9, 5, 1, 5, 1, 1, 1, 0}},     // red 1.51
        {{0, 999, 50}, {0xFF, 0, 0, 0, 9, 9, 9, 0, 5, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gainsRecord(c.gains), c.record) << c.gains.red;
    }
}

} // namespace
} // namespace vcam
