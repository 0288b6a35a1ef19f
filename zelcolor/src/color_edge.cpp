// EdgeEnhance: sharpens the luminance across edges that run in one direction only.
#include "color_steps.h"
#include "zelcolor_internal.h"

#include <cmath>
#include <cstdlib>

namespace zelcolor {
namespace {

// The constants of one pass.
struct EdgeKernel {
    float threshold; // a
    float factor;    // b
    float fourB;     // 4b
    float limitT;    // |T|
    float limitA;    // |a|
    float limitAC;   // |a + c|
    float capped;    // the gain beyond |a + c|: c - a, or 0 when a >= c
};

// The enhancement of one sample v from its four neighbours, all in single precision as the
// camera's pipeline computes it:
//   lap = 4b v - b (up + left + right + down).
// Only where the picture has an edge in one direction (one of the differences |left - right|
// and |up - down| below T, the other above, both strictly) and |lap| >= |a| does v change: by
// c - a beyond |a + c|, else by |lap| - a, with the sign of lap. Flat areas and corners (both
// differences below or both above T) stay as they are. Written without branches so that the
// row loop vectorises; the settings may hold any value, so the result is clamped before it is
// truncated.
inline unsigned char enhanceSample(int v, int up, int left, int right, int down,
                                   const EdgeKernel& k) {
    const float value = static_cast<float>(v);
    const float lap = k.fourB * value - k.factor * static_cast<float>(up + left + right + down);
    const float dH = static_cast<float>(std::abs(left - right));
    const float dV = static_cast<float>(std::abs(up - down));
    // (The conditions are combined with & and | rather than && and ||: the same truth values,
    // without the branches that would keep the loop from vectorising.)
    const bool oneDirection =
        ((dH < k.limitT) & (dV > k.limitT)) | ((dH > k.limitT) & (dV < k.limitT));
    const float magnitude = std::fabs(lap);
    const float gain = pick(magnitude >= k.limitAC, k.capped, magnitude - k.threshold);
    const float raised = value + pick(lap < 0.0f, -gain, gain);
    return toByte(pick(oneDirection & (magnitude >= k.limitA), raised, value));
}

// A sample on the border, whose missing neighbours stand in for the sample itself.
unsigned char enhanceBorderSample(const unsigned char* in, int width, int height, int row, int col,
                                  const EdgeKernel& k) {
    const auto at = [&](int r, int c) {
        return static_cast<int>(in[static_cast<std::size_t>(r) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(c)]);
    };
    const int v = at(row, col);
    const int up = row > 0 ? at(row - 1, col) : v;
    const int down = row + 1 < height ? at(row + 1, col) : v;
    const int left = col > 0 ? at(row, col - 1) : v;
    const int right = col + 1 < width ? at(row, col + 1) : v;
    return enhanceSample(v, up, left, right, down, k);
}

// The samples of an inner row between its first and last column.
void enhanceInnerRow(const unsigned char* __restrict up, const unsigned char* __restrict cur,
                     const unsigned char* __restrict down, unsigned char* __restrict out,
                     std::size_t width, const EdgeKernel& k) {
    for (std::size_t x = 1; x + 1 < width; ++x) {
        out[x] = enhanceSample(cur[x], up[x], cur[x - 1], cur[x + 1], down[x], k);
    }
}

} // namespace

void EdgeEnhance(const unsigned char* in, unsigned char* out, int width, int height,
                 const EdgeSettings& settings) {
    EdgeEnhanceRows(in, out, width, height, 0, height, settings);
}

ZELCOLOR_AVX2_KERNEL void EdgeEnhanceRows(const unsigned char* in, unsigned char* out, int width,
                                          int height, int rowBegin, int rowEnd,
                                          const EdgeSettings& settings) {
    if (width <= 0 || height <= 0) {
        return;
    }
    rowBegin = rowBegin < 0 ? 0 : rowBegin;
    rowEnd = rowEnd > height ? height : rowEnd;
    const float a = settings.threshold;
    const float c = settings.addUp;
    const EdgeKernel k{a,
                       settings.factor,
                       4.0f * settings.factor,
                       std::fabs(settings.direction),
                       std::fabs(a),
                       std::fabs(a + c),
                       a >= c ? 0.0f : c - a};
    const std::size_t w = static_cast<std::size_t>(width);
    for (int row = rowBegin; row < rowEnd; ++row) {
        unsigned char* dst = out + static_cast<std::size_t>(row) * w;
        if (row == 0 || row + 1 == height) {
            for (int col = 0; col < width; ++col) {
                dst[col] = enhanceBorderSample(in, width, height, row, col, k);
            }
            continue;
        }
        const unsigned char* cur = in + static_cast<std::size_t>(row) * w;
        dst[0] = enhanceBorderSample(in, width, height, row, 0, k);
        enhanceInnerRow(cur - w, cur, cur + w, dst, w, k);
        if (width > 1) {
            dst[w - 1] = enhanceBorderSample(in, width, height, row, width - 1, k);
        }
    }
}

} // namespace zelcolor
