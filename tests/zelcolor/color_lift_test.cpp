#include "color_reference.h"
#include "color_steps.h"
#include "color_test_pictures.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

reference::Plane allBytes() {
    reference::Plane plane(256);
    for (int s = 0; s < 256; ++s) {
        plane[static_cast<std::size_t>(s)] = static_cast<unsigned char>(s);
    }
    return plane;
}

double meanOf(const reference::Plane& p) {
    double sum = 0;
    for (unsigned char s : p) {
        sum += s;
    }
    return sum / static_cast<double>(p.size());
}

TEST(LiftPlane, CurveMatchesTheFormulaForEveryByte) {
    const double amounts[] = {0.0,  0.02, 0.2,  0.5,  1.0,  2.0,   -0.02, -0.5,
                              -1.0, -1.5, 0.18, 0.16, 0.14, -0.98, 1e-9,  -1e-9};
    const reference::Plane bytes = allBytes();
    for (const double u : amounts) {
        reference::Plane actual(256), expected(256);
        zelcolor::LiftPlane(bytes.data(), actual.data(), 256, u);
        reference::liftPlane(bytes.data(), expected.data(), 256, u);
        EXPECT_EQ(actual, expected) << "u " << u;
    }
}

TEST(LiftTowardBase, StartsWithTheCappedGain) {
    // m2 = 100, yBase 130, yMaxGain 0.2: u = min(1.3, 1.2) - 1 = 0.2, and 100 becomes
    // 100 x 1.2 + 255 x 0.2 = 171 on the first try.
    reference::Plane y(64, 100);
    zelcolor::LiftTowardBase(y.data(), y.size(), 100.0, {130.0, 0.2, 245, 0.04});
    EXPECT_EQ(y, reference::Plane(64, 171));
}

TEST(LiftTowardBase, ClippedShareIsCountedStrictlyAboveYUpAndMayEqualYPercent) {
    // Mean 100, yBase 130, yMaxGain 0.2: the first try lifts with u = 0.2, taking 100 to 171
    // and 200 to 200 x 1.2 + 51 = 291, stored as 255.
    struct Case {
        const char* what;
        reference::Plane plane;
        int yUp;
        double yPercent;
        reference::Plane expected;
    } cases[] = {
        // One sample in four above 245: the share 0.25 is not above yPercent 0.25, so the
        // first try stands.
        {"share equal to yPercent stops", {100, 100, 100, 200}, 245, 0.25, {171, 171, 171, 255}},
        // Samples lifted to exactly yUp are not above it: no clipping, the first try stands.
        {"a sample equal to yUp is not clipped",
         {100, 100, 100, 100},
         171,
         0.0,
         {171, 171, 171, 171}},
        // yUp 163: at u = 0.2 all four (171) are clipped, so u drops by 0.02; u = 0.18 takes
        // 100 to 100 x 1.18 + 45.9 = 163.9, stored as 163, which is not above 163.
        {"the next try, 0.02 lower, once the share is too large",
         {100, 100, 100, 100},
         163,
         0.0,
         {163, 163, 163, 163}},
    };
    for (const Case& c : cases) {
        reference::Plane y = c.plane;
        zelcolor::LiftTowardBase(y.data(), y.size(), 100.0, {130.0, 0.2, c.yUp, c.yPercent});
        EXPECT_EQ(y, c.expected) << c.what;
    }
}

TEST(LiftTowardBase, MeanAtOrAboveBaseChangesNothing) {
    reference::Plane y(64, 130);
    zelcolor::LiftTowardBase(y.data(), y.size(), 130.0, {130.0, 0.2, 245, 0.04});
    EXPECT_EQ(y, reference::Plane(64, 130));
}

TEST(LiftTowardBase, BlackPlaneCountsItsMeanAsOne) {
    // u = min(130 / 1, 1.2) - 1, which in double is just below 0.2: 0 becomes 255 u, just
    // below 51, stored as 50.
    reference::Plane y(64, 0);
    zelcolor::LiftTowardBase(y.data(), y.size(), 0.0, {130.0, 0.2, 245, 0.04});
    EXPECT_EQ(y, reference::Plane(64, 50));
}

