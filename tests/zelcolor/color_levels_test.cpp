#include "color_reference.h"
#include "color_steps.h"
#include "color_test_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const zelcolor::LevelSettings kDefaults{0.997f, 0.003f, 50.0f, 50};

struct Rgb {
    reference::Plane g, r, b;
};

Rgb photoRgb(int w, int h, std::uint32_t seed, double level, double contrast) {
    return {pictures::photo(w, h, seed, level, contrast),
            pictures::photo(w, h, seed + 100, level + 10, contrast),
            pictures::photo(w, h, seed + 200, level - 10, contrast)};
}

TEST(StretchLevels, MatchesThePlainFormulaOnPhotoPlanes) {
    const zelcolor::LevelSettings settings[] = {
        kDefaults,
        {0.9f, 0.1f, 50.0f, 50},
        {0.997f, 0.003f, 10.0f, 0},
        {0.5f, 0.6f, -1.0f, 0},       // low above high: a negative scale
        {0.997f, 1.5f, 50.0f, 0},     // minLimit never reached: low is 256
        {1.5f, 0.003f, 50.0f, 0},     // 1 - maxLimit below 0: high is 255
        {0.997f, 0.003f, 50.0f, 257}, // never enough levels
    };
    const double levels[][2] = {{128, 1.0}, {90, 0.5}, {200, 0.3}, {60, 1.5}};
    const int w = 64, h = 48;
    const std::size_t n = w * h;
    std::uint32_t seed = 40;
    for (const auto& s : settings) {
        for (const auto& level : levels) {
            Rgb actual = photoRgb(w, h, seed++, level[0], level[1]);
            Rgb expected = actual;
            zelcolor::StretchLevels(actual.g.data(), actual.r.data(), actual.b.data(), n, s);
            reference::stretchLevels(expected.g.data(), expected.r.data(), expected.b.data(), n,
                                     s.maxLimit, s.minLimit, s.tranLimit, s.noProcess);
            EXPECT_EQ(actual.g, expected.g) << s.minLimit << " " << level[0];
            EXPECT_EQ(actual.r, expected.r) << s.minLimit << " " << level[0];
            EXPECT_EQ(actual.b, expected.b) << s.minLimit << " " << level[0];
        }
    }
}

TEST(StretchLevels, CurvesMatchTheFormulaForEveryByteAndEveryLevelPair) {
    // A histogram of two equal levels, with minLimit 0.4 and maxLimit 0.6, puts low at the
    // smaller and high at the larger; the curves then cover every byte for every such pair.
    for (int low = 0; low < 256; low += 5) {
        for (int high = 0; high < 256; high += 7) {
            std::size_t bins[256] = {};
            bins[low] += 50;
            bins[high] += 50;
            const zelcolor::LevelSettings s{0.6f, 0.4f, 0.0f, 0};
            const zelcolor::LevelCurves curves = zelcolor::levelCurves(bins, 100, s);
            const int lo = std::min(low, high), hi = std::max(low, high);
            const bool stretches = lo != hi && !(lo == 0 && hi == 255);
            ASSERT_EQ(curves.stretch, stretches) << low << " " << high;
            if (!stretches) {
                continue;
            }
            const float scale = 255.0f / static_cast<float>(hi - lo);
            for (int v = 0; v < 256; ++v) {
                const unsigned char stretched =
                    reference::store(static_cast<double>(v - lo) * scale);
                ASSERT_EQ(curves.green[v], stretched) << lo << " " << hi << " " << v;
                ASSERT_EQ(curves.redAndBlue[v], v < lo ? 0 : stretched)
                    << lo << " " << hi << " " << v;
            }
        }
    }
}

TEST(StretchLevels, NarrowRangeBelowTranLimitIsLeftAlone) {
    const std::size_t n = 21 * 50;
    reference::Plane g(n), r(n), b(n);
    for (std::size_t i = 0; i < n; ++i) {
        g[i] = static_cast<unsigned char>(100 + i % 21);
        r[i] = static_cast<unsigned char>(90 + i % 40);
        b[i] = static_cast<unsigned char>(i % 256);
    }
    const Rgb before{g, r, b};
    // With every level count allowed, the range 100..120 is narrower than tranLimit 50.
    zelcolor::StretchLevels(g.data(), r.data(), b.data(), n, {0.997f, 0.003f, 50.0f, 0});
    EXPECT_EQ(g, before.g);
    EXPECT_EQ(r, before.r);
    EXPECT_EQ(b, before.b);
    // With the default noProcess of 50 the 21 levels already stop it.
    zelcolor::StretchLevels(g.data(), r.data(), b.data(), n, kDefaults);
    EXPECT_EQ(g, before.g);
}

