#include "zelcolor.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Plane = std::vector<unsigned char>;

struct FixGCase {
    const char* name;
    int width;
    int height;
    Plane half;
    int correction;
    Plane expected;
};

TEST(FixG, AddsTheRoundedMeanDifferenceToTheSmallerRows) {
    const FixGCase cases[] = {
        // d = 6 over 2 samples per kind: 3.
        {"odd rows smaller", 2, 2, {10, 10, 7, 7}, 3, {10, 10, 10, 10}},
        // d = 8: 4, added to the even rows.
        {"even rows smaller", 2, 2, {5, 5, 9, 9}, 4, {9, 9, 9, 9}},
        // d = 5 over 2: 2.5 rounds up to 3.
        {"half rounds up", 2, 2, {10, 11, 7, 9}, 3, {10, 11, 10, 12}},
        // d = 7 over 5: 1.4 rounds down to 1.
        {"below half rounds down",
         5,
         2,
         {10, 10, 10, 10, 10, 9, 8, 8, 9, 9},
         1,
         {10, 10, 10, 10, 10, 10, 9, 9, 10, 10}},
        // Equal sums: a correction of 0 goes to the even rows, changing nothing.
        {"equal sums", 2, 2, {1, 9, 5, 5}, 0, {1, 9, 5, 5}},
        // d = 256 over 2: 128, saturating at 255.
        {"saturates at 255", 2, 2, {254, 0, 255, 255}, 128, {255, 128, 255, 255}},
        // Rows 0 and 2 against rows 1 and 3: d = 8 over 4 samples: 2.
        {"several row pairs", 2, 4, {20, 20, 18, 18, 20, 20, 18, 18}, 2, Plane(8, 20)},
    };
    for (const FixGCase& c : cases) {
        SCOPED_TRACE(c.name);
        Plane half = c.half;
        EXPECT_EQ(FixG(half.data(), c.width, c.height), c.correction);
        EXPECT_EQ(half, c.expected);
    }
}

TEST(FixG, NothingToDoWithoutTwoKindsOfRow) {
    Plane half = {3, 4, 5, 6};
    EXPECT_EQ(FixG(half.data(), 0, 2), 0);
    EXPECT_EQ(FixG(half.data(), 2, 0), 0);
    EXPECT_EQ(FixG(half.data(), 4, 1), 0);
    EXPECT_EQ(half, (Plane{3, 4, 5, 6}));
}

} // namespace
