/*
 * Checks the small helpers that turn computed values into bytes, size a plane and split or merge
 * interleaved pixels. Values are cut, not rounded, and limited to 0..255.
 */
#include "zelcolor_internal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using zelcolor::storeByte;

struct ByteRuleCase {
    double value;
    int expected;
};

TEST(ByteRule, ClampsAndTruncatesTowardZero) {
    const ByteRuleCase cases[] = {
        {-1000.0, 0}, {-0.5, 0},     {-0.0, 0},    {0.0, 0},     {0.99, 0},
        {1.0, 1},     {127.5, 127},  {254.9, 254}, {255.0, 255}, {255.0001, 255},
        {256.0, 255}, {1.0e30, 255}, {-1.0e30, 0},
    };
    for (const ByteRuleCase& c : cases) {
        EXPECT_EQ(storeByte(c.value), c.expected) << "double " << c.value;
        // The float overload must agree, so the cases avoid values that change their result when
        // narrowed.
        EXPECT_EQ(storeByte(static_cast<float>(c.value)), c.expected) << "float " << c.value;
    }
}

// NaN fails every ordered comparison, so a clamp needs a defined result for it; infinity is simply
// too large.
TEST(ByteRule, NotANumberGivesZero) {
    EXPECT_EQ(storeByte(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(storeByte(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(storeByte(std::numeric_limits<double>::infinity()), 255);
}

TEST(ByteRule, IntegerOverloadClamps) {
    EXPECT_EQ(storeByte(-2), 0);
    EXPECT_EQ(storeByte(0), 0);
    EXPECT_EQ(storeByte(180), 180);
    EXPECT_EQ(storeByte(255), 255);
    EXPECT_EQ(storeByte(256), 255);
}

TEST(PlaneSize, NonPositiveSizesMeanNothingToDo) {
    EXPECT_EQ(zelcolor::planeSize(0, 10), 0u);
    EXPECT_EQ(zelcolor::planeSize(10, -1), 0u);
    EXPECT_EQ(zelcolor::planeSize(3, 4), 12u);
    // The product is 4294967296, too large for 32 bits, so it must be formed in std::size_t.
    EXPECT_EQ(zelcolor::planeSize(65536, 65536), std::size_t{1} << 32);
}

TEST(Interleave, SplitThenMergeRestoresThePixels) {
    // Six different values make a swapped plane or pixel visible.
    const unsigned char pixels[] = {1, 2, 3, 4, 5, 6};
    unsigned char a[2], b[2], c[2];
    zelcolor::splitPlanes(pixels, 2, a, b, c);
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[1], 4);
    EXPECT_EQ(b[0], 2);
    EXPECT_EQ(b[1], 5);
    EXPECT_EQ(c[0], 3);
    EXPECT_EQ(c[1], 6);
    unsigned char back[6] = {};
    zelcolor::mergePlanes(a, b, c, 2, back);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(back[i], pixels[i]);
    }
}

} // namespace
