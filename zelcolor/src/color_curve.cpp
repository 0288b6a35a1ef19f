// Byte curves: a whole-plane operation whose result depends on each sample's own byte alone,
// evaluated once per byte value and then applied by lookup.
#include "color_steps.h"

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
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = curve[in[i]];
    }
}

} // namespace zelcolor
