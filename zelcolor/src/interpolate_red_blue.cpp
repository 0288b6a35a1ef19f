// Red and blue interpolation by colour ratios to the full green plane.
//
// The mosaic's 2 x 2 blocks hold green and blue in their even row and red and green in their
// odd row. Each red or blue sample is copied to its own position unchanged; each missing one is
// the green at its position times the mean ratio sample / green of the two or four nearest
// samples of that colour, e.g. red(i, c + 1) = 0.25 x G(i, c + 1) x (e/Ge + d/Gd + b/Gb + a/Ga).
// Where a neighbour falls outside the plane the block's own sample stands in for it, divided by
// a nearby green (as listed at each function).
//
// Precision: the divisor greens are single-precision and raised to 1 when they are 0 or 1 (so
// no division by 0); the ratios and their sum are single-precision, in the order written; the
// green that multiplies is used as it is. The product is rounded to single precision before the
// byte rule. Multiplying in single precision gives that rounding directly: 0.5 x G and
// 0.25 x G are exact, so the product is rounded once either way.
//
// Each ratio is shared by the neighbouring blocks that use it, so it is computed once and
// carried along the row.
#include "zelcolor.h"
#include "zelcolor_internal.h"

namespace {

// sample / green, with greens of 0 or 1 taken as 1.
inline float ratio(unsigned char sample, unsigned char green) {
    const float divisor = green <= 1 ? 1.0f : static_cast<float>(green);
    return static_cast<float>(sample) / divisor;
}

// scale x green x ratioSum, rounded to single precision, stored by the byte rule.
inline unsigned char fill(float scale, unsigned char green, float ratioSum) {
    return zelcolor::storeByte(scale * static_cast<float>(green) * ratioSum);
}

// One row of blocks, top-left corners (i, 2j). Red sits at (i + 1, 2j): a. Its neighbours are
// b at (i + 1, 2j + 2), d at (i - 1, 2j) and e at (i - 1, 2j + 2). In the last block column b
// and e are a, with Gb = G(i + 1, c + 1) and Ge = G(i, c + 1); in the first block row d and e
// are a, with Gd = G(i, c) and Ge = G(i, c + 1).
// reds: this block row's quarter-plane row; redsAbove: the previous one, or null in the first
// block row (then greenAbove is unused); greenTop/greenBottom: G rows i and i + 1.
void redBlockRow(const unsigned char* reds, const unsigned char* redsAbove,
                 const unsigned char* greenAbove, const unsigned char* greenTop,
                 const unsigned char* greenBottom, unsigned char* outTop, unsigned char* outBottom,
                 int blocks) {
    float rA = ratio(reds[0], greenBottom[0]);
    float rD =
        redsAbove != nullptr ? ratio(redsAbove[0], greenAbove[0]) : ratio(reds[0], greenTop[0]);
    for (int j = 0; j < blocks; ++j) {
        const int c = 2 * j;
        const unsigned char a = reds[j];
        float rB = 0.0f;
        float rE = 0.0f;
        float nextA = 0.0f;
        float nextD = 0.0f;
        if (j + 1 < blocks) {
            nextA = ratio(reds[j + 1], greenBottom[c + 2]);
            rB = nextA;
            if (redsAbove != nullptr) {
                nextD = ratio(redsAbove[j + 1], greenAbove[c + 2]);
                rE = nextD;
            } else {
                nextD = ratio(reds[j + 1], greenTop[c + 2]);
                rE = ratio(a, greenTop[c + 1]);
            }
        } else {
            rB = ratio(a, greenBottom[c + 1]);
            rE = ratio(a, greenTop[c + 1]);
        }
        outBottom[c] = a;
        outBottom[c + 1] = fill(0.5f, greenBottom[c + 1], rA + rB);
        outTop[c] = fill(0.5f, greenTop[c], rD + rA);
        outTop[c + 1] = fill(0.25f, greenTop[c + 1], rE + rD + rB + rA);
        rA = nextA;
        rD = nextD;
    }
}

// One row of blocks, top-left corners (i, 2j). Blue sits at (i, 2j + 1): p. Its neighbours are
// q at (i, 2j - 1), s at (i + 2, 2j + 1) and t at (i + 2, 2j - 1). In the first block column q
// and t are p, with Gq = G(i, c) and Gt = G(i + 1, c); in the last block row s and t are p,
// with Gs = G(i + 1, c + 1) and Gt = G(i + 1, c).
// blues: this block row's quarter-plane row; bluesBelow: the next one, or null in the last
// block row (then greenBelow is unused); greenTop/greenBottom: G rows i and i + 1.
void blueBlockRow(const unsigned char* blues, const unsigned char* bluesBelow,
                  const unsigned char* greenTop, const unsigned char* greenBottom,
                  const unsigned char* greenBelow, unsigned char* outTop, unsigned char* outBottom,
                  int blocks) {
    float previousP = 0.0f;
    float previousS = 0.0f;
    for (int j = 0; j < blocks; ++j) {
        const int c = 2 * j;
        const unsigned char p = blues[j];
        const float rP = ratio(p, greenTop[c + 1]);
        const float rS = bluesBelow != nullptr ? ratio(bluesBelow[j], greenBelow[c + 1])
                                               : ratio(p, greenBottom[c + 1]);
        const float rQ = j > 0 ? previousP : ratio(p, greenTop[c]);
        const float rT = j > 0 && bluesBelow != nullptr ? previousS : ratio(p, greenBottom[c]);
        outTop[c + 1] = p;
        outTop[c] = fill(0.5f, greenTop[c], rQ + rP);
        outBottom[c + 1] = fill(0.5f, greenBottom[c + 1], rS + rP);
        outBottom[c] = fill(0.25f, greenBottom[c], rT + rS + rQ + rP);
        previousP = rP;
        previousS = rS;
    }
}

} // namespace

extern "C" void TranRR(const unsigned char* quarter, unsigned char* plane, int width, int height,
                       const unsigned char* green) {
    if (width < 2 || height < 2) {
        return;
    }
    const int blocks = width / 2;
    const auto row = [width](auto* p, int r) { return p + static_cast<std::size_t>(r) * width; };
    for (int k = 0; k < height / 2; ++k) {
        const int i = 2 * k;
        const unsigned char* reds = quarter + static_cast<std::size_t>(k) * blocks;
        const unsigned char* redsAbove = k > 0 ? reds - blocks : nullptr;
        redBlockRow(reds, redsAbove, k > 0 ? row(green, i - 1) : nullptr, row(green, i),
                    row(green, i + 1), row(plane, i), row(plane, i + 1), blocks);
    }
}

extern "C" void TranBB(const unsigned char* quarter, unsigned char* plane, int width, int height,
                       const unsigned char* green) {
    if (width < 2 || height < 2) {
        return;
    }
    const int blocks = width / 2;
    const int blockRows = height / 2;
    const auto row = [width](auto* p, int r) { return p + static_cast<std::size_t>(r) * width; };
    for (int k = 0; k < blockRows; ++k) {
        const int i = 2 * k;
        const unsigned char* blues = quarter + static_cast<std::size_t>(k) * blocks;
        const bool last = k + 1 == blockRows;
        blueBlockRow(blues, last ? nullptr : blues + blocks, row(green, i), row(green, i + 1),
                     last ? nullptr : row(green, i + 2), row(plane, i), row(plane, i + 1), blocks);
    }
}
