#include "interpolate_reference.h"
#include "zelcolor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using Plane = std::vector<unsigned char>;

using reference::Mosaic;
using reference::oracleTranBB;
using reference::oracleTranRR;

Plane run(decltype(&TranRR) operation, const Plane& quarter, const Plane& green, int width,
          int height) {
    Plane out(static_cast<std::size_t>(width) * height, 0xEE);
    operation(quarter.data(), out.data(), width, height, green.data());
    return out;
}

Plane randomPlane(std::mt19937& random, std::size_t size, bool darkGreens) {
    // Dark greens put many 0 and 1 divisors in play.
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> dark(0, 3);
    Plane plane(size);
    for (unsigned char& s : plane) {
        s = static_cast<unsigned char>(darkGreens ? dark(random) : byte(random));
    }
    return plane;
}

TEST(TranRRTranBB, MatchTheFormulasOnRandomPlanes) {
    // Small planes of every shape, rows long enough for the vector loops with every length of
    // their rest, and full-size photos; dark greens (0 and 1) in some of them.
    struct Run {
        std::uint32_t seed;
        int trials;
        int largestHalfWidth;
        int largestHalfHeight;
        int fullSize; // trials of 640 x 480 first
    };
    const Run runs[] = {{99, 800, 16, 16, 0}, {100, 200, 120, 4, 2}};
    for (const Run& spec : runs) {
        std::mt19937 random(spec.seed);
        std::uniform_int_distribution<int> halfWidth(1, spec.largestHalfWidth);
        std::uniform_int_distribution<int> halfHeight(1, spec.largestHalfHeight);
        for (int trial = 0; trial < spec.trials; ++trial) {
            const bool full = trial < spec.fullSize;
            const int width = full ? 640 : 2 * halfWidth(random);
            const int height = full ? 480 : 2 * halfHeight(random);
            const Plane quarter =
                randomPlane(random, static_cast<std::size_t>(width / 2) * (height / 2), false);
            const Plane green =
                randomPlane(random, static_cast<std::size_t>(width) * height, trial % 4 == 0);
            const Mosaic mosaic{width, height, quarter, green};
            SCOPED_TRACE(testing::Message() << width << " x " << height << ", trial " << trial);
            EXPECT_EQ(run(TranRR, quarter, green, width, height), oracleTranRR(mosaic));
            EXPECT_EQ(run(TranBB, quarter, green, width, height), oracleTranBB(mosaic));
        }
    }
}

TEST(TranRRTranBB, OwnSamplesPassThroughUnchanged) {
    std::mt19937 random(5);
    const int width = 10;
    const int height = 8;
    const Plane quarter = randomPlane(random, (width / 2) * (height / 2), false);
    const Plane green = randomPlane(random, width * height, false);
    const Plane red = run(TranRR, quarter, green, width, height);
    const Plane blue = run(TranBB, quarter, green, width, height);
    for (int k = 0; k < height / 2; ++k) {
        for (int j = 0; j < width / 2; ++j) {
            const unsigned char own = quarter[k * (width / 2) + j];
            EXPECT_EQ(red[(2 * k + 1) * width + 2 * j], own);
            EXPECT_EQ(blue[(2 * k) * width + 2 * j + 1], own);
        }
    }
}

TEST(TranRRTranBB, GreensOfZeroOrOneDivideByOne) {
    // 2 x 2: every divisor is a green of 0 or 1, taken as 1, so every ratio is 50. The green
    // that multiplies is used as it is: 1 gives 0.5 x 1 x 100 = 50, and 0 gives 0.
    const Plane quarter = {50};
    const Plane green = {1, 0, 0, 1};
    EXPECT_EQ(run(TranRR, quarter, green, 2, 2), (Plane{50, 0, 50, 50}));
    EXPECT_EQ(run(TranBB, quarter, green, 2, 2), (Plane{50, 50, 0, 50}));
}

TEST(TranRRTranBB, RatiosAreSinglePrecision) {
    // 31 / 7 in single precision sums to just under 31 / 3.5, so every interpolated sample is
    // 30; in double precision it would be 31.
    const int width = 6;
    const int height = 6;
    const Plane quarter(9, 31);
    const Plane green(36, 7);
    const Plane red = run(TranRR, quarter, green, width, height);
    const Plane blue = run(TranBB, quarter, green, width, height);
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            const bool ownRed = r % 2 == 1 && c % 2 == 0;
            const bool ownBlue = r % 2 == 0 && c % 2 == 1;
            EXPECT_EQ(red[r * width + c], ownRed ? 31 : 30) << r << ", " << c;
            EXPECT_EQ(blue[r * width + c], ownBlue ? 31 : 30) << r << ", " << c;
        }
    }
}

