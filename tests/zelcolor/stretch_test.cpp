/*
 * Checks the bilinear resize of single planes and of interleaved pixels against hand-worked values
 * and a double-precision form computed one sample at a time. Ownership is tested along with the
 * arithmetic: a successful call consumes the malloc'd source and returns a new buffer for the
 * caller to free, while a refused call returns null and leaves the source with the caller. The
 * helpers here follow that contract, so tests of refusals call the library directly and free the
 * source themselves.
 */
#include "zelcolor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Plane = std::vector<unsigned char>;

// The resize as written, one destination sample at a time.
Plane oracleStretch(const Plane& src, int sw, int sh, int dw, int dh) {
    // Positions scale from the top left corner with no half-sample shift. From 2 to 4 columns the
    // ratio is 0.5, and the destination columns read source positions 0, 0.5, 1 and 1.5.
    const double xs = static_cast<double>(sw) / dw;
    const double ys = static_cast<double>(sh) / dh;
    // Only the upper bounds need clamping, because destination indices start at 0 and the ratios
    // are positive. At position 1.5 of a 2-wide row the right neighbour would be column 2, so
    // column 1 is used twice.
    auto at = [&](int r, int c) -> double {
        r = r >= sh ? sh - 1 : r;
        c = c >= sw ? sw - 1 : c;
        return src[static_cast<std::size_t>(r) * sw + c];
    };
    Plane out(static_cast<std::size_t>(dw) * dh);
    for (int i = 0; i < dh; ++i) {
        for (int j = 0; j < dw; ++j) {
            const double y = i * ys;
            const double x = j * xs;
            const int y0 = static_cast<int>(std::floor(y));
            const double fy = y - y0;
            const int x0 = static_cast<int>(std::floor(x));
            const double fx = x - x0;
            const double a = at(y0, x0);
            const double b = at(y0, x0 + 1);
            const double c = at(y0 + 1, x0);
            const double d = at(y0 + 1, x0 + 1);
            // Blends down each column first, then across. The order of operations matters because
            // the cast below drops the fraction, so a last-bit difference in the double can change
            // the byte.
            const double value = (c * fy + a * (1 - fy)) * (1 - fx) + fx * (d * fy + b * (1 - fy));
            out[static_cast<std::size_t>(i) * dw + j] =
                static_cast<unsigned char>(value > 255 ? 255 : (value < 0 ? 0 : value));
        }
    }
    return out;
}

// The copy has to come from malloc, since a successful resize frees its source; a vector's own
// storage must never be passed there.
unsigned char* mallocCopy(const Plane& plane) {
    auto* copy = static_cast<unsigned char*>(std::malloc(plane.size()));
    std::memcpy(copy, plane.data(), plane.size());
    return copy;
}

// Resizes a malloc'd copy of the plane; the call frees the copy when it succeeds.
Plane stretch(const Plane& src, int sw, int sh, int dw, int dh, int anyWidth) {
    unsigned char* result = Y_Stretch(mallocCopy(src), sw, sh, dw, dh, anyWidth);
    EXPECT_NE(result, nullptr);
    // EXPECT_NE only records the failure and goes on, so this return keeps the null pointer from
    // being read below.
    if (result == nullptr) {
        return {};
    }
    Plane out(result, result + static_cast<std::size_t>(dw) * dh);
    std::free(result);
    return out;
}

Plane randomPlane(std::mt19937& random, std::size_t size) {
    std::uniform_int_distribution<int> byte(0, 255);
    Plane plane(size);
    for (unsigned char& s : plane) {
        s = static_cast<unsigned char>(byte(random));
    }
    return plane;
}

TEST(Y_Stretch, EnlargingTwoByTwo) {
    const Plane src = {0, 100, 200, 255};
    // clang-format off
    const Plane expected = {
          0,  50, 100, 100,
        100, 138, 177, 177, // (100 x 0.5 + 0.5 x 177.5) = 138.75
        200, 227, 255, 255,
        200, 227, 255, 255, // the row beyond the last is the last
    };
    // clang-format on
    EXPECT_EQ(stretch(src, 2, 2, 4, 4, 0), expected);
}

// The result is 3 wide, so index 4 is row 1, column 1. With truncation the other grouping would
// yield 79 instead of 80. The last argument is 1 because a width of 3 is not a multiple of 4.
TEST(Y_Stretch, FormulaKeepsItsGrouping) {
    // 2 x 2 to 3 x 3: destination (1, 1) samples y = x = 2/3 with a = b = 0, c = 10, d = 175.
    // (c fy + a (1 - fy)) (1 - fx) + fx (d fy + b (1 - fy)) is 80 in real arithmetic and comes
    // to exactly 80 in double precision in this order; blending each row first,
    // (a (1 - fx) + b fx) (1 - fy) + (c (1 - fx) + d fx) fy, would give 79.99999999999999.
    const Plane src = {0, 0, 10, 175};
    EXPECT_EQ(stretch(src, 2, 2, 3, 3, 1)[4], 80);
}

// With both ratios 1 every position is whole, the fractions are 0 and the formula reduces to the
// sample itself.
TEST(Y_Stretch, SameSizeReproducesTheSource) {
    std::mt19937 random(1);
    const Plane src = randomPlane(random, 64 * 48);
    EXPECT_EQ(stretch(src, 64, 48, 64, 48, 0), src);
}

