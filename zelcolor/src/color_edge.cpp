// EdgeEnhance: sharpens the luminance across edges that run in one direction only.
#include "color_steps.h"
#include "zelcolor_internal.h"

#include <cmath>
#include <cstdlib>

namespace zelcolor {
namespace {

// The enhancement of one sample v from its four neighbours, all in single precision as the
// camera's pipeline computes it.
inline unsigned char enhanceSample(int v, int up, int left, int right, int down,
                                   const EdgeSettings& s, float fourB, float limitT, float limitA,
                                   float limitAC) {
    const float value = static_cast<float>(v);
    const float lap = fourB * value - s.factor * static_cast<float>(up + left + right + down);
    // Only where the picture has an edge in one direction: one difference below T, the other
    // above it, both strictly. Flat areas and corners (both below or both above) stay put.
    const float dH = static_cast<float>(std::abs(left - right));
    const float dV = static_cast<float>(std::abs(up - down));
    const bool oneDirection = (dH < limitT && dV > limitT) || (dH > limitT && dV < limitT);
    const float magnitude = std::fabs(lap);
    if (!oneDirection || !(magnitude >= limitA)) {
        return static_cast<unsigned char>(v);
    }
    // Beyond |a + c| the gain is capped at c - a (never negative); between |a| and |a + c| it
    // is the part of |lap| above a. Either way it takes the sign of lap.
    float adjustment;
    if (magnitude >= limitAC) {
        adjustment = s.threshold >= s.addUp ? 0.0f : s.addUp - s.threshold;
    } else {
        adjustment = magnitude - s.threshold;
    }
    if (lap < 0.0f) {
        adjustment = -adjustment;
    }
    return storeByte(value + adjustment);
}

} // namespace

void EdgeEnhance(const unsigned char* in, unsigned char* out, int width, int height,
                 const EdgeSettings& settings) {
    if (width <= 0 || height <= 0) {
        return;
    }
    const float fourB = 4.0f * settings.factor;
    const float limitT = std::fabs(settings.direction);
    const float limitA = std::fabs(settings.threshold);
    const float limitAC = std::fabs(settings.threshold + settings.addUp);
    const std::size_t w = static_cast<std::size_t>(width);
    for (int row = 0; row < height; ++row) {
        const unsigned char* cur = in + static_cast<std::size_t>(row) * w;
        // A neighbour row outside the plane stands in for v itself, which is exactly what the
        // current row gives at the same column.
        const unsigned char* up = row > 0 ? cur - w : cur;
        const unsigned char* down = row + 1 < height ? cur + w : cur;
        unsigned char* dst = out + static_cast<std::size_t>(row) * w;
        if (width == 1) {
            dst[0] = enhanceSample(cur[0], up[0], cur[0], cur[0], down[0], settings, fourB, limitT,
                                   limitA, limitAC);
            continue;
        }
        dst[0] = enhanceSample(cur[0], up[0], cur[0], cur[1], down[0], settings, fourB, limitT,
                               limitA, limitAC);
        for (std::size_t x = 1; x + 1 < w; ++x) {
            dst[x] = enhanceSample(cur[x], up[x], cur[x - 1], cur[x + 1], down[x], settings, fourB,
                                   limitT, limitA, limitAC);
        }
        const std::size_t last = w - 1;
        dst[last] = enhanceSample(cur[last], up[last], cur[last - 1], cur[last], down[last],
                                  settings, fourB, limitT, limitA, limitAC);
    }
}

} // namespace zelcolor
