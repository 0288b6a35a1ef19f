#include "color_reference.h"
#include "color_steps.h"
#include "color_test_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <thread>

namespace {

const double kHue[18] = {5, 8, 10, 10, 8, 5, 3, 0, -3, -5, -8, -10, -10, -8, -5, -3, 0, 3};
const double kSaturation[18] = {1.1, 1.0, 1.1, 1.2, 1.4, 1.5, 1.4, 1.3, 1.1,
                                1.0, 0.9, 0.8, 0.8, 0.9, 1.0, 1.1, 1.2, 1.2};

// Every pair of bytes once: first[i] = i >> 8, second[i] = i & 255.
struct AllPairs {
    reference::Plane first, second;
    AllPairs() : first(65536), second(65536) {
        for (int i = 0; i < 65536; ++i) {
            first[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i >> 8);
            second[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i & 0xFF);
        }
    }
};

TEST(SuppressChroma, MatchesThePlainFormulaForEveryLuminanceAndValue) {
    const zelcolor::ChromaBands bands[] = {
        {15, 30, 225, 240},  // the defaults
        {30, 15, 240, 225},  // both bands empty: 0..50 and 200..255 instead
        {0, 255, 0, 255},    // the fades cover everything and overlap
        {-20, 10, 250, 300}, // bands beyond the byte range
        {100, 101, 101, 102},
    };
    const AllPairs pairs; // luma = first, value = second
    for (const auto& b : bands) {
        reference::Plane cr = pairs.second, cb(65536);
        for (int i = 0; i < 65536; ++i) {
            cb[static_cast<std::size_t>(i)] = static_cast<unsigned char>(255 - (i & 0xFF));
        }
        reference::Plane er = cr, eb = cb;
        zelcolor::SuppressChroma(pairs.first.data(), cr.data(), cb.data(), 65536, b);
        reference::suppressChroma(pairs.first.data(), er.data(), eb.data(), 65536, b.yLow1,
                                  b.yHigh1, b.yLow2, b.yHigh2);
        EXPECT_EQ(cr, er) << b.yLow1 << " " << b.yHigh1 << " " << b.yLow2 << " " << b.yHigh2;
        EXPECT_EQ(cb, eb) << b.yLow1 << " " << b.yHigh1 << " " << b.yLow2 << " " << b.yHigh2;
    }
}

TEST(SuppressChroma, DefaultsNeutraliseTheDarkestAndBrightestAndKeepTheMiddle) {
    const AllPairs pairs;
    reference::Plane cr = pairs.second, cb = pairs.second;
    zelcolor::SuppressChroma(pairs.first.data(), cr.data(), cb.data(), 65536, {15, 30, 225, 240});
    for (int i = 0; i < 65536; ++i) {
        const int y = i >> 8, v = i & 0xFF;
        const std::size_t k = static_cast<std::size_t>(i);
        if (y < 15 || y > 240) {
            ASSERT_EQ(cr[k], 128) << y;
            ASSERT_EQ(cb[k], 128) << y;
        } else if (y > 30 && y < 225) {
            ASSERT_EQ(cr[k], v) << y;
        }
    }
    // Halfway through the dark band the difference is halved: y 22.5 is not a byte, but
    // y = 20 gives f = 1/3: (200 - 128) / 3 + 128 = 152.
    EXPECT_EQ(cr[20 * 256 + 200], 152);
}

TEST(SuppressChroma, ExtremeBandsFromADamagedFileAreSafe) {
    const AllPairs pairs;
    reference::Plane cr = pairs.second, cb = pairs.second;
    zelcolor::SuppressChroma(pairs.first.data(), cr.data(), cb.data(), 65536,
                             {INT_MIN, INT_MAX, INT_MIN, INT_MAX});
    // Both fades have f just about 0.5, taken without overflow: 228 becomes 178, then 152.
    EXPECT_EQ(cr[100 * 256 + 228], 152);
    EXPECT_EQ(cr[100 * 256 + 128], 128);
}

TEST(SuppressChroma, EmptyBandsFallBackToFixedOnesAndFadeInOrder) {
    // yHigh1 = yLow1 = 30 and yHigh2 = yLow2 = 250: a band whose ends are equal counts as
    // empty, so the dark band is 0..50 and the bright band 200..255.
    struct Case {
        int y;
        unsigned char value;
        unsigned char expected;
    } cases[] = {
        {0, 228, 128},   // f = 0 / 50
        {25, 228, 178},  // f = 0.5: 100 x 0.5 + 128
        {25, 28, 78},    // -100 x 0.5 + 128
        {50, 228, 228},  // f = 1
        {51, 228, 228},  // between the bands
        {210, 228, 209}, // f = 45 / 55: 100 x 0.818 + 128 = 209.8
        {250, 228, 137}, // f = 5 / 55: 137.09
        {255, 28, 128},  // f = 0
    };
    for (const Case& c : cases) {
        const unsigned char luma = static_cast<unsigned char>(c.y);
        unsigned char cr = c.value, cb = c.value;
        zelcolor::SuppressChroma(&luma, &cr, &cb, 1, {30, 30, 250, 250});
        EXPECT_EQ(cr, c.expected) << "y " << c.y << " value " << int(c.value);
        EXPECT_EQ(cb, c.expected) << "y " << c.y << " value " << int(c.value);
    }
}

TEST(SmoothChroma, MatchesThePlainFormulaAtEverySize) {
    const int sizes[][2] = {{1, 1}, {1, 5}, {5, 1}, {2, 2}, {2, 3}, {3, 3}, {17, 9}, {64, 48}};
    std::uint32_t seed = 10;
    for (const auto& size : sizes) {
        const int w = size[0], h = size[1];
        const std::size_t n = static_cast<std::size_t>(w * h);
        const reference::Plane inputs[] = {pictures::noise(n, seed),
                                           pictures::photo(w, h, seed, 128, 0.6),
                                           reference::Plane(n, 200), reference::Plane(n, 0)};
        ++seed;
        for (const auto& in : inputs) {
            reference::Plane actual(n), expected(n);
            zelcolor::SmoothChroma(in.data(), actual.data(), w, h);
            reference::smoothChroma(in.data(), expected.data(), w, h);
            EXPECT_EQ(actual, expected) << w << "x" << h;
        }
    }
}

TEST(SmoothChroma, NeutralStaysNeutralAndAPeakSpreads) {
    reference::Plane in(25, 128), out(25);
    in[12] = 228; // a peak of +100 in the middle of 5 x 5
    zelcolor::SmoothChroma(in.data(), out.data(), 5, 5);
    EXPECT_EQ(out[12], 139); // 0.112 x 100 + 128 = 139.2
    EXPECT_EQ(out[6], 139);  // 0.111 x 100 + 128 = 139.1
    EXPECT_EQ(out[0], 128);  // a corner, away from the peak
}

TEST(HueSaturation, MatchesThePlainFormulaForEveryPair) {
    double wideHue[18], wideSaturation[18];
    for (int k = 0; k < 18; ++k) {
        wideHue[k] = (k % 3 == 0) ? 200.0 - 25 * k : -150.0 + 17 * k; // wraps both ways
        wideSaturation[k] = 0.4 + 0.1 * k;
    }
    const double* tables[][2] = {{kHue, kSaturation}, {wideHue, wideSaturation}};
    const AllPairs pairs;
    for (const auto& t : tables) {
        reference::Plane cr = pairs.first, cb = pairs.second;
        reference::Plane er = cr, eb = cb;
        zelcolor::HueSaturation(cr.data(), cb.data(), 65536, t[0], t[1]);
        reference::hueSaturation(er.data(), eb.data(), 65536, t[0], t[1]);
        EXPECT_EQ(cr, er);
        EXPECT_EQ(cb, eb);
    }
}

// Tables that differ from the default ones in two entries, by a little.
struct NearbyTables {
    double hue[18];
    double saturation[18];
    NearbyTables() {
        std::copy(std::begin(kHue), std::end(kHue), hue);
        std::copy(std::begin(kSaturation), std::end(kSaturation), saturation);
        saturation[4] += 0.05;
        hue[9] += 0.5;
    }
};

TEST(HueSaturation, KeptPairTableFollowsEveryChangeOfTheTables) {
    // The pair table outlives a call while the tables stay the same. Alternating between
    // tables (some differing from the defaults in two entries alone), each call
    // must still give the plain formula's bytes for every pair.
    const NearbyTables nearby;
    double turned[18];
    for (int k = 0; k < 18; ++k) {
        turned[k] = kHue[k] + 30.0;
    }
    const double* sequence[][2] = {
        {kHue, kSaturation}, {kHue, kSaturation},   {nearby.hue, nearby.saturation},
        {kHue, kSaturation}, {turned, kSaturation}, {turned, nearby.saturation},
        {kHue, kSaturation}};
    const AllPairs pairs;
    int call = 0;
    for (const auto& t : sequence) {
        reference::Plane cr = pairs.first, cb = pairs.second;
        reference::Plane er = cr, eb = cb;
        zelcolor::HueSaturation(cr.data(), cb.data(), 65536, t[0], t[1]);
        reference::hueSaturation(er.data(), eb.data(), 65536, t[0], t[1]);
        EXPECT_EQ(cr, er) << "call " << call;
        EXPECT_EQ(cb, eb) << "call " << call;
        ++call;
    }
}

TEST(HueSaturation, ThreadsWithDifferentTablesEachGetTheirOwnResults) {
    // Two threads at once, each alternating the tables; neither sees the other's pairs.
    const NearbyTables nearby;
    const AllPairs pairs;
    reference::Plane expected[2][2];
    const double* tables[2][2] = {{kHue, kSaturation}, {nearby.hue, nearby.saturation}};
    for (int t = 0; t < 2; ++t) {
        expected[t][0] = pairs.first;
        expected[t][1] = pairs.second;
        reference::hueSaturation(expected[t][0].data(), expected[t][1].data(), 65536, tables[t][0],
                                 tables[t][1]);
    }
    int mismatches[2] = {0, 0};
    const auto work = [&](int first) {
        for (int round = 0; round < 6; ++round) {
            const int t = (first + round) % 2;
            reference::Plane cr = pairs.first, cb = pairs.second;
            zelcolor::HueSaturation(cr.data(), cb.data(), 65536, tables[t][0], tables[t][1]);
            if (cr != expected[t][0] || cb != expected[t][1]) {
                ++mismatches[first];
            }
        }
    };
    std::thread one(work, 0);
    std::thread other(work, 1);
    one.join();
    other.join();
    EXPECT_EQ(mismatches[0], 0);
    EXPECT_EQ(mismatches[1], 0);
}

TEST(HueSaturation, RepeatedPairsGiveTheirOwnResultEveryTime) {
    // A photo-like chroma pair of planes repeats pairs many times; each occurrence must get
    // the result of its own pair.
    const int w = 64, h = 48;
    const std::size_t n = w * h;
    reference::Plane cr = pictures::photo(w, h, 5, 128, 0.3);
    reference::Plane cb = pictures::photo(w, h, 6, 128, 0.3);
    reference::Plane er = cr, eb = cb;
    zelcolor::HueSaturation(cr.data(), cb.data(), n, kHue, kSaturation);
    reference::hueSaturation(er.data(), eb.data(), n, kHue, kSaturation);
    EXPECT_EQ(cr, er);
    EXPECT_EQ(cb, eb);
}

TEST(HueSaturation, GreyIsLeftNeutral) {
    unsigned char cr[4] = {128, 128, 128, 128};
    unsigned char cb[4] = {128, 128, 128, 128};
    zelcolor::HueSaturation(cr, cb, 4, kHue, kSaturation);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cr[i], 128);
        EXPECT_EQ(cb[i], 128);
    }
}

