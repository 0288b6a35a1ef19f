#include "interpolate_reference.h"
#include "zelcolor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using Plane = std::vector<unsigned char>;

using reference::oracleTranGG;

Plane tranGG(const Plane& half, int width, int height, float threshold) {
    Plane out(static_cast<std::size_t>(width) * height, 0xEE);
    TranGG(half.data(), out.data(), width, height, threshold);
    return out;
}

TEST(TranGG, FlatGreenBorderValues) {
    const Plane half(3 * 4, 100);
    // clang-format off
    const Plane expected = {
        100, 100, 100, 100, 100,  50, // first row: horizontal average, but 50 at the right end
        100, 100, 100, 100, 100, 100,
        100, 100, 100, 100, 100, 100,
         50, 100, 100, 100, 100, 100, // last row: four-sample average at the left end
    };
    // clang-format on
    EXPECT_EQ(tranGG(half, 6, 4, 20.0f), expected);
}

TEST(TranGG, VerticalEdgeIsInterpolatedAlongTheEdge) {
    // Full picture: columns 0..3 are 0, columns 4..7 are 200.
    const int width = 8;
    const int height = 6;
    Plane half(static_cast<std::size_t>(width / 2) * height);
    for (int r = 0; r < height; ++r) {
        for (int j = 0; j < width / 2; ++j) {
            const int column = r % 2 == 0 ? 2 * j : 2 * j + 1;
            half[static_cast<std::size_t>(r) * (width / 2) + j] = column < 4 ? 0 : 200;
        }
    }
    const Plane out = tranGG(half, width, height, 20.0f);
    for (int r = 1; r < height - 1; ++r) {
        for (int c = 0; c < width; ++c) {
            EXPECT_EQ(out[static_cast<std::size_t>(r) * width + c], c < 4 ? 0 : 200)
                << "row " << r << ", column " << c;
        }
    }
}

struct DirectionCase {
    const char* name;
    int left, right, up, down;
    float threshold;
    int expected;
};

TEST(TranGG, DirectionChoice) {
    const DirectionCase cases[] = {
        {"smooth row: horizontal average", 100, 100, 0, 100, 20.0f, 100},
        {"smooth column: vertical average", 0, 200, 0, 0, 20.0f, 0},
        {"dH equal to T selects nothing", 10, 30, 0, 100, 20.0f, 35},
        {"dV equal to T selects nothing", 0, 0, 0, 20, 20.0f, 5},
        {"fractional threshold", 10, 30, 0, 100, 20.5f, 20},
        {"halves are truncated", 3, 4, 100, 0, 20.0f, 3},
        {"negative threshold never selects", 100, 100, 0, 100, -1.0f, 75},
        {"both directions smooth", 50, 52, 60, 62, 20.0f, 56},
        {"no overflow at 255", 255, 255, 255, 255, 20.0f, 255},
    };
    for (const DirectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The interpolated sample at (2, 1) of a 4 x 4 picture: L = g[2][0], R = g[2][1],
        // U = g[1][0], D = g[3][0].
        Plane half(2 * 4, 0);
        half[2 * 2 + 0] = static_cast<unsigned char>(c.left);
        half[2 * 2 + 1] = static_cast<unsigned char>(c.right);
        half[1 * 2 + 0] = static_cast<unsigned char>(c.up);
        half[3 * 2 + 0] = static_cast<unsigned char>(c.down);
        EXPECT_EQ(tranGG(half, 4, 4, c.threshold)[2 * 4 + 1], c.expected);
    }
}

TEST(TranGG, MatchesTheFormulaOnRandomPlanes) {
    // Small planes of every shape, then rows long enough for the vector loops with every length
    // of their rest; thresholds between, on and beyond the integer differences, negative,
    // infinite and not a number.
    struct Run {
        std::uint32_t seed;
        int trials;
        int largestHalfWidth;
        int largestHalfHeight;
        std::vector<float> thresholds;
    };
    const Run runs[] = {
        {11, 600, 20, 20, {0.0f, 5.0f, 20.0f, 20.5f, 100.0f, 300.0f}},
        {12, 300, 120, 5, {19.999f, 20.0f, 20.001f, -5.0f, 255.0f, 254.5f, INFINITY, NAN, 0.5f}},
    };
    for (const Run& run : runs) {
        std::mt19937 random(run.seed);
        std::uniform_int_distribution<int> halfWidth(1, run.largestHalfWidth);
        std::uniform_int_distribution<int> halfHeight(1, run.largestHalfHeight);
        std::uniform_int_distribution<int> byte(0, 255);
        // A palette of a few levels 20 apart makes many differences equal the threshold.
        std::uniform_int_distribution<int> level(0, 5);
        for (int trial = 0; trial < run.trials; ++trial) {
            const int width = 2 * halfWidth(random);
            const int height = 2 * halfHeight(random);
            const float threshold = run.thresholds[trial % run.thresholds.size()];
            Plane half(static_cast<std::size_t>(width / 2) * height);
            for (unsigned char& s : half) {
                s = static_cast<unsigned char>(trial % 2 == 0 ? byte(random) : 20 * level(random));
            }
            SCOPED_TRACE(testing::Message() << width << " x " << height << ", T " << threshold);
            EXPECT_EQ(tranGG(half, width, height, threshold),
                      oracleTranGG(half, width, height, threshold));
        }
    }
}

TEST(TranGG, EmptySizesLeaveThePlaneUntouched) {
    const Plane half(8, 50);
    Plane out(16, 7);
    TranGG(half.data(), out.data(), 0, 4, 20.0f);
    TranGG(half.data(), out.data(), 4, 0, 20.0f);
    EXPECT_EQ(out, Plane(16, 7));
}

} // namespace
