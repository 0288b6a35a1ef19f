// The parameters a photo or thumbnail uses by its mode.
#include "photo_parameters.h"

#include <gtest/gtest.h>

namespace {

// Checks how a mode number picks its values out of a ColorParameter: the white balance pair, the
// brightness target and the index gamma target. Tests that need values they can tell apart change
// a local copy of kDefaultColorParameter and then ask for one mode after another. The white
// balance lookup follows the mode in two ranges, while the two bulb targets answer to mode 4
// alone.
TEST(PhotoParameters, WhiteBalanceByModeWithTheDefaults) {
    struct Case {
        int mode;
        float blue;
        float red;
    };
    const Case cases[] = {{1, 0.91f, 1.03f}, {17, 0.91f, 1.03f}, {0, 1.0f, 1.0f},  {2, 1.0f, 1.0f},
                          {3, 1.0f, 1.0f},   {4, 1.0f, 1.0f},    {20, 1.0f, 1.0f}, {7, 1.0f, 1.0f}};
    for (const Case& c : cases) {
        const WhiteBalancePair pair = whiteBalanceForMode(kDefaultColorParameter, c.mode);
        EXPECT_EQ(pair.blue, c.blue) << c.mode;
        EXPECT_EQ(pair.red, c.red) << c.mode;
    }
}

TEST(PhotoParameters, EachModeSelectsItsOwnEntry) {
    struct Case {
        int mode;
        WhiteBalanceEntry entry;
    };
    // Modes 16 to 20 repeat the entries of 0 to 4, so 18 and 2 both give WbH. A number outside
    // both ranges, such as 5, 21 or -1, falls back to WbN.
    const Case cases[] = {{0, WbN},  {1, WbF},  {2, WbH},  {3, WbL},   {4, WbB},
                          {16, WbN}, {17, WbF}, {18, WbH}, {19, WbL},  {20, WbB},
                          {5, WbN},  {15, WbN}, {21, WbN}, {255, WbN}, {-1, WbN}};
    ColorParameter params = kDefaultColorParameter;
    for (int e = 0; e < 5; ++e) {
        // Entry 3 becomes blue 3.25 and red 3.5, so a wrong entry or swapped channels shows up.
        // These fractions are exact in a float, which lets the checks below compare with
        // EXPECT_EQ.
        params.whiteBalance[e] = {static_cast<float>(e) + 0.25f, static_cast<float>(e) + 0.5f};
    }
    for (const Case& c : cases) {
        EXPECT_EQ(whiteBalanceEntryForMode(c.mode), c.entry) << c.mode;
        EXPECT_EQ(whiteBalanceForMode(params, c.mode).blue, static_cast<float>(c.entry) + 0.25f)
            << c.mode;
        EXPECT_EQ(whiteBalanceForMode(params, c.mode).red, static_cast<float>(c.entry) + 0.5f)
            << c.mode;
    }
}

TEST(PhotoParameters, BrightnessTargetIsBulbOnlyForModeFour) {
    ColorParameter params = kDefaultColorParameter;
    params.bulbAveBright = 90.0;
    params.aveBright = 120.0;
    EXPECT_EQ(brightnessTargetForMode(params, 4), 90.0);
    // Mode 20 takes the bulb white balance but the ordinary brightness target, so the two lookups
    // cannot share one test for bulb.
    for (int mode : {0, 1, 2, 3, 16, 19, 20, 7, 255}) {
        EXPECT_EQ(brightnessTargetForMode(params, mode), 120.0) << mode;
    }
    EXPECT_EQ(brightnessTargetForMode(kDefaultColorParameter, 4), 0.0);
    EXPECT_EQ(brightnessTargetForMode(kDefaultColorParameter, 20), 130.0);
}

TEST(PhotoParameters, IndexGammaTargetIsBulbOnlyForModeByteFour) {
    ColorParameter params = kDefaultColorParameter;
    params.bulbIdxGamma = 70.0;
    params.indexGamma = 110.0;
    EXPECT_EQ(indexGammaTarget(params, 4), 70.0);
    for (int mode : {0, 3, 5, 16, 20, 255}) {
        EXPECT_EQ(indexGammaTarget(params, mode), 110.0) << mode;
    }
}

} // namespace
