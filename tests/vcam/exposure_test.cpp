// The camera's exposure (vcam/exposure.cpp): raw samples that the program's gains and white
// balance turn back into the scene's greys.
#include "photo_develop.h"
#include "photos.h"

#include <gtest/gtest.h>

namespace {

using vcam::Bytes;

// The level the program's development gives a raw sample before the colour pipeline: times the
// gain, then times the white-balance factor, each stored truncated.
int developed(int raw, double gain, float balance) {
    const auto store = [](float v) {
        return v > 255.0f ? 255 : (v < 0.0f ? 0 : static_cast<int>(v));
    };
    return store(static_cast<float>(store(static_cast<float>(raw) * static_cast<float>(gain))) *
                 balance);
}

TEST(Exposure, AGreyDevelopsToEqualChannelsInEveryLightMode) {
    const vcam::Gains gains = vcam::kDefaultGains;
    for (int mode : {0, 1, 2, 3, 4, 16, 17, 18, 19, 20}) {
        const WhiteBalancePair balance = whiteBalanceForMode(kDefaultColorParameter, mode);
        // Up to 230: near white the program's gain already clips blue at 255 before the F
        // mode's balance of 0.91 lowers it, which no raw sample can undo.
        for (int level : {0, 30, 128, 200, 230}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " level " << level);
            vcam::Photo photo;
            photo.mode = static_cast<std::uint8_t>(mode);
            photo.green.assign(4, static_cast<std::uint8_t>(level));
            photo.red = photo.green;
            photo.blue = photo.green;
            photo.thumbnail.assign(4, static_cast<std::uint8_t>(level));
            vcam::exposeForDevelopment(photo, gains);

            const int green = developed(photo.green[0], gains.green / 100.0, 1.0f);
            const int red = developed(photo.red[0], gains.red / 100.0, balance.red);
            const int blue = developed(photo.blue[0], gains.blue / 100.0, balance.blue);
            // Red and blue aimed 2 levels above green, against the pipeline's chroma truncation;
            // the 6-bit coding carries only every fourth level.
            const int slack = develop::isPackedMode(mode) ? 3 : 1;
            if (level > 0) {
                EXPECT_NEAR(red, green + 2, slack);
                EXPECT_NEAR(blue, green + 2, slack);
            }
            // Green develops to the level times the smallest product (0.95), never above it.
            EXPECT_NEAR(green, level * 0.95, slack);
            EXPECT_LE(green, level);
            if (develop::isPackedMode(mode)) {
                EXPECT_EQ(photo.red[0] % 4, 0);
                EXPECT_EQ(photo.green[0] % 4, 0);
            }
            EXPECT_EQ(photo.thumbnail, Bytes(4, static_cast<std::uint8_t>(level)));
        }
    }
}

TEST(Exposure, ZeroGainsChangeNothing) {
    vcam::Photo photo;
    photo.green.assign(2, 100);
    photo.red.assign(2, 100);
    photo.blue.assign(2, 100);
    vcam::exposeForDevelopment(photo, {0, 0, 0});
    EXPECT_EQ(photo.green, Bytes(2, 100));
    EXPECT_EQ(photo.red, Bytes(2, 100));
}

} // namespace
