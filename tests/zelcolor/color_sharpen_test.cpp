#include "color_reference.h"
#include "color_steps.h"
#include "color_test_pictures.h"

#include <gtest/gtest.h>

namespace {

const zelcolor::SharpenSettings kDefaults{15.0f, 0.5f, 10.0f};

TEST(SharpenPass, FlatPlaneIsPushedUpAtItsBorders) {
    // Outside neighbours count as 0: an edge sample has r = 0.5 (400 - 300) = 50 and a corner
    // r = 100, both beyond m = 10; inner samples have r = 0.
    reference::Plane in(5 * 4, 100), out(5 * 4);
    zelcolor::SharpenPass(in.data(), out.data(), 5, 4, kDefaults);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 5; ++col) {
            const bool border = row == 0 || row == 3 || col == 0 || col == 4;
            EXPECT_EQ(out[static_cast<std::size_t>(row * 5 + col)], border ? 110 : 100)
                << row << "," << col;
        }
    }
}

struct CentreCase {
    int sum;      // of the four neighbours of a centre of 100
    int expected; // with t = 5, f = 0.5, m = 20: r = 0.5 (400 - sum)
};

TEST(SharpenPass, ThresholdAndAddUpDecideTheGain) {
    const CentreCase cases[] = {
        {392, 100}, // r = 4 < t: unchanged
        {390, 105}, // r = 5 reaches t: gains r
        {370, 115}, // r = 15 < m: gains r
        {440, 80},  // r = -20 reaches m: loses m
        {300, 120}, // r = 50: gains m
        {0, 120},   // r = 200: gains m
    };
    for (const CentreCase& c : cases) {
        // The neighbours up, left and right share the sum; down takes the rest. The corners
        // repeat the centre.
        const int side = c.sum / 4;
        const int rest = c.sum - 3 * side;
        const auto byte = [](int v) { return static_cast<unsigned char>(v); };
        const unsigned char in[9] = {100,        byte(side), 100,        byte(side), 100,
                                     byte(side), 100,        byte(rest), 100};
        unsigned char out[9];
        zelcolor::SharpenPass(in, out, 3, 3, {5.0f, 0.5f, 20.0f});
        EXPECT_EQ(out[4], c.expected) << "sum " << c.sum;
    }
}

TEST(SharpenPass, ResponseIsSinglePrecision) {
    // f = 0.1f, v = 6, neighbours 18, 18, 18 and 20 (sum 74), t = 5, m = 40. In single
    // precision 0.4f x 6 = 2.4000001f and 0.1f x 74 = 7.4000001f, so r is exactly -5: it
    // reaches t and the sample becomes 6 - 5 = 1. In double precision r would be -5.0000001 and
    // the sample 0.9999999, stored as 0.
    const unsigned char in[9] = {6, 18, 6, 18, 6, 18, 6, 20, 6};
    unsigned char out[9] = {};
    zelcolor::SharpenPass(in, out, 3, 3, {5.0f, 0.1f, 40.0f});
    EXPECT_EQ(out[4], 1);
}

TEST(SharpenPass, MatchesThePlainFormulaOnManyPlanes) {
    const zelcolor::SharpenSettings settings[] = {
        kDefaults,
        {-15.0f, 0.5f, -10.0f},
        {0.0f, 1.0f, 0.0f},
        {5.0f, 0.25f, 40.0f},
        {30.0f, 2.0f, 10.0f},
    };
    const int sizes[][2] = {{1, 1}, {1, 6}, {6, 1}, {2, 2}, {33, 15}, {64, 48}};
    std::uint32_t seed = 200;
    for (const auto& s : settings) {
        for (const auto& size : sizes) {
            const int w = size[0], h = size[1];
            const std::size_t n = static_cast<std::size_t>(w * h);
            const reference::Plane inputs[] = {pictures::noise(n, seed),
                                               pictures::photo(w, h, seed, 128, 1.0)};
            ++seed;
            for (const auto& in : inputs) {
                reference::Plane actual(n), expected(n);
                zelcolor::SharpenPass(in.data(), actual.data(), w, h, s);
                reference::sharpenPass(in.data(), expected.data(), w, h, s.threshold, s.factor,
                                       s.addUp);
                EXPECT_EQ(actual, expected) << w << "x" << h << " t " << s.threshold;
            }
        }
    }
}

} // namespace
