/*
 * Checks three in-place tone adjustments: gamma and brightness on interleaved pictures by signed
 * level, and a gamma on a single plane that moves its mean toward a target. Plain formulas serve
 * as the yardstick across the levels from -100 to 100, and worked cases fix the exponents and the
 * dropping of fractions. The remaining tests cover inputs that must stay unchanged, such as level
 * 0, empty sizes and planes already at or above the target.
 */
#include "color_test_pictures.h"
#include "zelcolor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Every byte value once, as an interleaved picture of 256 / 3 pixels plus one more.
Bytes allBytesPicture() {
    // 256 is not a multiple of 3, so the picture is filled up to 86 whole pixels; the last two
    // bytes wrap round to 0 and 1.
    Bytes pixels(258);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<unsigned char>(i % 256);
    }
    return pixels;
}

// Limits come before the cast, since converting an out-of-range double to a byte is undefined.
// Fractions are dropped, so 214.5 gives 214.
unsigned char plainByte(double v) {
    return v > 255 ? 255 : (v < 0 ? 0 : static_cast<unsigned char>(v));
}

// ZULGAMMA done the plain way: every sample s of every plane becomes 255 x (s / 255) raised
// to 1 / c. (The library's gamma curve multiplies by 0.00392156862745098 instead of dividing by
// 255; at these levels that gives the same bytes.)
Bytes plainGamma(Bytes pixels, int level) {
    // The two branches span c from 8 at level 100 down to 0.01 at level -100. It never reaches 0
    // in that range, so 1 / c stays finite.
    const double c = level > 0 ? (7 * level + 100) * 0.01 : (-0.99 * level - 100) * (-0.01);
    for (unsigned char& s : pixels) {
        s = plainByte(255.0 * std::pow(s / 255.0, 1.0 / c));
    }
    return pixels;
}

Bytes plainLight(Bytes pixels, int level) {
    const double u = level * 0.01;
    for (unsigned char& s : pixels) {
        // Brightening scales and also lifts, so black rises too: at level 50, 0 becomes 127.5 and
        // is stored as 127. Darkening only scales, so 101 at level -50 becomes 50.5 and is stored
        // as 50.
        s = u > 0 ? plainByte(s * (1 + u) + 255 * u) : plainByte(s * (1 + u));
    }
    return pixels;
}

TEST(ZULGAMMA, MatchesThePlainFormulaAtEveryLevelAndByte) {
    for (int level = -100; level <= 100; ++level) {
        // Level 0 means no change and has its own test below.
        if (level == 0) {
            continue;
        }
        Bytes pixels = allBytesPicture();
        ASSERT_EQ(ZULGAMMA(pixels.data(), 86, 1, level), 1);
        ASSERT_EQ(pixels, plainGamma(allBytesPicture(), level)) << "level " << level;
    }
}

TEST(ZULGAMMA, WorkedLevels) {
    unsigned char pixel[3] = {64, 0, 255};
    ASSERT_EQ(ZULGAMMA(pixel, 1, 1, 100), 1);
    EXPECT_EQ(pixel[0], 214); // 255 x (64 / 255)^(1 / 8) = 214.5
    // 0 and 255 are fixed points of a power curve over s / 255, whatever the exponent.
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[2], 255);
    unsigned char dark[3] = {128, 200, 250};
    ASSERT_EQ(ZULGAMMA(dark, 1, 1, -50), 1); // c = 0.505: darkens
    EXPECT_LT(dark[0], 128);
    EXPECT_LT(dark[1], 200);
    EXPECT_LT(dark[2], 250);
}

TEST(ZULGAMMA, LevelGivesTheExponent) {
    // c = (7 L + 100) x 0.01 for L > 0 and (-0.99 L - 100) x (-0.01) for L < 0; the exponent
    // is 1 / c.
    struct Case {
        int level;
        unsigned char in, out;
    } cases[] = {
        {50, 128, 218},  // c = 4.5: 255 x (128 / 255)^0.2222 = 218.79
        {50, 1, 74},     // 74.43
        {-50, 128, 65},  // c = 0.505: 255 x (128 / 255)^1.9802 = 65.13
        {-50, 200, 157}, // 157.62
        {1, 1, 1},       // c = 1.07: 1.44
        {-1, 1, 0},      // c = 0.9901: 0.946
        {-1, 200, 199},  // 199.51
    };
    for (const Case& c : cases) {
        unsigned char pixel[3] = {c.in, c.in, c.in};
        ASSERT_EQ(ZULGAMMA(pixel, 1, 1, c.level), 1);
        EXPECT_EQ(pixel[0], c.out) << c.level << " on " << int(c.in);
        EXPECT_EQ(pixel[1], c.out) << c.level << " on " << int(c.in);
        EXPECT_EQ(pixel[2], c.out) << c.level << " on " << int(c.in);
    }
}

TEST(ZULLIGHT, MatchesThePlainFormulaAtEveryLevelAndByte) {
    for (int level = -100; level <= 100; ++level) {
        if (level == 0) {
            continue;
        }
        Bytes pixels = allBytesPicture();
        ASSERT_EQ(ZULLIGHT(pixels.data(), 86, 1, level), 1);
        ASSERT_EQ(pixels, plainLight(allBytesPicture(), level)) << "level " << level;
    }
}

