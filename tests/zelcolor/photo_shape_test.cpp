// The orientation rule: which quarter-turn counts put a picture on its side, and the size a
// photo develops to.
#include "photo_shape.h"

#include <gtest/gtest.h>

namespace {

struct TurnCase {
    int quarterTurns;
    bool sideways;
};

class QuarterTurns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(QuarterTurns, OddCountsModuloFourPutThePictureOnItsSide) {
    const TurnCase c = GetParam();
    EXPECT_EQ(develop::sideways(c.quarterTurns), c.sideways);
    const develop::Orientation orientation{false, false, c.quarterTurns};
    EXPECT_EQ(orientation.sideways(), c.sideways);

    const develop::PhotoShape shape{640, 480, 0, orientation};
    const develop::PictureSize expected =
        c.sideways ? develop::PictureSize{480, 640} : develop::PictureSize{640, 480};
    EXPECT_EQ(shape.orientedSize(), expected);
    EXPECT_EQ(develop::orientedSize(640, 480, c.quarterTurns), expected);
}

// Counts outside 0..3 are taken modulo 4, negative ones as well (-1 is 3).
INSTANTIATE_TEST_SUITE_P(Counts, QuarterTurns,
                         ::testing::Values(TurnCase{0, false}, TurnCase{1, true},
                                           TurnCase{2, false}, TurnCase{3, true},
                                           TurnCase{4, false}, TurnCase{5, true},
                                           TurnCase{-1, true}, TurnCase{-2, false}));

TEST(PhotoShape, MirrorAndFlipLeaveTheSizeAsItIs) {
    const develop::PhotoShape shape{800, 600, 16, {true, true, 2}};
    EXPECT_EQ(shape.orientedSize(), (develop::PictureSize{800, 600}));
}

} // namespace
