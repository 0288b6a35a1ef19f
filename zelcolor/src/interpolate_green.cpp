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
#include "zelcolor_program.h"

#include <algorithm>

namespace {

// The threshold's two comparisons on a difference d of two samples (0..255), as integer
// comparisons: float(d) < T exactly when d < belowLimit, and float(d) > T exactly when
// d >= aboveFrom. Both comparisons are monotone in d, so each is one cut in 0..255, found by
// trying every difference once (a NaN threshold gives "never" for both, as the floats do).
struct DirectionLimits {
    int belowLimit;
    int aboveFrom;
};

DirectionLimits directionLimits(float threshold) {
    DirectionLimits limits{0, 256};
    for (int d = 0; d < 256; ++d) {
        if (static_cast<float>(d) < threshold) {
            limits.belowLimit = d + 1;
        }
    }
    for (int d = 255; d >= 0; --d) {
        if (static_cast<float>(d) > threshold) {
            limits.aboveFrom = d;
        }
    }
    return limits;
}

// The interpolated sample; written without branches so that the row loops vectorise.
inline unsigned char interpolate(int left, int right, int up, int down, const DirectionLimits& t) {
    const int dH = left > right ? left - right : right - left;
    const int dV = up > down ? up - down : down - up;
    const bool horizontal = (dH < t.belowLimit) & (dV >= t.aboveFrom);
    const bool vertical = (dV < t.belowLimit) & (dH >= t.aboveFrom);
    const int average = (left + right + up + down) >> 2;
    const int alongRow = (left + right) >> 1;
    const int alongColumn = (up + down) >> 1;
    // horizontal and vertical never hold together (dH cannot lie both below and above T).
    return static_cast<unsigned char>(horizontal ? alongRow : (vertical ? alongColumn : average));
}

// Top row of a pair (an even row r) away from the border: green at 2j, interpolated at 2j + 1
// from g[r][j] (left), g[r][j + 1] (right), g[r - 1][j] (up) and g[r + 1][j] (down), for j
// in 0 .. count - 1.
ZELCOLOR_WIDE_KERNEL void fillTopRun(const unsigned char* __restrict here,
                                     const unsigned char* __restrict upRow,
                                     const unsigned char* __restrict downRow,
                                     unsigned char* __restrict out, std::size_t count,
                                     DirectionLimits t) {
    for (std::size_t j = 0; j < count; ++j) {
        out[2 * j] = here[j];
        out[2 * j + 1] = interpolate(here[j], here[j + 1], upRow[j], downRow[j], t);
    }
}

// Bottom row of a pair (an odd row r + 1) away from the border: green at 2j + 1, interpolated
// at 2j from g[r + 1][j - 1] (left), g[r + 1][j] (right), g[r][j] (up) and g[r + 2][j]
// (down), for j in 1 .. count.
ZELCOLOR_WIDE_KERNEL void fillBottomRun(const unsigned char* __restrict here,
                                        const unsigned char* __restrict upRow,
                                        const unsigned char* __restrict downRow,
                                        unsigned char* __restrict out, std::size_t count,
                                        DirectionLimits t) {
    for (std::size_t j = 1; j <= count; ++j) {
        out[2 * j] = interpolate(here[j - 1], here[j], upRow[j], downRow[j], t);
        out[2 * j + 1] = here[j];
    }
}

// A whole top row; a neighbour outside the half-plane (up in the first row, right in the last
// column) counts as 0.
void fillTopRow(const unsigned char* here, const unsigned char* upRow, const unsigned char* downRow,
                unsigned char* out, int half, const DirectionLimits& t) {
    if (upRow != nullptr && half > 1) {
        fillTopRun(here, upRow, downRow, out, static_cast<std::size_t>(half - 1), t);
    } else {
        for (int j = 0; j + 1 < half; ++j) {
            const int up = upRow != nullptr ? upRow[j] : 0;
            out[2 * j] = here[j];
            out[2 * j + 1] = interpolate(here[j], here[j + 1], up, downRow[j], t);
        }
    }
    const int j = half - 1;
    out[2 * j] = here[j];
    out[2 * j + 1] = interpolate(here[j], 0, upRow != nullptr ? upRow[j] : 0, downRow[j], t);
}

// A whole bottom row; a neighbour outside the half-plane (left in the first column, down in
// the last pair of rows) counts as 0.
void fillBottomRow(const unsigned char* here, const unsigned char* upRow,
                   const unsigned char* downRow, unsigned char* out, int half,
                   const DirectionLimits& t) {
    out[0] = interpolate(0, here[0], upRow[0], downRow != nullptr ? downRow[0] : 0, t);
    out[1] = here[0];
    if (downRow != nullptr) {
        fillBottomRun(here, upRow, downRow, out, static_cast<std::size_t>(half - 1), t);
        return;
    }
    for (int j = 1; j < half; ++j) {
        out[2 * j] = interpolate(here[j - 1], here[j], upRow[j], 0, t);
        out[2 * j + 1] = here[j];
    }
}

} // namespace

extern "C" void TranGG(const unsigned char* half, unsigned char* plane, int width, int height,
                       float threshold) {
    zelcolor::TranGGPairs(half, plane, width, height, threshold, 0, height / 2);
}

void zelcolor::TranGGPairs(const unsigned char* half, unsigned char* plane, int width, int height,
                           float threshold, int pairBegin, int pairEnd) {
    if (width < 2 || height < 2) {
        return;
    }
    const int halfWidth = width / 2;
    const DirectionLimits limits = directionLimits(threshold);
    const auto halfRow = [&](int r) { return half + static_cast<std::size_t>(r) * halfWidth; };
    for (int r = 2 * std::max(pairBegin, 0); r + 1 < height && r < 2 * pairEnd; r += 2) {
        const unsigned char* top = halfRow(r);
        const unsigned char* bottom = halfRow(r + 1);
        const unsigned char* previous = r > 0 ? halfRow(r - 1) : nullptr;
        const unsigned char* next = r + 2 < height ? halfRow(r + 2) : nullptr;
        unsigned char* out = plane + static_cast<std::size_t>(r) * width;
        fillTopRow(top, previous, bottom, out, halfWidth, limits);
        fillBottomRow(bottom, top, next, out + width, halfWidth, limits);
    }
}