// A ratio of 2 also lands on whole positions, so no neighbour is blended in: destination (3, 5) is
// source (6, 10). This is plain sampling, not an average over 2 x 2 samples.
TEST(Y_Stretch, ShrinkingByTwoTakesEverySecondSample) {
    std::mt19937 random(2);
    const Plane src = randomPlane(random, 64 * 48);
    const Plane out = stretch(src, 64, 48, 32, 24, 0);
    for (int i = 0; i < 24; ++i) {
        for (int j = 0; j < 32; ++j) {
            EXPECT_EQ(out[i * 32 + j], src[(2 * i) * 64 + 2 * j]);
        }
    }
}

TEST(Y_Stretch, WidthNotAMultipleOfFourNeedsTheAnyWidthFlag) {
    std::mt19937 random(3);
    const Plane original = randomPlane(random, 64 * 48);
    unsigned char* src = mallocCopy(original);
    // 130 leaves a remainder of 2 when divided by 4, so the call is refused without the flag; the
    // same sizes succeed with it below.
    EXPECT_EQ(Y_Stretch(src, 64, 48, 130, 100, 0), nullptr);
    // The source is still the caller's, whole.
    EXPECT_EQ(Plane(src, src + original.size()), original);
    std::free(src);

    EXPECT_EQ(stretch(original, 64, 48, 130, 100, 1), oracleStretch(original, 64, 48, 130, 100));
}

// Sizes from 1 to 50, with the destination sometimes doubled or tripled, mix enlarging and
// shrinking independently in each direction and include single rows and columns. The fixed seed
// repeats the same trials on each run, and the trace names the sizes of a failing one.
TEST(Y_Stretch, MatchesTheFormulaOnRandomSizes) {
    std::mt19937 random(4);
    std::uniform_int_distribution<int> size(1, 50);
    for (int trial = 0; trial < 300; ++trial) {
        const int sw = size(random);
        const int sh = size(random);
        const int dw = size(random) * (trial % 2 == 0 ? 1 : 3);
        const int dh = size(random) * (trial % 3 == 0 ? 1 : 2);
        const Plane src = randomPlane(random, static_cast<std::size_t>(sw) * sh);
        SCOPED_TRACE(testing::Message() << sw << " x " << sh << " to " << dw << " x " << dh);
        EXPECT_EQ(stretch(src, sw, sh, dw, dh, 1), oracleStretch(src, sw, sh, dw, dh));
    }
}

TEST(Y_Stretch, NullResultsLeaveTheSourceWithTheCaller) {
    const Plane original(16, 42);
    struct Refusal {
        const char* name;
        int sw, sh, dw, dh;
    };
    const Refusal refusals[] = {
        {"empty destination width", 4, 4, 0, 4},
        {"empty destination height", 4, 4, 4, 0},
        {"negative destination", 4, 4, -4, 4},
        {"empty source", 0, 4, 4, 4},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        unsigned char* src = mallocCopy(original);
        // The any-width flag is set, so the width rule cannot be what causes the refusal; the
        // empty or negative size must be.
        EXPECT_EQ(Y_Stretch(src, r.sw, r.sh, r.dw, r.dh, 1), nullptr);
        EXPECT_EQ(Plane(src, src + 16), original);
        std::free(src);
    }
    EXPECT_EQ(Y_Stretch(nullptr, 4, 4, 4, 4, 1), nullptr);
}

TEST(Y_StretchRGB, EachSampleOfAPixelIsResizedAsItsOwnPlane) {
    std::mt19937 random(6);
    const int sw = 21;
    const int sh = 13;
    // This call has no any-width flag, so the destination width must be a multiple of 4, here 4 x
    // 11. The picture grows across and shrinks down in the same call.
    const int dw = 44;
    const int dh = 9;
    const Plane pixels = randomPlane(random, static_cast<std::size_t>(sw) * sh * 3);
    unsigned char* result = Y_StretchRGB(mallocCopy(pixels), sw, sh, dw, dh);
    ASSERT_NE(result, nullptr);
    for (int k = 0; k < 3; ++k) {
        Plane plane(static_cast<std::size_t>(sw) * sh);
        for (std::size_t i = 0; i < plane.size(); ++i) {
            plane[i] = pixels[3 * i + k];
        }
        const Plane expected = oracleStretch(plane, sw, sh, dw, dh);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(result[3 * i + k], expected[i]) << "sample " << k << " of pixel " << i;
        }
    }
    std::free(result);
}

TEST(Y_StretchRGB, WidthNotAMultipleOfFourGivesNullAndKeepsTheSource) {
    const Plane original(4 * 4 * 3, 17);
    unsigned char* src = mallocCopy(original);
    // The rule counts pixels, not bytes: 6 is refused for its width. The later call has a valid
    // width of 8 but a height of 0. It can use the same buffer because the first refusal did not
    // free it.
    EXPECT_EQ(Y_StretchRGB(src, 4, 4, 6, 4), nullptr);
    EXPECT_EQ(Plane(src, src + original.size()), original);
    EXPECT_EQ(Y_StretchRGB(src, 4, 4, 8, 0), nullptr);
    EXPECT_EQ(Plane(src, src + original.size()), original);
    std::free(src);
}

} // namespace
