/*
 * Checks the in-place sharpening of interleaved blue, green, red pictures byte for byte against a
 * plain reference that splits, converts, sharpens and merges in separate steps. Generated pictures
 * go through both paths, once for a single pass and once for several passes in one call. Small
 * hand-computable pictures then pin the border behaviour, the channel order and the empty case
 * without the reference.
 */
#include "color_reference.h"
#include "color_test_pictures.h"
#include "zelcolor_program.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// SharpenImage the plain way: split into blue, green, red planes, convert, one sharpening
// pass, convert back, merge.
Bytes plainSharpen(Bytes pixels, int w, int h, float t, float f, float m) {
    const std::size_t n = static_cast<std::size_t>(w) * h;
    Bytes b(n), g(n), r(n), y(n), cr(n), cb(n), y2(n);
    for (std::size_t j = 0; j < n; ++j) {
        b[j] = pixels[3 * j];
        g[j] = pixels[3 * j + 1];
        r[j] = pixels[3 * j + 2];
    }
    reference::rgbToYcc(r.data(), g.data(), b.data(), y.data(), cr.data(), cb.data(), n);
    // The pass reads y and writes y2, so the sharpened values stay apart from its input. Cr and Cb
    // skip this step and return to the conversion unchanged.
    reference::sharpenPass(y.data(), y2.data(), w, h, t, f, m);
    // The planes go in as Cr, Y, Cb here, but came out as Y, Cr, Cb above. All are plain byte
    // pointers, so a swapped pair would still compile.
    reference::yccToRgb(cr.data(), y2.data(), cb.data(), r.data(), g.data(), b.data(), n);
    for (std::size_t j = 0; j < n; ++j) {
        pixels[3 * j] = b[j];
        pixels[3 * j + 1] = g[j];
        pixels[3 * j + 2] = r[j];
    }
    return pixels;
}

// Uses up three consecutive seeds, one per channel, so a caller wanting fresh planes must advance
// its seed by 3.
Bytes photoPicture(int w, int h, std::uint32_t seed) {
    const auto b = pictures::photo(w, h, seed, 100, 1.0);
    const auto g = pictures::photo(w, h, seed + 1, 130, 1.0);
    const auto r = pictures::photo(w, h, seed + 2, 150, 1.0);
    Bytes pixels(3 * b.size());
    for (std::size_t j = 0; j < b.size(); ++j) {
        pixels[3 * j] = b[j];
        pixels[3 * j + 1] = g[j];
        pixels[3 * j + 2] = r[j];
    }
    return pixels;
}

TEST(SharpenImage, MatchesThePlainSplitSharpenMerge) {
    const float settings[][3] = {{15.0f, 0.5f, 10.0f}, {5.0f, 1.0f, 30.0f}, {0.0f, 0.25f, 5.0f}};
    // Heights past one band of converted rows (32), and not a multiple of it.
    const int sizes[][2] = {{64, 48}, {1, 1}, {7, 3}, {50, 70}, {3, 33}, {9, 64}};
    std::uint32_t seed = 1400;
    for (const auto& s : settings) {
        for (const auto& size : sizes) {
            const int w = size[0], h = size[1];
            const Bytes inputs[] = {photoPicture(w, h, seed),
                                    pictures::noise(static_cast<std::size_t>(w) * h * 3, seed)};
            seed += 3;
            for (const Bytes& in : inputs) {
                Bytes actual = in;
                EXPECT_EQ(SharpenImage(actual.data(), w, h, s[0], s[1], s[2]), 1);
                EXPECT_EQ(actual, plainSharpen(in, w, h, s[0], s[1], s[2])) << w << "x" << h;
            }
        }
    }
}

TEST(SharpenImage, PassesWithOneWorkingAreaEqualAsManyCalls) {
    const int w = 40;
    const int h = 75;
    const Bytes in = photoPicture(w, h, 77);
    Bytes plain = in;
    // Each round starts from the merged bytes of the round before, so the conversion losses of
    // every pass are part of the expected result.
    for (int i = 0; i < 3; ++i) {
        plain = plainSharpen(plain, w, h, 15.0f, 0.5f, 10.0f);
    }
    Bytes actual = in;
    EXPECT_EQ(zelcolor::sharpenImageTimes(actual.data(), w, h, 15.0f, 0.5f, 10.0f, 3), 1);
    EXPECT_EQ(actual, plain);
    Bytes untouched = in;
    EXPECT_EQ(zelcolor::sharpenImageTimes(untouched.data(), w, h, 15.0f, 0.5f, 10.0f, 0), 1);
    EXPECT_EQ(untouched, in);
}

TEST(SharpenImage, GreyPictureIsBrightenedAtItsBordersOnly) {
    Bytes pixels(5 * 4 * 3, 100);
    ASSERT_EQ(SharpenImage(pixels.data(), 5, 4, 15.0f, 0.5f, 10.0f), 1);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 5; ++col) {
            const bool border = row == 0 || row == 3 || col == 0 || col == 4;
            const unsigned char* p = pixels.data() + (row * 5 + col) * 3;
            // Y of grey 100 is 99 or 100; the border gains the add-up of 10.
            for (int k = 0; k < 3; ++k) {
                // A corner lacks two neighbours, giving 0.5 x (400 - 200) = 100, and another
                // border pixel lacks one, giving 50. Both exceed the limit of 10, so both gain
                // exactly 10. Inside, the difference is 0.
                EXPECT_NEAR(p[k], border ? 110 : 100, 1) << row << "," << col;
            }
        }
    }
}

TEST(SharpenImage, ThirdByteIsRedAndFirstIsBlue) {
    // One pixel, bytes (50, 100, 200): red 200, green 100, blue 50. Y = 124.2 (124),
    // Cr = 182.05 (182), Cb = 86.3 (86). Alone in the picture its four neighbours count as 0:
    // r = 4 x 0.5 x 124 = 248, beyond m, so Y becomes 134. Back: red 134 + 1.402 x 54 = 209.7,
    // green 134 + 0.344 x 42 - 0.714 x 54 = 109.9, blue 134 - 1.772 x 42 = 59.6.
    Bytes pixel = {50, 100, 200};
    ASSERT_EQ(SharpenImage(pixel.data(), 1, 1, 15.0f, 0.5f, 10.0f), 1);
    // Fractions are cut off, not rounded: 59.6 gives 59, 109.9 gives 109 and 209.7 gives 209.
    EXPECT_EQ(pixel, (Bytes{59, 109, 209}));
}

TEST(SharpenImage, EmptyPictureIsLeftAlone) {
    // The width is 0, yet the buffer holds one pixel, so a stray write to it would show.
    Bytes pixels(3, 42);
    EXPECT_EQ(SharpenImage(pixels.data(), 0, 1, 15.0f, 0.5f, 10.0f), 1);
    EXPECT_EQ(pixels, Bytes(3, 42));
}

} // namespace
