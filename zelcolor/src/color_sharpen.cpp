// SharpenPass: one pass of the luminance sharpening of the pipeline's last stage.
#include "color_steps.h"
#include "zelcolor_internal.h"

#include <cmath>

namespace zelcolor {
namespace {

// The constants of one pass.
struct SharpenKernel {
    float factor; // f
    float fourF;  // 4f
    float limitT; // |t|
    float limitM; // |m|
};

// r = 4f v - f (sum of the four neighbours), in single precision. Below |t| the sample stays;
// below |m| it gains r; beyond, it gains m with the sign of r. Written without branches so
// that the row loop vectorises; the settings may hold any value, so the result is clamped
// before it is truncated.
inline unsigned char sharpenSample(int v, int neighbourSum, const SharpenKernel& k) {
    const float value = static_cast<float>(v);
    const float r = k.fourF * value - k.factor * static_cast<float>(neighbourSum);
    const float magnitude = std::fabs(r);
    const float gain = pick(magnitude < k.limitM, r, std::copysign(k.limitM, r));
    const float raised = value + gain;
    return toByte(pick(magnitude < k.limitT, value, raised));
}

// A sample on the border, whose missing neighbours count as 0.
unsigned char sharpenBorderSample(const unsigned char* in, int width, int height, int row, int col,
                                  const SharpenKernel& k) {
    const auto at = [&](int r, int c) {
        if (r < 0 || r >= height || c < 0 || c >= width) {
            return 0;
        }
        return static_cast<int>(in[static_cast<std::size_t>(r) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(c)]);
    };
    const int sum = at(row - 1, col) + at(row + 1, col) + at(row, col - 1) + at(row, col + 1);
    return sharpenSample(at(row, col), sum, k);
}

// The samples of an inner row between its first and last column, which have all four
// neighbours.
void sharpenInnerRow(const unsigned char* __restrict up, const unsigned char* __restrict cur,
                     const unsigned char* __restrict down, unsigned char* __restrict out,
                     std::size_t width, const SharpenKernel& k) {
    for (std::size_t x = 1; x + 1 < width; ++x) {
        out[x] = sharpenSample(cur[x], up[x] + down[x] + cur[x - 1] + cur[x + 1], k);
    }
}

} // namespace

void SharpenPass(const unsigned char* in, unsigned char* out, int width, int height,
                 const SharpenSettings& settings) {
    SharpenPassRows(in, out, width, height, 0, height, settings);
}

ZELCOLOR_AVX2_KERNEL void SharpenPassBand(const unsigned char* in, unsigned char* band, int width,
                                          int height, int rowBegin, int rowEnd,
                                          const SharpenSettings& settings) {
    if (width <= 0 || height <= 0) {
        return;
    }
    rowBegin = rowBegin < 0 ? 0 : rowBegin;
    rowEnd = rowEnd > height ? height : rowEnd;
    // A neighbour outside the plane counts as 0, so the border samples are pushed up.
    const SharpenKernel k{settings.factor, 4.0f * settings.factor, std::fabs(settings.threshold),
                          std::fabs(settings.addUp)};
    const std::size_t w = static_cast<std::size_t>(width);
    for (int row = rowBegin; row < rowEnd; ++row) {
        unsigned char* dst = band + static_cast<std::size_t>(row - rowBegin) * w;
        if (row == 0 || row + 1 == height) {
            for (int col = 0; col < width; ++col) {
                dst[col] = sharpenBorderSample(in, width, height, row, col, k);
            }
            continue;
        }
        const unsigned char* cur = in + static_cast<std::size_t>(row) * w;
        dst[0] = sharpenBorderSample(in, width, height, row, 0, k);
        sharpenInnerRow(cur - w, cur, cur + w, dst, w, k);
        if (width > 1) {
            dst[w - 1] = sharpenBorderSample(in, width, height, row, width - 1, k);
        }
    }
}

void SharpenPassRows(const unsigned char* in, unsigned char* out, int width, int height,
                     int rowBegin, int rowEnd, const SharpenSettings& settings) {
    if (width <= 0 || height <= 0) {
        return;
    }
    const int first = rowBegin < 0 ? 0 : rowBegin;
    SharpenPassBand(in, out + static_cast<std::size_t>(first) * static_cast<std::size_t>(width),
                    width, height, first, rowEnd, settings);
}

} // namespace zelcolor
