// Resize: exact sizes, flat pictures stay flat, area averaging when shrinking and bicubic
// interpolation when enlarging, each direction on its own.
#include "imaging.h"

#include "imaging_test_support.h"

#include <gtest/gtest.h>
#include <vector>

using namespace imaging;
using namespace imaging_test;

namespace {

ImagingBitmap flat(int width, int height, Bgr colour, RowOrder order = RowOrder::BottomRowFirst) {
    return makeBitmap(width, height, order, [=](int, int) { return colour; });
}

struct SizeCase {
    int fromWidth;
    int fromHeight;
    int toWidth;
    int toHeight;
};

TEST(Resize, GivesExactlyTheSizeAskedForAndKeepsAFlatPictureFlat) {
    const SizeCase cases[] = {
        {640, 480, 1024, 768}, {640, 480, 320, 240},  {640, 480, 800, 600},
        {1024, 768, 640, 480}, {480, 640, 768, 1024}, {640, 480, 480, 640},
        {637, 479, 321, 243},  {3, 2, 1024, 768},     {1024, 768, 1, 1},
    };
    const Bgr grey{128, 97, 201};
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromWidth << "x" << c.fromHeight << " -> " << c.toWidth
                                        << "x" << c.toHeight);
        ImagingBitmap bitmap = flat(c.fromWidth, c.fromHeight, grey);
        ASSERT_TRUE(resize(bitmap, c.toWidth, c.toHeight).ok());
        EXPECT_EQ(bitmap.width(), c.toWidth);
        EXPECT_EQ(bitmap.height(), c.toHeight);
        EXPECT_EQ(bitmap.bitsPerPixel(), 24);
        EXPECT_EQ(bitmap.rowBytes(), CDibImage::RowBytes(c.toWidth, 24));
        int worst = 0;
        for (int y = 0; y < c.toHeight; ++y) {
            for (int x = 0; x < c.toWidth; ++x) {
                const Bgr p = pixelOf(bitmap, x, y);
                worst = std::max({worst, std::abs(p.b - grey.b), std::abs(p.g - grey.g),
                                  std::abs(p.r - grey.r)});
            }
        }
        EXPECT_LE(worst, 1);
    }
}

TEST(Resize, ShrinkingAveragesTheAreaEachNewPixelCovers) {
    // Three columns 0, 90, 180 into two: each new pixel covers one and a half old ones.
    const std::uint8_t columns[] = {0, 90, 180};
    ImagingBitmap rows = makeBitmap(3, 1, RowOrder::TopRowFirst, [&](int x, int) {
        return Bgr{columns[x], columns[x], columns[x]};
    });
    ASSERT_TRUE(resize(rows, 2, 1).ok());
    EXPECT_EQ(pixelOf(rows, 0, 0).g, 30);  // (0 x 1 + 90 x 0.5) / 1.5
    EXPECT_EQ(pixelOf(rows, 1, 0).g, 150); // (90 x 0.5 + 180 x 1) / 1.5

    // A checkerboard halved in both directions becomes its mean, with no pixel skipped.
    ImagingBitmap board = makeBitmap(64, 48, RowOrder::BottomRowFirst, [](int x, int y) {
        const std::uint8_t v = (x + y) % 2 == 0 ? 0 : 200;
        return Bgr{v, v, v};
    });
    ASSERT_TRUE(resize(board, 32, 24).ok());
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 32; ++x) {
            ASSERT_EQ(pixelOf(board, x, y).r, 100) << x << ", " << y;
        }
    }

    // Rows shrink the same way as columns.
    ImagingBitmap column = makeBitmap(1, 3, RowOrder::TopRowFirst, [&](int, int y) {
        return Bgr{columns[y], columns[y], columns[y]};
    });
    ASSERT_TRUE(resize(column, 1, 2).ok());
    EXPECT_EQ(pixelOf(column, 0, 0).b, 30);
    EXPECT_EQ(pixelOf(column, 0, 1).b, 150);
}