TEST(StretchLevels, FullRangeIsLeftAlone) {
    reference::Plane g(256), r(256), b(256);
    for (int v = 0; v < 256; ++v) {
        g[static_cast<std::size_t>(v)] = r[static_cast<std::size_t>(v)] =
            b[static_cast<std::size_t>(v)] = static_cast<unsigned char>(v);
    }
    const reference::Plane before = g;
    zelcolor::StretchLevels(g.data(), r.data(), b.data(), 256, {1.0f, 0.0f, 50.0f, 0});
    EXPECT_EQ(g, before);
    EXPECT_EQ(r, before);
}

TEST(StretchLevels, SpreadsLowToZeroAndHighTo255AndZeroesRedAndBlueBelowLow) {
    // Green uses 50..200 evenly: low 50, high 200, scale 1.7.
    const std::size_t n = 151 * 10;
    reference::Plane g(n), r(n, 40), b(n, 125);
    for (std::size_t i = 0; i < n; ++i) {
        g[i] = static_cast<unsigned char>(50 + i % 151);
    }
    zelcolor::StretchLevels(g.data(), r.data(), b.data(), n, {0.9999f, 0.0001f, 50.0f, 0});
    EXPECT_EQ(g[0], 0);
    EXPECT_EQ(g[150], 255);
    EXPECT_EQ(g[50], 85); // (100 - 50) x 1.7
    EXPECT_EQ(r[0], 0);   // 40 is below low
    EXPECT_EQ(b[0], 127); // (125 - 50) x 1.7 = 127.5
}

TEST(StretchLevels, ScaleIsASinglePrecisionQuotient) {
    // Green spread evenly over low..low + span; red and blue alike. The top level becomes
    // span x (255 / span in single precision):
    //   span 7:  255 / 7 = 36.4285698f, and 7 x 36.4285698 = 254.99999, stored as 254;
    //   span 53: 255 / 53 = 4.81132078f, and 53 x 4.81132078 = 255.0000013, stored as 255.
    // With the quotient in double precision the two would be the other way round (255 and
    // 254.99999999999997, stored as 254).
    struct Case {
        int span;
        float tranLimit;
        int top;
        int third; // the level low + 3
    } cases[] = {{7, 5.0f, 254, 109}, {53, 50.0f, 255, 14}};
    for (const Case& c : cases) {
        const int low = 100;
        const std::size_t n = static_cast<std::size_t>(c.span + 1) * 10;
        reference::Plane g(n);
        for (std::size_t i = 0; i < n; ++i) {
            g[i] = static_cast<unsigned char>(low + static_cast<int>(i) % (c.span + 1));
        }
        reference::Plane r = g, b = g;
        zelcolor::StretchLevels(g.data(), r.data(), b.data(), n,
                                {0.9999f, 0.0001f, c.tranLimit, 0});
        EXPECT_EQ(g[0], 0) << c.span;
        EXPECT_EQ(g[static_cast<std::size_t>(c.span)], c.top) << c.span;
        EXPECT_EQ(g[3], c.third) << c.span;
        EXPECT_EQ(r[static_cast<std::size_t>(c.span)], c.top) << c.span;
        EXPECT_EQ(b[static_cast<std::size_t>(c.span)], c.top) << c.span;
    }
}

TEST(StretchLevels, LowAboveHighStretchesInvertedWhenTheDistanceIsWide) {
    // Green half 50, half 200. minLimit 0.6: the upward walk reaches 0.6 only at 200, so low is
    // 200. maxLimit 0.4: the downward walk needs 0.6 and reaches it only at 50, so high is 50.
    // |50 - 200| = 150 > 50 stretches with scale 255 / -150 = -1.70000005f: green 50 becomes
    // -150 x -1.70000005 = 255.00001, stored as 255, and 200 becomes 0. Every red and blue
    // sample is below 200 (0) or gives (s - 200) x scale <= 0 (0).
    reference::Plane g = {50, 50, 200, 200};
    reference::Plane r = {40, 200, 220, 255};
    reference::Plane b = {199, 0, 201, 100};
    zelcolor::StretchLevels(g.data(), r.data(), b.data(), 4, {0.4f, 0.6f, 50.0f, 0});
    EXPECT_EQ(g, (reference::Plane{255, 255, 0, 0}));
    EXPECT_EQ(r, reference::Plane(4, 0));
    EXPECT_EQ(b, reference::Plane(4, 0));
}

} // namespace