TEST(LiftTowardBase, MatchesThePlainSearchOnPhotoPlanes) {
    const zelcolor::LiftSettings settings[] = {
        {130.0, 0.2, 245, 0.04}, {200.0, 1.0, 245, 0.04}, {250.0, 5.0, 200, 0.01},
        {180.0, 0.5, 250, 0.0},  {140.0, 2.0, 255, 0.04}, {150.0, -0.5, 245, 0.04},
        {255.0, 3.0, 0, 0.5},    {255.0, 0.8, 100, 0.2},
    };
    const double levels[] = {40, 90, 120};
    std::uint32_t seed = 70;
    for (const auto& s : settings) {
        for (const double level : levels) {
            const reference::Plane in = pictures::photo(64, 48, seed++, level, 1.0);
            const double mean = meanOf(in);
            reference::Plane actual = in, expected = in;
            zelcolor::LiftTowardBase(actual.data(), actual.size(), mean, s);
            reference::liftTowardBase(expected.data(), expected.size(), mean, s.yBase, s.yMaxGain,
                                      s.yUp, s.yPercent);
            EXPECT_EQ(actual, expected) << s.yBase << " " << s.yMaxGain << " " << level;
        }
    }
}

TEST(LiftTowardBase, NegativeYPercentEndsAndCountsAsZero) {
    const reference::Plane in = pictures::photo(64, 48, 90, 100, 1.0);
    const double mean = meanOf(in);
    reference::Plane negative = in, zero = in;
    zelcolor::LiftTowardBase(negative.data(), negative.size(), mean, {200.0, 1.0, 245, -0.5});
    zelcolor::LiftTowardBase(zero.data(), zero.size(), mean, {200.0, 1.0, 245, 0.0});
    EXPECT_EQ(negative, zero);
    // No sample is left above yUp.
    for (unsigned char s : negative) {
        ASSERT_LE(s, 245);
    }
    reference::Plane nan = in;
    zelcolor::LiftTowardBase(nan.data(), nan.size(), mean,
                             {200.0, 1.0, 245, std::numeric_limits<double>::quiet_NaN()});
    EXPECT_EQ(nan, zero);
}

TEST(LiftTowardBase, CountThatNeverQualifiesEndsWhereEverySampleIsZero) {
    // With a negative yUp every sample, even 0, counts as clipped: the search goes down to a
    // lift of -1 and stops there.
    reference::Plane y = pictures::photo(16, 8, 91, 100, 1.0);
    zelcolor::LiftTowardBase(y.data(), y.size(), meanOf(y), {200.0, 1.0, -1, 0.04});
    EXPECT_EQ(y, reference::Plane(y.size(), 0));
}

TEST(LiftTowardBase, HugeGainFromADamagedFileEnds) {
    const reference::Plane in = pictures::photo(4, 2, 92, 100, 1.0);
    const double mean = meanOf(in);
    // Gains of 1 or more all saturate; the search follows them down exactly.
    reference::Plane large = in, expected = in;
    zelcolor::LiftTowardBase(large.data(), large.size(), mean, {1e6, 9999.0, 245, 0.04});
    reference::liftTowardBase(expected.data(), expected.size(), mean, 1e6, 9999.0, 245, 0.04);
    EXPECT_EQ(large, expected);
    // Beyond a lift of 10000 it is followed down from 10000.
    reference::Plane huge = in, infinite = in;
    zelcolor::LiftTowardBase(huge.data(), huge.size(), mean, {1e300, 1e300, 245, 0.04});
    zelcolor::LiftTowardBase(infinite.data(), infinite.size(), mean,
                             {std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::infinity(), 245, 0.04});
    reference::Plane capped = in;
    reference::liftTowardBase(capped.data(), capped.size(), mean, 1e300, 10000.0, 245, 0.04);
    EXPECT_EQ(huge, capped);
    EXPECT_EQ(infinite, capped);
}

} // namespace
