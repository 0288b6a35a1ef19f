// The tone adjustments of finished pictures: IndexGamma brightens a thumbnail plane toward a
// target mean; ZULGAMMA and ZULLIGHT apply a gamma or a lift chosen by a level of -100..100.
//
// ZULGAMMA and ZULLIGHT treat the three samples of every pixel alike, so instead of splitting
// the picture into three planes and merging them back they map the interleaved bytes through
// one curve in place: the same bytes, with no temporary planes and so no way to fail.
#include "color_steps.h"
#include "zelcolor.h"
#include "zelcolor_internal.h"

#include <cstdint>

using namespace zelcolor;

extern "C" void IndexGamma(unsigned char* plane, int width, int height, double target) {
    const std::size_t n = planeSize(width, height);
    if (n == 0 || plane == nullptr) {
        return;
    }
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sum += plane[i];
    }
    // The integer mean, as the thumbnail download has always taken it. A black plane (mean 0)
    // has no gamma that reaches the target and is left as it is.
    const std::uint64_t mean = sum / n;
    if (mean > 0 && static_cast<double>(mean) < target) {
        GammaPlane(plane, n, brightnessExponent(target, static_cast<double>(mean)));
    }
}

extern "C" int ZULGAMMA(unsigned char* pixels, int width, int height, int level) {
    if (level == 0) {
        return 1;
    }
    const std::size_t n = planeSize(width, height);
    if (n == 0) {
        return 1;
    }
    if (pixels == nullptr) {
        return 0;
    }
    // c runs from 0.01 (level -100) through 1 to 8.0 (level 100); the curve is the inverse
    // gamma 1 / c, so positive levels brighten. The products are taken in double so that no
    // level, however far out of range, overflows. The rule is 255 x (s / 255) raised to 1 / c;
    // the gamma curve takes s x 0.00392156862745098 for s / 255, which gives the same bytes at
    // every level from -100 to 100 (the tests hold it to the s / 255 form).
    const double c = level > 0 ? (7.0 * level + 100.0) * 0.01 : (-0.99 * level - 100.0) * (-0.01);
    GammaPlane(pixels, 3 * n, 1.0 / c);
    return 1;
}

extern "C" int ZULLIGHT(unsigned char* pixels, int width, int height, int level) {
    if (level == 0) {
        return 1;
    }
    const std::size_t n = planeSize(width, height);
    if (n == 0) {
        return 1;
    }
    if (pixels == nullptr) {
        return 0;
    }
    LiftPlane(pixels, pixels, 3 * n, level * 0.01);
    return 1;
}