TEST(HueSaturation, TurnsAndScalesByTheSectorOfThePoint) {
    // (Cr, Cb) = (228, 128): angle 0, sector 0: turned by 5 degrees, radius 100 x 1.1 = 110.
    unsigned char cr = 228, cb = 128;
    zelcolor::HueSaturation(&cr, &cb, 1, kHue, kSaturation);
    EXPECT_EQ(cr, 237); // 110 cos 5 + 128 = 237.58
    EXPECT_EQ(cb, 137); // 110 sin 5 + 128 = 137.59
}

TEST(HueSaturation, SectorsAndTheTurnBelowTheCrAxis) {
    // angle = atan2(Cb - 128, Cr - 128) x 57.29578, plus 360 when Cb < 128.
    struct Case {
        const char* what;
        unsigned char cr, cb;
        unsigned char expectedCr, expectedCb;
    } cases[] = {
        // 90 degrees, sector 4 (hue 8, saturation 1.4): radius 70 at 98 degrees,
        // 70 cos 98 + 128 = 118.26 and 70 sin 98 + 128 = 197.32.
        {"sector 4", 128, 178, 118, 197},
        // -90 + 360 = 270 degrees, sector 13 (hue -8, saturation 0.9): radius 45 at 262
        // degrees, 121.74 and 83.44.
        {"below the axis, sector 13", 128, 78, 121, 83},
        // 180 degrees (180.0000015 with 57.29578), sector 9 (hue -5, saturation 1.0): radius
        // 50 at 175 degrees, 78.19 and 132.36.
        {"on the negative Cr axis", 78, 128, 78, 132},
    };
    for (const Case& c : cases) {
        unsigned char cr = c.cr, cb = c.cb;
        zelcolor::HueSaturation(&cr, &cb, 1, kHue, kSaturation);
        EXPECT_EQ(cr, c.expectedCr) << c.what;
        EXPECT_EQ(cb, c.expectedCb) << c.what;
    }
}

