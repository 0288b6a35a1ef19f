/*
 * Checks the in-place gain applied to a plane of samples against a plain form that multiplies in
 * single precision, limits to 0..255 and drops the fraction. Ordinary, tiny, huge, negative and
 * infinite gains are run over every byte value, and separate tests cover the neutral gain,
 * rounding and empty sizes.
 */
#include "zelcolor.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// The plain form: the product in single precision, then the byte rule.
unsigned char plainGain(int sample, float gain) {
    const float v = static_cast<float>(sample) * gain;
    if (v > 255.0f) {
        return 255;
    }
    // Written as a negated comparison so that NaN lands here too: sample 0 with an infinite gain
    // is NaN, and casting that to a byte would be undefined.
    if (!(v >= 0.0f)) {
        return 0;
    }
    return static_cast<unsigned char>(v);
}

TEST(ProcessWhiteBalance, MatchesThePlainFormOverEveryByteValue) {
    const float gains[] = {0.0f,    0.5f,  1.0f,  1.0001f,
                           0.9999f, 1.3f,  1.37f, 2.0f,
                           255.0f,  -1.0f, 0.01f, 1.15f,
                           3.7f,    1e-7f, 1e30f, std::numeric_limits<float>::infinity()};
    std::vector<unsigned char> plane(256);
    for (float gain : gains) {
        // The plane is refilled for each gain because the previous call overwrote it.
        for (int s = 0; s < 256; ++s) {
            plane[s] = static_cast<unsigned char>(s);
        }
        ProcessWhiteBalance(plane.data(), 16, 16, gain);
        for (int s = 0; s < 256; ++s) {
            EXPECT_EQ(plane[s], plainGain(s, gain)) << "sample " << s << ", gain " << gain;
        }
    }
}

TEST(ProcessWhiteBalance, GainOfOneReproducesEverySample) {
    std::vector<unsigned char> plane(256);
    for (int s = 0; s < 256; ++s) {
        plane[s] = static_cast<unsigned char>(s);
    }
    ProcessWhiteBalance(plane.data(), 256, 1, 1.0f);
    for (int s = 0; s < 256; ++s) {
        EXPECT_EQ(plane[s], s);
    }
}

TEST(ProcessWhiteBalance, ProductIsSinglePrecision) {
    // 10 x 1.3f is 12.9999995 in double precision but rounds to 13 in single precision.
    unsigned char plane[2] = {10, 100};
    ProcessWhiteBalance(plane, 2, 1, 1.3f);
    EXPECT_EQ(plane[0], 13);
    // 100 x 1.3f is about 129.999995, which single precision rounds to 130; in double precision it
    // would be cut to 129.
    EXPECT_EQ(plane[1], 130);
}

TEST(ProcessWhiteBalance, EmptySizesLeaveThePlaneUntouched) {
    unsigned char plane[2] = {10, 100};
    ProcessWhiteBalance(plane, 0, 2, 2.0f);
    ProcessWhiteBalance(plane, 2, -3, 2.0f);
    EXPECT_EQ(plane[0], 10);
    EXPECT_EQ(plane[1], 100);
}

} // namespace
