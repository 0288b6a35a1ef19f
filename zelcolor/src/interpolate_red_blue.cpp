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
#include "zelcolor_program.h"

#include <algorithm>

namespace {

// sample / green, with greens of 0 or 1 taken as 1.
inline float ratio(unsigned char sample, unsigned char green) {
    // Raised in integers, which keeps the division out of a branch so that loops vectorise.
    const int divisor = green > 1 ? green : 1;
    return static_cast<float>(sample) / static_cast<float>(divisor);
}

// scale x green x ratioSum, rounded to single precision, stored by the byte rule (written
// as a clamp and a truncation, which stores the same byte and vectorises).
inline unsigned char fill(float scale, unsigned char green, float ratioSum) {
    const float v = scale * static_cast<float>(green) * ratioSum;
    const float low = v > 0.0f ? v : 0.0f;
    return static_cast<unsigned char>(static_cast<int>(low < 255.0f ? low : 255.0f));
}

// The blocks of a red block row below the first, but the last: each ratio is worked out for
// every block that uses it, which gives the same floats as sharing it and lets the loop
// vectorise. Names as at redBlockRow.
ZELCOLOR_WIDE_KERNEL void
redInnerBlocks(const unsigned char* __restrict reds, const unsigned char* __restrict redsAbove,
               const unsigned char* __restrict greenAbove, const unsigned char* __restrict greenTop,
               const unsigned char* __restrict greenBottom, unsigned char* __restrict outTop,
               unsigned char* __restrict outBottom, std::size_t blocks) {
    for (std::size_t j = 0; j < blocks; ++j) {
        const std::size_t c = 2 * j;
        const float rA = ratio(reds[j], greenBottom[c]);
        const float rB = ratio(reds[j + 1], greenBottom[c + 2]);
        const float rD = ratio(redsAbove[j], greenAbove[c]);
        const float rE = ratio(redsAbove[j + 1], greenAbove[c + 2]);
        outBottom[c] = reds[j];
        outBottom[c + 1] = fill(0.5f, greenBottom[c + 1], rA + rB);
        outTop[c] = fill(0.5f, greenTop[c], rD + rA);
        outTop[c + 1] = fill(0.25f, greenTop[c + 1], rE + rD + rB + rA);
    }
}

// The blocks of a blue block row above the last, but the first (j = 1 .. blocks), the same
// way. Names as at blueBlockRow.
ZELCOLOR_WIDE_KERNEL void blueInnerBlocks(const unsigned char* __restrict blues,
                                          const unsigned char* __restrict bluesBelow,
                                          const unsigned char* __restrict greenTop,
                                          const unsigned char* __restrict greenBottom,
                                          const unsigned char* __restrict greenBelow,
                                          unsigned char* __restrict outTop,
                                          unsigned char* __restrict outBottom, std::size_t blocks) {
    for (std::size_t j = 1; j <= blocks; ++j) {
        const std::size_t c = 2 * j;
        const float rP = ratio(blues[j], greenTop[c + 1]);
        const float rS = ratio(bluesBelow[j], greenBelow[c + 1]);
        const float rQ = ratio(blues[j - 1], greenTop[c - 1]);
        const float rT = ratio(bluesBelow[j - 1], greenBelow[c - 1]);
        outTop[c + 1] = blues[j];
        outTop[c] = fill(0.5f, greenTop[c], rQ + rP);
        outBottom[c + 1] = fill(0.5f, greenBottom[c + 1], rS + rP);
        outBottom[c] = fill(0.25f, greenBottom[c], rT + rS + rQ + rP);
    }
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
    if (redsAbove != nullptr && blocks > 1) {
        redInnerBlocks(reds, redsAbove, greenAbove, greenTop, greenBottom, outTop, outBottom,
                       static_cast<std::size_t>(blocks - 1));
        // The last block column: b and e are a.
        const int j = blocks - 1;
        const int c = 2 * j;
        const unsigned char a = reds[j];
        const float rA = ratio(a, greenBottom[c]);
        const float rD = ratio(redsAbove[j], greenAbove[c]);
        const float rB = ratio(a, greenBottom[c + 1]);
        const float rE = ratio(a, greenTop[c + 1]);
        outBottom[c] = a;
        outBottom[c + 1] = fill(0.5f, greenBottom[c + 1], rA + rB);
        outTop[c] = fill(0.5f, greenTop[c], rD + rA);
        outTop[c + 1] = fill(0.25f, greenTop[c + 1], rE + rD + rB + rA);
        return;
    }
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
    if (bluesBelow != nullptr && blocks > 1) {
        // The first block column: q and t are p.
        const unsigned char p = blues[0];
        const float rP = ratio(p, greenTop[1]);
        const float rS = ratio(bluesBelow[0], greenBelow[1]);
        const float rQ = ratio(p, greenTop[0]);
        const float rT = ratio(p, greenBottom[0]);
        outTop[1] = p;
        outTop[0] = fill(0.5f, greenTop[0], rQ + rP);
        outBottom[1] = fill(0.5f, greenBottom[1], rS + rP);
        outBottom[0] = fill(0.25f, greenBottom[0], rT + rS + rQ + rP);
        blueInnerBlocks(blues, bluesBelow, greenTop, greenBottom, greenBelow, outTop, outBottom,
                        static_cast<std::size_t>(blocks - 1));
        return;
    }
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
    zelcolor::TranRRPairs(quarter, plane, width, height, green, 0, height / 2);
}

extern "C" void TranBB(const unsigned char* quarter, unsigned char* plane, int width, int height,
                       const unsigned char* green) {
    zelcolor::TranBBPairs(quarter, plane, width, height, green, 0, height / 2);
}

namespace zelcolor {

void TranRRPairs(const unsigned char* quarter, unsigned char* plane, int width, int height,
                 const unsigned char* green, int pairBegin, int pairEnd) {
    if (width < 2 || height < 2) {
        return;
    }
    const int blocks = width / 2;
    const auto row = [width](auto* p, int r) { return p + static_cast<std::size_t>(r) * width; };
    for (int k = std::max(pairBegin, 0); k < std::min(pairEnd, height / 2); ++k) {
        const int i = 2 * k;
        const unsigned char* reds = quarter + static_cast<std::size_t>(k) * blocks;
        const unsigned char* redsAbove = k > 0 ? reds - blocks : nullptr;
        redBlockRow(reds, redsAbove, k > 0 ? row(green, i - 1) : nullptr, row(green, i),
                    row(green, i + 1), row(plane, i), row(plane, i + 1), blocks);
    }
}

void TranBBPairs(const unsigned char* quarter, unsigned char* plane, int width, int height,
                 const unsigned char* green, int pairBegin, int pairEnd) {
    if (width < 2 || height < 2) {
        return;
    }
    const int blocks = width / 2;
    const int blockRows = height / 2;
    const auto row = [width](auto* p, int r) { return p + static_cast<std::size_t>(r) * width; };
    for (int k = std::max(pairBegin, 0); k < std::min(pairEnd, blockRows); ++k) {
        const int i = 2 * k;
        const unsigned char* blues = quarter + static_cast<std::size_t>(k) * blocks;
        const bool last = k + 1 == blockRows;
        blueBlockRow(blues, last ? nullptr : blues + blocks, row(green, i), row(green, i + 1),
                     last ? nullptr : row(green, i + 2), row(plane, i), row(plane, i + 1), blocks);
    }
}

} // namespace zelcolor
