// The 6-bit unpacking written bit by bit: six bits read, written, then two 0 bits.
#ifndef ZELCOLOR_TESTS_UNPACK_REFERENCE_H
#define ZELCOLOR_TESTS_UNPACK_REFERENCE_H

#include <cstddef>
#include <vector>

namespace reference {

// The unpacking as described: six bits through a bit reader into a bit writer, then two 0 bits.
inline std::vector<unsigned char> oracleInsertGap(const std::vector<unsigned char>& block,
                                                  std::size_t samples) {
    std::vector<unsigned char> out(samples, 0);
    std::size_t inPosition = 0;
    unsigned char current = 0;
    unsigned char readMask = 0x80;
    std::size_t outPosition = 0;
    unsigned char accumulator = 0;
    unsigned char writeMask = 0x80;
    auto writeBit = [&](bool bit) {
        if (bit) {
            accumulator |= writeMask;
        }
        if (writeMask == 1) {
            out[outPosition++] = accumulator;
            accumulator = 0;
        }
        writeMask = static_cast<unsigned char>(writeMask >> 1);
        if (writeMask == 0) {
            writeMask = 0x80;
        }
    };
    for (std::size_t s = 0; s < samples; ++s) {
        for (int b = 0; b < 6; ++b) {
            if (readMask == 0x80) {
                current = block.at(inPosition++);
            }
            const bool bit = (current & readMask) != 0;
            readMask = static_cast<unsigned char>(readMask >> 1);
            if (readMask == 0) {
                readMask = 0x80;
            }
            writeBit(bit);
        }
        writeBit(false);
        writeBit(false);
    }
    return out;
}

} // namespace reference

#endif
