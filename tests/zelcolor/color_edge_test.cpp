#include "color_reference.h"
#include "color_steps.h"
#include "color_test_pictures.h"

#include <gtest/gtest.h>

namespace {

const zelcolor::EdgeSettings kDefaults{15.0f, 1.0f, 20.0f, 20.0f};

// The enhanced centre of a 3 x 3 plane with the given centre and four neighbours; the
// corners repeat the centre.
int enhancedCentre(int v, int up, int left, int right, int down,
                   const zelcolor::EdgeSettings& settings = kDefaults) {
    const unsigned char in[9] = {static_cast<unsigned char>(v), static_cast<unsigned char>(up),
                                 static_cast<unsigned char>(v), static_cast<unsigned char>(left),
                                 static_cast<unsigned char>(v), static_cast<unsigned char>(right),
                                 static_cast<unsigned char>(v), static_cast<unsigned char>(down),
                                 static_cast<unsigned char>(v)};
    unsigned char out[9] = {};
    zelcolor::EdgeEnhance(in, out, 3, 3, settings);
    return out[4];
}

struct CentreCase {
    const char* what;
    int v, up, left, right, down;
    int expected;
};

TEST(EdgeEnhance, GainsAClippedPartOfTheLaplacianAcrossOneWayEdges) {
    const CentreCase cases[] = {
        // lap = 4 v - (up + left + right + down); dH = |left - right|, dV = |up - down|.
        {"lap 30 gains 15", 100, 60, 100, 100, 110, 115},
        {"lap 40 gains 5 (c - a)", 100, 50, 100, 100, 110, 105},
        {"lap -30 loses 15", 100, 140, 100, 100, 90, 85},
        {"lap 20 gains 5", 100, 70, 100, 100, 110, 105},
        {"lap 15 is exactly a: gains 0", 100, 75, 100, 100, 110, 100},
        {"lap 10 is below a", 100, 80, 100, 100, 110, 100},
        {"horizontal edge works too", 100, 100, 60, 110, 100, 115},
        {"flat area", 100, 100, 100, 100, 100, 100},
        {"corner: both differences above T", 100, 40, 40, 100, 100, 100},
        {"both differences below T", 100, 90, 95, 105, 85, 100},
        {"a difference equal to T is no edge", 100, 60, 100, 100, 80, 100},
        {"clamped at 255", 250, 200, 250, 250, 260 - 5, 255},
        {"clamped at 0", 5, 60, 5, 5, 0, 0},
    };
    for (const CentreCase& c : cases) {
        EXPECT_EQ(enhancedCentre(c.v, c.up, c.left, c.right, c.down), c.expected) << c.what;
    }
}

TEST(EdgeEnhance, AddUpNotAboveThresholdCapsTheGainAtZero) {
    const zelcolor::EdgeSettings settings{15.0f, 1.0f, 10.0f, 20.0f};
    // lap 30 >= |a + c| = 25, and a >= c: no gain at all.
    EXPECT_EQ(enhancedCentre(100, 60, 100, 100, 110, settings), 100);
    // lap 20 lies between |a| and |a + c|: gains |lap| - a = 5.
    EXPECT_EQ(enhancedCentre(100, 70, 100, 100, 110, settings), 105);
}

TEST(EdgeEnhance, LaplacianIsSinglePrecision) {
    // b = 0.1f, v = 2, up 0, down 154, left = right = 2: a vertical edge. In single precision
    // 0.4f x 2 = 0.8f and 0.1f x 158 = 15.8f, so lap is exactly -15: |lap| equals a and the
    // adjustment is 0, leaving 2. In double precision lap would be -15.0000002 and the sample
    // would drop to 1.9999998, stored as 1.
    const zelcolor::EdgeSettings settings{15.0f, 0.1f, 20.0f, 20.0f};
    EXPECT_EQ(enhancedCentre(2, 0, 2, 2, 154, settings), 2);
}

TEST(EdgeEnhance, NeighboursOutsideThePlaneAreTheSampleItself) {
    // A single sample and a single row: every missing neighbour equals v, so nothing changes.
    const unsigned char one[1] = {77};
    unsigned char out[1] = {0};
    zelcolor::EdgeEnhance(one, out, 1, 1, kDefaults);
    EXPECT_EQ(out[0], 77);
    // Left column of a 2-wide plane: left = v = 100, right = 100; up = v, down = 40: dV = 60.
    const unsigned char column[4] = {100, 100, 40, 40};
    unsigned char result[4] = {};
    zelcolor::EdgeEnhance(column, result, 2, 2, kDefaults);
    // lap = 400 - (100 + 100 + 100 + 40) = 60 >= 35: gains c - a = 5.
    EXPECT_EQ(result[0], 105);
}

TEST(EdgeEnhance, MatchesThePlainFormulaOnManyPlanes) {
    const zelcolor::EdgeSettings settings[] = {
        kDefaults,
        {-15.0f, 1.0f, 20.0f, 20.0f},
        {15.0f, 0.5f, 20.0f, -12.0f},
        {25.0f, 1.5f, 5.0f, 8.0f},
        {0.0f, 1.0f, 0.0f, 0.0f},
        {3.0f, 0.3f, 40.0f, 3.0f},
    };
    const int sizes[][2] = {{1, 1}, {1, 7}, {7, 1}, {2, 2}, {31, 17}, {64, 48}};
    std::uint32_t seed = 1;
    for (const auto& s : settings) {
        for (const auto& size : sizes) {
            const int w = size[0], h = size[1];
            const std::size_t n = static_cast<std::size_t>(w * h);
            const reference::Plane inputs[] = {pictures::noise(n, seed),
                                               pictures::photo(w, h, seed, 120, 1.0)};
            ++seed;
            for (const auto& in : inputs) {
                reference::Plane actual(n), expected(n);
                zelcolor::EdgeEnhance(in.data(), actual.data(), w, h, s);
                reference::edgeEnhance(in.data(), expected.data(), w, h, s.threshold, s.factor,
                                       s.addUp, s.direction);
                EXPECT_EQ(actual, expected) << w << "x" << h << " a " << s.threshold;
            }
        }
    }
}

} // namespace
