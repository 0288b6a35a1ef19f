// The camera's 6-bit packing of the modes from 16 on: each sample keeps its top six bits, and
// the six-bit values follow one another most significant bit first with no padding, so four
// samples fill three bytes.
#include "blocks.h"

namespace vcam {

Bytes packSixBits(const std::uint8_t* samples, std::size_t count) {
    Bytes out((count * 6 + 7) / 8, 0);
    std::size_t bit = 0; // the next bit position of the output, counted from its first byte
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned value = samples[i] >> 2;
        for (int b = 5; b >= 0; --b, ++bit) {
            if ((value >> b) & 1) {
                out[bit / 8] |= static_cast<std::uint8_t>(0x80 >> (bit % 8));
            }
        }
    }
    return out;
}

} // namespace vcam