TEST(HueSaturation, DegreeConstantsTurnPointsBelowTheAxisAHairBack) {
    // With no turn and no scaling a point comes back where it was, except that a point below
    // the Cr axis has had 360 added to its angle, and 360 x 0.01745329237161969 falls 5.3e-8
    // short of a full turn. (182, 86) comes back as (181.9999978, 85.9999971): (181, 85).
    const double noTurn[18] = {};
    double unit[18];
    for (double& s : unit) {
        s = 1.0;
    }
    unsigned char cr = 182, cb = 86;
    zelcolor::HueSaturation(&cr, &cb, 1, noTurn, unit);
    EXPECT_EQ(cr, 181);
    EXPECT_EQ(cb, 85);
}

TEST(ColorSteps, GreyPictureKeepsNeutralChromaThroughConversionAndHueSaturation) {
    for (int v = 0; v < 256; v += 15) {
        const unsigned char s = static_cast<unsigned char>(v);
        unsigned char y = 0, cr = 0, cb = 0;
        zelcolor::RgbToYcc(&s, &s, &s, &y, &cr, &cb, 1);
        zelcolor::HueSaturation(&cr, &cb, 1, kHue, kSaturation);
        EXPECT_EQ(cr, 128) << v;
        EXPECT_EQ(cb, 128) << v;
    }
}

} // namespace
