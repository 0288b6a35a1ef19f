// Green interpolation: the full green plane from the green half-plane of the sensor mosaic.
//
// In even rows green sits at the even columns, in odd rows at the odd columns. Every missing
// green is interpolated from its four neighbours left L, right R, up U and down D, which are all
// green sites: A = (L + R + U + D) / 4, or the horizontal average (L + R) / 2 when the row is
// smooth and the column is not (|L - R| < T and |U - D| > T), or the vertical average
// (U + D) / 2 in the opposite case. A neighbour outside the half-plane counts as 0; there is no
// mirroring, so the averages along the border are pulled down on purpose.
//
// All values are non-negative integers and the divisors are powers of two, so the averages
// truncated by the byte rule are exact integer divisions (shifts), and never exceed 255.
#include "zelcolor.h"
#include "zelcolor_internal.h"

namespace {

// |a - b| < t with t the single-precision threshold; the difference is an exact small integer.
inline bool below(int difference, float threshold) {
    return static_cast<float>(difference) < threshold;
}
inline bool above(int difference, float threshold) {
    return static_cast<float>(difference) > threshold;
}

inline unsigned char interpolate(int left, int right, int up, int down, float threshold) {
    const int dH = left > right ? left - right : right - left;
    const int dV = up > down ? up - down : down - up;
    if (below(dH, threshold) && above(dV, threshold)) {
        return static_cast<unsigned char>((left + right) >> 1);
    }
    if (below(dV, threshold) && above(dH, threshold)) {
        return static_cast<unsigned char>((up + down) >> 1);
    }
    return static_cast<unsigned char>((left + right + up + down) >> 2);
}

// Top row of a pair (an even row r): green at 2j, interpolated at 2j + 1 from g[r][j] (left),
// g[r][j + 1] (right), g[r - 1][j] (up) and g[r + 1][j] (down).
void fillTopRow(const unsigned char* here, const unsigned char* upRow, const unsigned char* downRow,
                unsigned char* out, int half, float threshold) {
    for (int j = 0; j < half; ++j) {
        const int right = j + 1 < half ? here[j + 1] : 0;
        const int up = upRow != nullptr ? upRow[j] : 0;
        out[2 * j] = here[j];
        out[2 * j + 1] = interpolate(here[j], right, up, downRow[j], threshold);
    }
}

// Bottom row of a pair (an odd row r + 1): green at 2j + 1, interpolated at 2j from
// g[r + 1][j - 1] (left), g[r + 1][j] (right), g[r][j] (up) and g[r + 2][j] (down).
void fillBottomRow(const unsigned char* here, const unsigned char* upRow,
                   const unsigned char* downRow, unsigned char* out, int half, float threshold) {
    for (int j = 0; j < half; ++j) {
        const int left = j > 0 ? here[j - 1] : 0;
        const int down = downRow != nullptr ? downRow[j] : 0;
        out[2 * j] = interpolate(left, here[j], upRow[j], down, threshold);
        out[2 * j + 1] = here[j];
    }
}

} // namespace

extern "C" void TranGG(const unsigned char* half, unsigned char* plane, int width, int height,
                       float threshold) {
    if (width < 2 || height < 2) {
        return;
    }
    const int halfWidth = width / 2;
    const auto halfRow = [&](int r) { return half + static_cast<std::size_t>(r) * halfWidth; };
    for (int r = 0; r + 1 < height; r += 2) {
        const unsigned char* top = halfRow(r);
        const unsigned char* bottom = halfRow(r + 1);
        const unsigned char* previous = r > 0 ? halfRow(r - 1) : nullptr;
        const unsigned char* next = r + 2 < height ? halfRow(r + 2) : nullptr;
        unsigned char* out = plane + static_cast<std::size_t>(r) * width;
        fillTopRow(top, previous, bottom, out, halfWidth, threshold);
        fillBottomRow(bottom, top, next, out + width, halfWidth, threshold);
    }
}
