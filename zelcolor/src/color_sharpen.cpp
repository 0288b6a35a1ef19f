// SharpenPass: one pass of the luminance sharpening of the pipeline's last stage.
#include "color_steps.h"
#include "zelcolor_internal.h"

#include <cmath>

namespace zelcolor {
namespace {

// r = 4f v - f (sum of the four neighbours), in single precision. Below |t| the sample stays;
// below |m| it gains r; beyond, it gains m with the sign of r.
inline unsigned char sharpenSample(int v, int neighbourSum, const SharpenSettings& s, float fourF,
                                   float limitT, float limitM) {
    const float value = static_cast<float>(v);
    const float r = fourF * value - s.factor * static_cast<float>(neighbourSum);
    const float magnitude = std::fabs(r);
    if (magnitude < limitT) {
        return static_cast<unsigned char>(v);
    }
    if (magnitude < limitM) {
        return storeByte(value + r);
    }
    return storeByte(value + (r < 0.0f ? -limitM : limitM));
}

} // namespace

void SharpenPass(const unsigned char* in, unsigned char* out, int width, int height,
                 const SharpenSettings& settings) {
    if (width <= 0 || height <= 0) {
        return;
    }
    const float fourF = 4.0f * settings.factor;
    const float limitT = std::fabs(settings.threshold);
    const float limitM = std::fabs(settings.addUp);
    const std::size_t w = static_cast<std::size_t>(width);
    for (int row = 0; row < height; ++row) {
        const unsigned char* cur = in + static_cast<std::size_t>(row) * w;
        // A neighbour outside the plane counts as 0, so the border samples are pushed up.
        const unsigned char* up = row > 0 ? cur - w : nullptr;
        const unsigned char* down = row + 1 < height ? cur + w : nullptr;
        unsigned char* dst = out + static_cast<std::size_t>(row) * w;
        for (std::size_t x = 0; x < w; ++x) {
            const int vertical = (up != nullptr ? up[x] : 0) + (down != nullptr ? down[x] : 0);
            const int left = x > 0 ? cur[x - 1] : 0;
            const int right = x + 1 < w ? cur[x + 1] : 0;
            dst[x] =
                sharpenSample(cur[x], vertical + left + right, settings, fourF, limitT, limitM);
        }
    }
}

} // namespace zelcolor
