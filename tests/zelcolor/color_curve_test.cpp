/*
 * Holds the byte-level helpers to exact agreement with their plainest equivalents: one table
 * lookup per sample, a simple counting loop, storeByte and the conditional operator. The length
 * tests run noise planes through applyCurve and histogram at sizes on both sides of block
 * boundaries, so leftover samples are covered too. The two byte-rule tests share one list of probe
 * values and both use storeByte as the yardstick.
 */
#include "color_steps.h"
#include "color_test_pictures.h"
#include "zelcolor_internal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

// A curve that moves every byte somewhere else.
zelcolor::ByteCurve scrambled() {
    // 167 is odd, so s * 167 + 13 modulo 256 produces each byte value once, and since s * 166 + 13
    // is odd no byte maps to itself. For example 0 goes to 13, 1 to 180 and 2 to 91. A sample that
    // was skipped or mapped twice would therefore show.
    zelcolor::ByteCurve curve;
    for (int s = 0; s < 256; ++s) {
        curve[static_cast<std::size_t>(s)] = static_cast<unsigned char>((s * 167 + 13) & 0xFF);
    }
    return curve;
}

TEST(ApplyCurve, MapsEverySampleAtEveryLengthAndInPlace) {
    const zelcolor::ByteCurve curve = scrambled();
    // Every short length, and lengths around the 8-sample words and the 64-sample vectors.
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n < 40; ++n) {
        lengths.push_back(n);
    }
    for (std::size_t n : {63u, 64u, 65u, 127u, 128u, 129u, 200u, 4099u}) {
        lengths.push_back(n);
    }
    for (const std::size_t n : lengths) {
        // Three extra samples follow the n to be mapped. They must come back untouched, 0xEE in
        // the separate output and the input's own values in place, which catches a write past n.
        const pictures::Plane in = pictures::noise(n + 3, static_cast<std::uint32_t>(n));
        pictures::Plane out(n + 3, 0xEE);
        zelcolor::applyCurve(in.data(), out.data(), n, curve);
        pictures::Plane inPlace = in;
        zelcolor::applyCurve(inPlace.data(), inPlace.data(), n, curve);
        for (std::size_t i = 0; i < n + 3; ++i) {
            const unsigned char expected = i < n ? curve[in[i]] : 0xEE;
            ASSERT_EQ(out[i], expected) << n << " " << i;
            ASSERT_EQ(inPlace[i], i < n ? curve[in[i]] : in[i]) << n << " " << i;
        }
    }
    EXPECT_EQ(zelcolor::identityCurve()[200], 200);
}

TEST(Histogram, CountsEverySampleAtEveryLength) {
    for (std::size_t n : {0u, 1u, 3u, 4u, 5u, 4099u}) {
        const pictures::Plane plane = pictures::noise(n, 77, 10, 20);
        // Left uninitialised on purpose of the check: histogram has to clear the bins itself, and
        // at length 0 must still leave all 256 at zero.
        std::size_t bins[256];
        zelcolor::histogram(plane.data(), n, bins);
        std::size_t expected[256] = {};
        for (unsigned char s : plane) {
            ++expected[s];
        }
        for (int level = 0; level < 256; ++level) {
            ASSERT_EQ(bins[level], expected[level]) << n << " " << level;
        }
    }
}

// Doubles and floats around every edge of the byte rule, and many ordinary ones.
std::vector<double> byteRuleProbes() {
    std::vector<double> values = {-1e300,
                                  -256.0,
                                  -1.0,
                                  -0.9999,
                                  -1e-300,
                                  -0.0,
                                  0.0,
                                  1e-300,
                                  0.5,
                                  0.9999999999999999,
                                  1.0,
                                  127.5,
                                  254.99999999999997,
                                  255.0,
                                  255.00000000000003,
                                  255.5,
                                  256.0,
                                  1e300,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    std::mt19937 random(5);
    std::uniform_real_distribution<double> wide(-600.0, 600.0);
    for (int i = 0; i < 100000; ++i) {
        values.push_back(wide(random));
    }
    // Truncation changes its result exactly at integers, so the closest double on each side is
    // probed as well: just below 3 belongs to byte 2, while 3 and just above it belong to byte 3.
    for (int k = -300; k <= 600; ++k) { // integers and their neighbours
        values.push_back(k);
        values.push_back(std::nextafter(static_cast<double>(k), -1e9));
        values.push_back(std::nextafter(static_cast<double>(k), 1e9));
    }
    return values;
}

TEST(ByteRuleForms, ClampFirstFormStoresWhatStoreByteStores) {
    for (const double v : byteRuleProbes()) {
        ASSERT_EQ(zelcolor::toByte(v), zelcolor::storeByte(v)) << v;
        // Narrowing can cross an edge: 254.99999999999997 becomes 255.0f. The expected byte is
        // therefore taken from the float, not from the double.
        const float f = static_cast<float>(v);
        ASSERT_EQ(zelcolor::toByte(f), zelcolor::storeByte(f)) << f;
    }
}

TEST(ByteRuleForms, TruncateFirstFormAgreesForBoundedValues) {
    for (const double v : byteRuleProbes()) {
        // A value truncated to an int before clamping has to fit in one, so NaN, the infinities
        // and the 1e300 probes are left out.
        if (std::isfinite(v) && std::fabs(v) < 1e9) {
            ASSERT_EQ(zelcolor::toByteBounded(v), zelcolor::storeByte(v)) << v;
        }
    }
}

TEST(Pick, IsTheConditionalExpressionForEveryValue) {
    const float values[] = {0.0f,
                            -0.0f,
                            1.5f,
                            -3.25f,
                            std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::denorm_min()};
    for (const float a : values) {
        for (const float b : values) {
            for (const bool c : {false, true}) {
                const float expected = c ? a : b;
                // Bit patterns are compared because == would reject a NaN that matches and accept
                // 0.0 in place of -0.0.
                ASSERT_EQ(std::bit_cast<std::uint32_t>(zelcolor::pick(c, a, b)),
                          std::bit_cast<std::uint32_t>(expected));
            }
        }
    }
}

} // namespace