TEST(TranRRTranBB, ProductIsRoundedToSinglePrecision) {
    // 2 x 2, sample 5, every green 3: each ratio is 5 / 3 = 1.6666666f, and
    // 0.5 x 3 x (1.6666666 + 1.6666666) = 4.99999988 rounds to 5.0 in single precision, so every
    // interpolated sample is 5 (it would be 4 without the rounding). The diagonal sample's four
    // ratios sum to 6.6666665f, and 0.25 x 3 x 6.6666665 rounds to 5.0 too.
    const Plane quarter = {5};
    const Plane green(4, 3);
    EXPECT_EQ(run(TranRR, quarter, green, 2, 2), Plane(4, 5));
    EXPECT_EQ(run(TranBB, quarter, green, 2, 2), Plane(4, 5));
}

TEST(TranRRTranBB, BorderSubstitutesOnAFourByFourPicture) {
    // Greens of 32, 64 and 128 against samples of 32, 64, 96 and 128 make every ratio and
    // every result exact, so each output shows which samples and greens it used.
    // clang-format off
    const Plane green = {
         64,  32, 128,  64,
         32,  64,  64, 128,
        128,  64,  32,  64,
         64, 128,  64,  32,
    };
    // clang-format on
    const Plane quarter = {32, 64, 96, 128};
    // Red sits at (1, 0) 32, (1, 2) 64, (3, 0) 96 and (3, 2) 128.
    //  Block (0, 0), first block row: d = e = a = 32, Gd = G(0, 0) 64, Ge = G(0, 1) 32;
    //    (0, 0) = 0.5 x 64 x (32/64 + 32/32) = 48, (0, 1) = 0.25 x 32 x (1 + 0.5 + 1 + 1) = 28,
    //    (1, 1) = 0.5 x 64 x (32/32 + 64/64) = 64.
    //  Block (0, 2), first row and last column: b = d = e = a = 64, Gb = G(1, 3) 128,
    //    Gd = G(0, 2) 128, Ge = G(0, 3) 64; (0, 2) = 64 x (0.5 + 1) = 96,
    //    (0, 3) = 16 x (1 + 0.5 + 0.5 + 1) = 48, (1, 3) = 64 x (1 + 0.5) = 96.
    //  Block (2, 0): b = 128, d = 32, e = 64 from the blocks around it;
    //    (2, 0) = 64 x (1 + 1.5) = 160, (2, 1) = 16 x (1 + 1 + 2 + 1.5) = 88,
    //    (3, 1) = 64 x (1.5 + 2) = 224.
    //  Block (2, 2), last column: b = e = a = 128, Gb = G(3, 3) 32, Ge = G(2, 3) 64;
    //    (2, 2) = 16 x (1 + 2) = 48, (2, 3) = 16 x (2 + 1 + 4 + 2) = 144,
    //    (3, 3) = 16 x (2 + 4) = 96.
    // clang-format off
    const Plane expectedRed = {
         48,  28,  96,  48,
         32,  64,  64,  96,
        160,  88,  48, 144,
         96, 224, 128,  96,
    };
    // clang-format on
    EXPECT_EQ(run(TranRR, quarter, green, 4, 4), expectedRed);
    // Blue sits at (0, 1) 32, (0, 3) 64, (2, 1) 96 and (2, 3) 128.
    //  Block (0, 0), first block column: q = t = p = 32, Gq = G(0, 0) 64, Gt = G(1, 0) 32;
    //    (0, 0) = 32 x (0.5 + 1) = 48, (1, 1) = 32 x (1.5 + 1) = 80,
    //    (1, 0) = 8 x (1 + 1.5 + 0.5 + 1) = 32.
    //  Block (0, 2): q = 32, s = 128, t = 96 from the blocks around it;
    //    (0, 2) = 64 x (1 + 1) = 128, (1, 3) = 64 x (2 + 1) = 192,
    //    (1, 2) = 16 x (1.5 + 2 + 1 + 1) = 88.
    //  Block (2, 0), first column and last row: q = s = t = p = 96, Gq = G(2, 0) 128,
    //    Gs = G(3, 1) 128, Gt = G(3, 0) 64; (2, 0) = 64 x (0.75 + 1.5) = 144,
    //    (3, 1) = 64 x (0.75 + 1.5) = 144, (3, 0) = 16 x (1.5 + 0.75 + 0.75 + 1.5) = 72.
    //  Block (2, 2), last block row: s = t = p = 128, Gs = G(3, 3) 32, Gt = G(3, 2) 64;
    //    (2, 2) = 16 x (1.5 + 2) = 56, (3, 3) = 16 x (4 + 2) = 96,
    //    (3, 2) = 16 x (2 + 4 + 1.5 + 2) = 152.
    // clang-format off
    const Plane expectedBlue = {
         48,  32, 128,  64,
         32,  80,  88, 192,
        144,  96,  56, 128,
         72, 144, 152,  96,
    };
    // clang-format on
    EXPECT_EQ(run(TranBB, quarter, green, 4, 4), expectedBlue);
}

TEST(TranRRTranBB, EmptySizesLeaveThePlaneUntouched) {
    const Plane quarter(4, 50);
    const Plane green(16, 50);
    Plane out(16, 7);
    TranRR(quarter.data(), out.data(), 0, 4, green.data());
    TranBB(quarter.data(), out.data(), 4, 0, green.data());
    EXPECT_EQ(out, Plane(16, 7));
}

} // namespace
