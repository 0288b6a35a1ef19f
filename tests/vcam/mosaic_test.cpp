// How the sensor samples a picture: the colour pattern, the sample sets and the half-turned view,
// and the grey index picture.
#include "photos.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vcam {
namespace {

// A picture whose every sample tells where it came from: red carries the column's low bits,
// green the row's, blue a mix, so a sample taken from the wrong place shows.
RgbImage coordinatePicture() {
    RgbImage picture{kSensorWidth, kSensorHeight, {}};
    picture.rgb.resize(std::size_t(kSensorWidth) * kSensorHeight * 3);
    for (int y = 0; y < kSensorHeight; ++y) {
        for (int x = 0; x < kSensorWidth; ++x) {
            std::uint8_t* p = &picture.rgb[(std::size_t(y) * kSensorWidth + x) * 3];
            p[0] = static_cast<std::uint8_t>(x * 7 + y);
            p[1] = static_cast<std::uint8_t>(x + y * 13);
            p[2] = static_cast<std::uint8_t>(x * 3 + y * 5 + 1);
        }
    }
    return picture;
}

std::uint8_t at(const RgbImage& picture, int x, int y, int channel) {
    return picture.rgb[(std::size_t(y) * kSensorWidth + x) * 3 + channel];
}

TEST(Mosaic, SampleSetsSitOnTheSensorPatternOfTheHalfTurnedPicture) {
    const RgbImage picture = coordinatePicture();
    const Photo photo = photoFromPicture(picture, 7, "coordinates");
    ASSERT_EQ(photo.green.size(), 320u * 480);
    ASSERT_EQ(photo.red.size(), 320u * 240);
    ASSERT_EQ(photo.blue.size(), 320u * 240);
    // Sensor row r, column c sees picture row 479 - r, column 639 - c.
    const auto mirrored = [](int c) { return kSensorWidth - 1 - c; };
    const auto flipped = [](int r) { return kSensorHeight - 1 - r; };
    for (int r = 0; r < 480; ++r) {
        for (int j = 0; j < 320; ++j) {
            const int c = r % 2 == 0 ? 2 * j : 2 * j + 1; // G B G B ... / R G R G ...
            ASSERT_EQ(photo.green[std::size_t(r) * 320 + j],
                      at(picture, mirrored(c), flipped(r), 1))
                << r << "," << j;
        }
    }
    for (int k = 0; k < 240; ++k) {
        for (int j = 0; j < 320; ++j) {
            ASSERT_EQ(photo.red[std::size_t(k) * 320 + j],
                      at(picture, mirrored(2 * j), flipped(2 * k + 1), 0));
            ASSERT_EQ(photo.blue[std::size_t(k) * 320 + j],
                      at(picture, mirrored(2 * j + 1), flipped(2 * k), 2));
        }
    }
    EXPECT_EQ(photo.mode, 7);
}

TEST(Mosaic, CornerSitesOfTheSensorPattern) {
    // The four sites of the top-left 2 x 2 block of the sensor: G at (0,0), B at (0,1), R at
    // (1,0), G at (1,1); they see picture columns 639 and 638 of rows 479 and 478.
    const RgbImage picture = coordinatePicture();
    const Photo photo = photoFromPicture(picture, 0, "");
    EXPECT_EQ(photo.green[0], at(picture, 639, 479, 1));
    EXPECT_EQ(photo.blue[0], at(picture, 638, 479, 2));
    EXPECT_EQ(photo.red[0], at(picture, 639, 478, 0));
    EXPECT_EQ(photo.green[320], at(picture, 638, 478, 1));
}

TEST(Mosaic, ThumbnailIsTheMirroredLuminanceOfTenByTenBlocks) {
    struct Case {
        int r, g, b;
        int grey; // 0.299 R + 0.587 G + 0.114 B, rounded
    };
    const Case cases[] = {{255, 255, 255, 255},
                          {255, 0, 0, 76},
                          {0, 255, 0, 150},
                          {0, 0, 255, 29},
                          {100, 150, 200, 141}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grey);
        // The colour fills the left half of the picture; the right half is black.
        RgbImage picture{kSensorWidth, kSensorHeight,
                         Bytes(std::size_t(kSensorWidth) * kSensorHeight * 3, 0)};
        for (int y = 0; y < kSensorHeight; ++y) {
            for (int x = 0; x < kSensorWidth / 2; ++x) {
                std::uint8_t* p = &picture.rgb[(std::size_t(y) * kSensorWidth + x) * 3];
                p[0] = std::uint8_t(c.r), p[1] = std::uint8_t(c.g), p[2] = std::uint8_t(c.b);
            }
        }
        const Photo photo = photoFromPicture(picture, 0, "");
        ASSERT_EQ(photo.thumbnail.size(), 64u * 48);
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 64; ++x) {
                ASSERT_EQ(photo.thumbnail[std::size_t(y) * 64 + x], x < 32 ? 0 : c.grey)
                    << x << "," << y;
            }
        }
    }
}

TEST(Mosaic, ThumbnailRowsRunFromThePictureBottomUp) {
    // White fills the top half of the picture: the sensor reads it out last.
    RgbImage picture{kSensorWidth, kSensorHeight,
                     Bytes(std::size_t(kSensorWidth) * kSensorHeight * 3, 0)};
    std::fill(picture.rgb.begin(), picture.rgb.begin() + picture.rgb.size() / 2, 255);
    const Photo photo = photoFromPicture(picture, 0, "");
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            ASSERT_EQ(photo.thumbnail[std::size_t(y) * 64 + x], y < 24 ? 0 : 255) << x << "," << y;
        }
    }
}

TEST(Mosaic, ThumbnailAveragesEachBlock) {
    // Alternate columns of 0 and 200 average to 100 in every block.
    RgbImage picture{kSensorWidth, kSensorHeight, {}};
    picture.rgb.resize(std::size_t(kSensorWidth) * kSensorHeight * 3);
    for (std::size_t i = 0; i < picture.rgb.size(); ++i) {
        picture.rgb[i] = (i / 3) % 2 ? 200 : 0;
    }
    const Photo photo = photoFromPicture(picture, 0, "");
    for (const std::uint8_t v : photo.thumbnail) {
        ASSERT_EQ(v, 100);
    }
}

} // namespace
} // namespace vcam
