/*
 * Checks GammaPlane, which rewrites a plane in place, by feeding it a plane where each sample
 * equals its index, so the result reads as the whole gamma curve. brightnessExponent is checked
 * separately as the source of an exponent.
 */
#include "color_reference.h"
#include "color_steps.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Every byte value once.
reference::Plane allBytes() {
    reference::Plane plane(256);
    for (int s = 0; s < 256; ++s) {
        plane[static_cast<std::size_t>(s)] = static_cast<unsigned char>(s);
    }
    return plane;
}

TEST(GammaPlane, CurveMatchesTheFormulaForEveryByteAndExponent) {
    // Byte 0 is the delicate input here: pow gives 1 for exponent 0 and infinity for -0.5.
    const double exponents[] = {
        0.0, 0.01,  0.125, 0.2222222222222222, 0.49, 0.5, 0.505, 0.9, 1.1, 1.5, 2.2,
        8.0, 100.0, -0.5,  1.0 / 4.5};
    for (const double x : exponents) {
        reference::Plane expected = allBytes();
        reference::gamma(expected.data(), expected.size(), x);
        reference::Plane actual = allBytes();
        zelcolor::GammaPlane(actual.data(), actual.size(), x);
        EXPECT_EQ(actual, expected) << "exponent " << x;
    }
}

TEST(GammaPlane, ExponentOfExactlyOneChangesNothing) {
    reference::Plane plane = allBytes();
    zelcolor::GammaPlane(plane.data(), plane.size(), 1.0);
    EXPECT_EQ(plane, allBytes());
}

TEST(GammaPlane, BrightensWithExponentBelowOneAndKeepsTheEnds) {
    reference::Plane plane = allBytes();
    zelcolor::GammaPlane(plane.data(), plane.size(), 0.5);
    EXPECT_EQ(plane[0], 0);
    EXPECT_EQ(plane[255], 255);
    // 255 x sqrt(64 / 255) = 127.75
    EXPECT_EQ(plane[64], 127);
    // Stops short of the top, where the gain is under one level: 253 gives about 253.998, stored
    // as 253 again.
    for (int s = 1; s < 250; ++s) {
        EXPECT_GT(plane[static_cast<std::size_t>(s)], s) << s;
    }
}

TEST(GammaPlane, BrightnessExponentTakesTheMeanToTheTarget) {
    const double x = zelcolor::brightnessExponent(130.0, 65.0);
    EXPECT_NEAR(x, std::log(130.0 / 255) / std::log(65.0 / 255), 1e-15);
    EXPECT_NEAR(x, 0.49, 0.01);
    // Applies the exponent to the mean level itself; the average of a whole plane need not land on
    // 130, because the curve is not linear.
    EXPECT_NEAR(255.0 * std::pow(65.0 / 255, x), 130.0, 1e-9);
}

} // namespace
