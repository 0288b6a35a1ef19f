// Byte curves: a whole-plane operation whose result depends on each sample's own byte alone,
// evaluated once per byte value and then applied by lookup.
#include "color_steps.h"

#include <cstdint>
#include <cstring>

namespace zelcolor {

ByteCurve identityCurve() {
    ByteCurve curve;
    for (int s = 0; s < 256; ++s) {
        curve[s] = static_cast<unsigned char>(s);
    }
    return curve;
}

void applyCurve(const unsigned char* in, unsigned char* out, std::size_t n,
                const ByteCurve& curve) {
    // Eight samples at a time: one load and one store for eight lookups keeps the loop bound
    // by the lookups alone. Each word is read whole before it is written, so in and out may
    // be the same plane.
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t samples;
        std::memcpy(&samples, in + i, 8);
        std::uint64_t mapped = 0;
        for (int k = 0; k < 8; ++k) {
            mapped |= static_cast<std::uint64_t>(curve[(samples >> (8 * k)) & 0xFF]) << (8 * k);
        }
        std::memcpy(out + i, &mapped, 8);
    }
    for (; i < n; ++i) {
        out[i] = curve[in[i]];
    }
}

} // namespace zelcolor