TEST(ZULLIGHT, WorkedLevels) {
    struct Case {
        int level;
        unsigned char in, out;
    } cases[] = {
        {50, 0, 127}, {50, 100, 255}, {-50, 101, 50}, {-100, 255, 0}, {-100, 1, 0}, {1, 0, 2},
    };
    for (const Case& c : cases) {
        unsigned char pixel[3] = {c.in, c.in, c.in};
        ASSERT_EQ(ZULLIGHT(pixel, 1, 1, c.level), 1);
        EXPECT_EQ(pixel[0], c.out) << c.level << " on " << int(c.in);
        EXPECT_EQ(pixel[2], c.out) << c.level << " on " << int(c.in);
    }
}

TEST(Tone, LevelZeroAndEmptyPicturesReturnOneUntouched) {
    Bytes pixels = allBytesPicture();
    EXPECT_EQ(ZULGAMMA(pixels.data(), 86, 1, 0), 1);
    EXPECT_EQ(ZULLIGHT(pixels.data(), 86, 1, 0), 1);
    EXPECT_EQ(ZULGAMMA(pixels.data(), 0, 1, 50), 1);
    EXPECT_EQ(ZULLIGHT(pixels.data(), 86, -3, 50), 1);
    EXPECT_EQ(pixels, allBytesPicture());
}

TEST(Tone, OnlyTheGivenPixelsAreTouched) {
    // Four pixels take 12 bytes, and the 3 after them act as a guard. Level 50 would change a
    // value of 100 in either call, so an overrun would show.
    Bytes pixels(3 * 4 + 3, 100);
    ZULLIGHT(pixels.data(), 2, 2, 50);
    ZULGAMMA(pixels.data(), 2, 2, 50);
    for (std::size_t i = 12; i < pixels.size(); ++i) {
        EXPECT_EQ(pixels[i], 100) << i;
    }
}

TEST(IndexGamma, BrightensAPlaneOfMean65TowardTarget130) {
    Bytes plane(64 * 48, 65);
    IndexGamma(plane.data(), 64, 48, 130.0);
    // Exponent ln(130 / 255) / ln(65 / 255) = 0.49: 65 goes to just about 130.
    EXPECT_NEAR(plane[0], 130, 1);
    for (unsigned char s : plane) {
        ASSERT_EQ(s, plane[0]);
    }
}

TEST(IndexGamma, UsesTheIntegerMeanAndTheGammaOfThePipeline) {
    const Bytes in = pictures::photo(64, 48, 1200, 70, 1.0);
    long sum = 0;
    for (unsigned char s : in) {
        sum += s;
    }
    // Integer division drops the fraction of the mean before the logarithm is taken, and the
    // exponent depends on it.
    const long mean = sum / static_cast<long>(in.size());
    const double x = std::log(130.0 / 255) / std::log(mean / 255.0);
    Bytes expected = in;
    for (unsigned char& s : expected) {
        // Multiplies by the same constant as the library's curve instead of dividing by 255,
        // because a last-bit difference could become another byte once the fraction is dropped.
        s = plainByte(255.0 * std::pow(s * 0.00392156862745098, x));
    }
    Bytes actual = in;
    IndexGamma(actual.data(), 64, 48, 130.0);
    EXPECT_EQ(actual, expected);
}

TEST(IndexGamma, IntegerMeanSetsTheExponent) {
    // Sum 167 over 4 samples: the integer mean is 41 (not 41.75), so the exponent is
    // ln(130 / 255) / ln(41 / 255) = 0.36862, taking 40 to 128.82 and 47 to 136.71. With the
    // mean 41.75 they would be 127 and 135.
    Bytes plane = {40, 40, 40, 47};
    IndexGamma(plane.data(), 2, 2, 130.0);
    EXPECT_EQ(plane, (Bytes{128, 128, 128, 136}));
}

// Mean 0 needs its own exit: its logarithm is minus infinity, the exponent would come to 0, and
// since pow(0, 0) is 1 a black plane would turn white. With target 0, any mean is already at or
// above the target.
TEST(IndexGamma, LeavesBrightBlackAndEmptyPlanesAlone) {
    struct Case {
        const char* what;
        unsigned char level;
        double target;
    } cases[] = {
        {"mean equal to the target", 130, 130.0},
        {"mean above the target", 200, 130.0},
        {"mean 0", 0, 130.0},
        {"target 0 (bulb default)", 40, 0.0},
    };
    for (const Case& c : cases) {
        Bytes plane(64 * 48, c.level);
        IndexGamma(plane.data(), 64, 48, c.target);
        EXPECT_EQ(plane, Bytes(64 * 48, c.level)) << c.what;
    }
    // A plane whose integer mean rounds down to 0 (a few samples of 1) stays too.
    Bytes nearlyBlack(64 * 48, 0);
    // The sum is 1 over 3072 samples, so the integer mean is 0.
    nearlyBlack[7] = 1;
    const Bytes before = nearlyBlack;
    IndexGamma(nearlyBlack.data(), 64, 48, 130.0);
    EXPECT_EQ(nearlyBlack, before);
    // A width of 0 leaves no samples to divide the sum by, so the call must return before taking a
    // mean.
    IndexGamma(nearlyBlack.data(), 0, 48, 130.0);
    EXPECT_EQ(nearlyBlack, before);
}

} // namespace