TEST(Resize, EnlargingInterpolatesSmoothlyWithoutOvershootOnARamp) {
    // A ramp of 10 levels per pixel doubled in width: the bicubic reproduces a straight line, so
    // every new pixel inside lies on it (new pixel i samples old position (i + 0.5) / 2 - 0.5).
    ImagingBitmap ramp = makeBitmap(16, 4, RowOrder::BottomRowFirst, [](int x, int) {
        const auto v = static_cast<std::uint8_t>(50 + 10 * x);
        return Bgr{v, v, v};
    });
    ASSERT_TRUE(resize(ramp, 32, 4).ok());
    for (int i = 4; i < 28; ++i) {
        const double position = (i + 0.5) / 2.0 - 0.5;
        EXPECT_NEAR(pixelOf(ramp, i, 1).g, 50 + 10 * position, 0.51) << "pixel " << i;
    }
    for (int i = 1; i < 32; ++i) {
        EXPECT_GE(pixelOf(ramp, i, 1).g, pixelOf(ramp, i - 1, 1).g) << "the ramp stays monotone";
    }
}

TEST(Resize, EnlargingKeepsAnEdgeSharperThanRepeatingPixelsWouldBlurIt) {
    // A black-to-white step enlarged 4 times: the change happens within a few new pixels, and
    // both sides keep their levels away from the edge.
    ImagingBitmap step = makeBitmap(16, 2, RowOrder::BottomRowFirst, [](int x, int) {
        const std::uint8_t v = x < 8 ? 0 : 255;
        return Bgr{v, v, v};
    });
    ASSERT_TRUE(resize(step, 64, 8).ok());
    EXPECT_EQ(pixelOf(step, 20, 3).r, 0);
    EXPECT_EQ(pixelOf(step, 44, 3).r, 255);
    int between = 0;
    for (int x = 0; x < 64; ++x) {
        const int v = pixelOf(step, x, 3).r;
        if (v > 10 && v < 245) {
            ++between;
        }
    }
    EXPECT_GE(between, 2) << "interpolated, not repeated";
    EXPECT_LE(between, 6) << "no wide blur";
}

TEST(Resize, KeepsTheRowOrderAndTheTopOfThePicture) {
    for (const RowOrder order : {RowOrder::TopRowFirst, RowOrder::BottomRowFirst}) {
        ImagingBitmap bitmap = makeBitmap(64, 48, order, [](int, int y) {
            return y < 24 ? Bgr{0, 0, 255} : Bgr{255, 0, 0};
        });
        ASSERT_TRUE(resize(bitmap, 128, 96).ok());
        EXPECT_EQ(bitmap.rowOrder(), order);
        EXPECT_EQ(pixelOf(bitmap, 64, 5).r, 255);
        EXPECT_EQ(pixelOf(bitmap, 64, 90).b, 255);
    }
}

TEST(Resize, RefusesWhatItCannotDoAndLeavesTheBitmapAsItWas) {
    ImagingBitmap bitmap = flat(64, 48, Bgr{1, 2, 3});
    const std::uint8_t* before = bitmap.pixels();
    EXPECT_FALSE(resize(bitmap, 0, 48).ok());
    EXPECT_FALSE(resize(bitmap, 64, -1).ok());
    EXPECT_FALSE(resize(bitmap, 100000, 100000).ok());
    EXPECT_EQ(bitmap.pixels(), before);
    EXPECT_EQ(bitmap.width(), 64);
    ImagingBitmap empty;
    EXPECT_FALSE(resize(empty, 64, 48).ok());
    ImagingBitmap eightBit;
    eightBit.adopt(static_cast<std::uint8_t*>(std::calloc(64 * 48, 1)), 64, 48, 8,
                   RowOrder::BottomRowFirst);
    EXPECT_FALSE(resize(eightBit, 32, 24).ok());
}

} // namespace
