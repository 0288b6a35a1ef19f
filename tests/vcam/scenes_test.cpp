// The built-in scenes and the mode bytes of the built-in photos.
#include "photos.h"

#include <gtest/gtest.h>

#include <set>

namespace vcam {
namespace {

// Pins down the built-in pictures and how modes are dealt out to them. generateScene must return
// the same 640 x 480 RGB bytes each time for one number and different bytes for different numbers.
// The later tests check the mode and label that builtinPhotos gives each photo, and the limit on
// their count.
TEST(Scenes, AreTheSameOnEveryRunAndAllDifferent) {
    std::vector<Bytes> seen;
    std::set<std::string> names;
    for (int n = 0; n < kMaxPhotos; ++n) {
        const RgbImage scene = generateScene(n);
        ASSERT_EQ(scene.width, 640);
        ASSERT_EQ(scene.height, 480);
        ASSERT_EQ(scene.rgb.size(), 640u * 480 * 3);
        // A second call in the same run catches state carried over from one call to the next.
        EXPECT_EQ(generateScene(n).rgb, scene.rgb) << n;
        for (std::size_t earlier = 0; earlier < seen.size(); ++earlier) {
            EXPECT_NE(seen[earlier], scene.rgb) << n << " and " << earlier;
        }
        seen.push_back(scene.rgb);
        EXPECT_TRUE(names.insert(sceneName(n)).second) << sceneName(n);
    }
}

TEST(Scenes, GradientRunsAcrossTheWholeByteRange) {
    const RgbImage scene = generateScene(1);
    EXPECT_EQ(sceneName(1), "gradient");
    // Rows run one after another with three bytes a pixel, red first: (639, 100) is at (100 * 640
    // + 639) * 3 = 193917.
    const auto red = [&](int x, int y) { return scene.rgb[(std::size_t(y) * 640 + x) * 3]; };
    EXPECT_EQ(red(0, 100), 0);
    EXPECT_EQ(red(639, 100), 255);
    for (int x = 1; x < 640; ++x) {
        // Only 256 values spread over 640 columns, so neighbours may be equal but must not fall.
        ASSERT_GE(red(x, 7), red(x - 1, 7));
    }
}

TEST(Scenes, DefaultPhotosMixModesAndCodings) {
    const std::vector<Photo> photos = builtinPhotos(kDefaultPhotoCount, {});
    ASSERT_EQ(photos.size(), 6u);
    std::vector<int> modes;
    for (const Photo& photo : photos) {
        modes.push_back(photo.mode);
    }
    // Normal, bulb (4), flash bulb (20), one without a letter (7), and packed modes.
    EXPECT_EQ(modes, (std::vector<int>{0, 20, 4, 7, 16, 1}));
}

TEST(Scenes, ModesComeFromTheListRepeatedOrTheDefaultMix) {
    struct Case {
        std::vector<int> modes;
        int index;
        int mode;
    };
    // A given list repeats by index: with {5, 17}, index 4 is 4 % 2 = 0 and gives 5. An empty list
    // selects the default mix.
    const Case cases[] = {{{}, 0, 0},      {{}, 3, 7},       {{}, 11, 21},    {{}, 12, 0},
                          {{5, 17}, 0, 5}, {{5, 17}, 1, 17}, {{5, 17}, 4, 5}, {{255}, 31, 255}};
    for (const Case& c : cases) {
        EXPECT_EQ(modeForPhoto(c.modes, c.index), c.mode) << c.index;
    }
}

TEST(Scenes, CountIsKeptWithinTheCamerasCapacity) {
    EXPECT_TRUE(builtinPhotos(0, {}).empty());
    EXPECT_EQ(builtinPhotos(40, {}).size(), 32u);
    const std::vector<Photo> photos = builtinPhotos(3, {4, 20});
    ASSERT_EQ(photos.size(), 3u);
    // The third photo wraps round to the first of the two modes.
    EXPECT_EQ(photos[2].mode, 4);
    EXPECT_EQ(photos[1].label, "gradient");
}

} // namespace
} // namespace vcam
