// GammaPlane: the per-channel gamma and the brightness gamma toward a target mean.
#include "color_steps.h"
#include "zelcolor_internal.h"

#include <cmath>

namespace zelcolor {
namespace {

// The double the pipeline uses for 1 / 255 (it is the double nearest 1 / 255). The curve takes
// s times it, which is not always the double nearest s / 255: 255 x (33 x kInverse255) is just
// below 33, so a curve of exponent 1.0 would move 33 to 32. That is why an exponent of exactly
// 1.0 is skipped rather than applied.
constexpr double kInverse255 = 0.00392156862745098;

} // namespace

ByteCurve GammaCurve(double exponent) {
    ByteCurve curve;
    for (int s = 0; s < 256; ++s) {
        curve[s] = storeByte(255.0 * std::pow(s * kInverse255, exponent));
    }
    return curve;
}

void GammaPlane(unsigned char* plane, std::size_t n, double exponent) {
    if (exponent == 1.0) {
        return;
    }
    applyCurve(plane, plane, n, GammaCurve(exponent));
}

double brightnessExponent(double target, double mean) {
    return std::log(target / 255.0) / std::log(mean / 255.0);
}

} // namespace zelcolor
