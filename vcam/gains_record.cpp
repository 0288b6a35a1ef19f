// The colour-gains record the camera sends for CMD_GET_GAINS.
#include "blocks.h"

#include "wire_format.h"

namespace vcam {

std::array<std::uint8_t, 10> gainsRecord(const Gains& gains) {
    static_assert(wire::kGainsRecordBytes == 10);
    std::array<std::uint8_t, 10> record{};
    record[0] = wire::kGainsMarker;
    const int values[3] = {gains.green, gains.red, gains.blue};
    for (int i = 0; i < 3; ++i) {
        // Units, tenths, hundredths: plain digits, not character codes.
        record[1 + 3 * i] = static_cast<std::uint8_t>(values[i] / 100 % 10);
        record[2 + 3 * i] = static_cast<std::uint8_t>(values[i] / 10 % 10);
        record[3 + 3 * i] = static_cast<std::uint8_t>(values[i] % 10);
    }
    return record;
}

} // namespace vcam
