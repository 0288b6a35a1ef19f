// Pictures and the plain form of Bright shared by the photo edit tests and the Brightness &
// Gamma dialog's tests: a warm-cast photo that AutoWhiteBalance corrects, the library's
// operations in Bright's order, and the sharpening values both use.
#ifndef LUMETTA_TESTS_PHOTO_EDIT_FIXTURES_H
#define LUMETTA_TESTS_PHOTO_EDIT_FIXTURES_H

#include "photo_edit.h"
#include "zelcolor_program.h"

#include <cstdint>
#include <vector>

namespace test_support {

inline const develop::SharpenValues kSharpen{12.0F, 0.8F, 1.0F};

// A greyish photo with a warm cast and some texture, which AutoWhiteBalance corrects.
inline std::vector<std::uint8_t> warmPhoto(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
            const int base = 90 + (x * 7 + y * 3) % 60;
            pixels[at] = static_cast<std::uint8_t>(base);
            pixels[at + 1] = static_cast<std::uint8_t>(base + 8);
            pixels[at + 2] = static_cast<std::uint8_t>(base + 20);
        }
    }
    return pixels;
}

inline std::vector<std::uint8_t> brightByLibrary(std::vector<std::uint8_t> pixels, int w, int h,
                                                 const develop::BrightnessGammaSettings& s,
                                                 const develop::SharpenValues& v) {
    ZULLIGHT(pixels.data(), w, h, s.brightness);
    ZULGAMMA(pixels.data(), w, h, s.gamma);
    if (s.balanceChecked) {
        AutoWhiteBalance(pixels.data(), w, h);
    }
    for (int i = 0; i < s.sharpenTimes; ++i) {
        SharpenImage(pixels.data(), w, h, v.threshold, v.factor, v.addUp);
    }
    return pixels;
}

} // namespace test_support

#endif
