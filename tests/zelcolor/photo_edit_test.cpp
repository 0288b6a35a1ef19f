// The photo edits: the plane-wise worker of the turns and flips and Bright's order of
// operations.
#include "photo_edit.h"
#include "photo_edit_fixtures.h"
#include "zelcolor_program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using develop::BrightnessGammaSettings;
using develop::PlaneEdit;
using test_support::brightByLibrary;
using test_support::kSharpen;
using test_support::warmPhoto;

// A picture with no symmetry, every byte of a pixel different: blue, green, red of pixel i are
// 3i, 3i + 1, 3i + 2 (mod 251).
std::vector<std::uint8_t> numberedPicture(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<std::uint8_t>(i % 251);
    }
    return pixels;
}

// The plain form of the worker: the library operation on each colour's plane.
std::vector<std::uint8_t> editByPlane(const std::vector<std::uint8_t>& src, int a, int b,
                                      PlaneEdit edit) {
    const std::size_t count = static_cast<std::size_t>(a) * b;
    std::vector<std::uint8_t> out(src.size());
    std::vector<std::uint8_t> in(count);
    std::vector<std::uint8_t> done(count);
    for (int k = 0; k < 3; ++k) {
        for (std::size_t i = 0; i < count; ++i) {
            in[i] = src[3 * i + k];
        }
        switch (edit) {
        case PlaneEdit::RotateRight90:
            ImageRotateRight90(in.data(), done.data(), a, b);
            break;
        case PlaneEdit::RotateLeft90:
            ImageRotateLeft90(in.data(), done.data(), a, b);
            break;
        case PlaneEdit::Rotate180:
            ImageRotateRight180(in.data(), done.data(), a, b);
            break;
        case PlaneEdit::FlipVertical:
            ImageFlipVertical(in.data(), done.data(), a, b);
            break;
        case PlaneEdit::FlipHorizontal:
            ImageFlipHorizontal(in.data(), done.data(), a, b);
            break;
        }
        for (std::size_t i = 0; i < count; ++i) {
            out[3 * i + k] = done[i];
        }
    }
    return out;
}

std::vector<std::uint8_t> edited(const std::vector<std::uint8_t>& src, int a, int b,
                                 PlaneEdit edit) {
    std::vector<std::uint8_t> out(src.size());
    EXPECT_TRUE(develop::editPlanes(src.data(), out.data(), a, b, edit));
    return out;
}

struct EditCase {
    PlaneEdit edit;
    bool quarter;
};

class EditPlanesByOperation : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditPlanesByOperation, RunsTheLibraryOperationOnEachColourPlane) {
    const int w = 8;
    const int h = 4;
    const std::vector<std::uint8_t> picture = numberedPicture(w, h);
    const int a = GetParam().quarter ? h : w;
    const int b = GetParam().quarter ? w : h;
    EXPECT_EQ(edited(picture, a, b, GetParam().edit), editByPlane(picture, a, b, GetParam().edit));
    EXPECT_NE(edited(picture, a, b, GetParam().edit), picture);
}

INSTANTIATE_TEST_SUITE_P(, EditPlanesByOperation,
                         ::testing::Values(EditCase{PlaneEdit::RotateRight90, true},
                                           EditCase{PlaneEdit::RotateLeft90, true},
                                           EditCase{PlaneEdit::Rotate180, false},
                                           EditCase{PlaneEdit::FlipVertical, false},
                                           EditCase{PlaneEdit::FlipHorizontal, false}));

// The turns straight on the interleaved rows give the plane-wise worker's pixels, for sizes odd
// and even, wider than a tile and narrower, with padded rows whose padding stays as it was.
TEST(TurnPixels, GiveThePlaneWiseWorkersPixelsForEveryEditAndSize) {
    const PlaneEdit edits[] = {PlaneEdit::RotateRight90, PlaneEdit::RotateLeft90,
                               PlaneEdit::Rotate180, PlaneEdit::FlipVertical,
                               PlaneEdit::FlipHorizontal};
    const int sizes[][2] = {{1, 1}, {8, 4}, {7, 5}, {33, 65}, {100, 37}, {64, 1}, {1, 9}};
    constexpr std::uint8_t kPad = 0xA5;
    for (const auto& size : sizes) {
        const int w = size[0];
        const int h = size[1];
        // Hashed bytes, so that no two pixels of these sizes are likely to be alike.
        std::vector<std::uint8_t> picture(static_cast<std::size_t>(w) * h * 3);
        for (std::size_t i = 0; i < picture.size(); ++i) {
            picture[i] = static_cast<std::uint8_t>((i * 2654435761U) >> 13);
        }
        for (const PlaneEdit edit : edits) {
            const bool quarter =
                edit == PlaneEdit::RotateRight90 || edit == PlaneEdit::RotateLeft90;
            const int outW = quarter ? h : w;
            const int outH = quarter ? w : h;
            SCOPED_TRACE(testing::Message() << w << "x" << h << " edit " << static_cast<int>(edit));
            const std::vector<std::uint8_t> expected = edited(picture, outW, outH, edit);
            // Rows padded by 5 bytes, so that every row starts at an odd offset.
            const std::size_t inRow = static_cast<std::size_t>(w) * 3 + 5;
            const std::size_t outRow = static_cast<std::size_t>(outW) * 3 + 5;
            std::vector<std::uint8_t> in(inRow * h, kPad);
            for (int y = 0; y < h; ++y) {
                std::memcpy(in.data() + y * inRow, picture.data() + y * w * 3, w * 3);
            }
            std::vector<std::uint8_t> out;
            if (quarter) {
                out.assign(outRow * outH, kPad);
                develop::turnPixelsQuarter(in.data(), inRow, out.data(), outRow, w, h, edit);
            } else {
                out = in;
                develop::turnPixelsInPlace(out.data(), inRow, w, h, edit);
            }
            for (int y = 0; y < outH; ++y) {
                ASSERT_EQ(
                    std::memcmp(out.data() + y * outRow, expected.data() + y * outW * 3, outW * 3),
                    0)
                    << "row " << y;
                for (int p = 0; p < 5; ++p) {
                    ASSERT_EQ(out[y * outRow + outW * 3 + p], kPad) << "padding of row " << y;
                }
            }
        }
    }
}

TEST(EditPlanes, FourRightTurnsAndTwoFlipsGiveThePictureBack) {
    const std::vector<std::uint8_t> start = numberedPicture(12, 8);
    std::vector<std::uint8_t> turned = start;
    int w = 12;
    int h = 8;
    for (int i = 0; i < 4; ++i) {
        turned = edited(turned, h, w, PlaneEdit::RotateRight90);
        std::swap(w, h);
        if (i < 3) {
            EXPECT_NE(turned, start);
        }
    }
    EXPECT_EQ(turned, start);
    // A right turn undone by a left one.
    EXPECT_EQ(
        edited(edited(start, 8, 12, PlaneEdit::RotateRight90), 12, 8, PlaneEdit::RotateLeft90),
        start);
    EXPECT_EQ(
        edited(edited(start, 12, 8, PlaneEdit::FlipHorizontal), 12, 8, PlaneEdit::FlipHorizontal),
        start);
}

// ---- Bright

TEST(ApplyBrightnessGamma, GivesTheLibraryOperationsInTheirOrder) {
    const std::vector<std::uint8_t> photo = warmPhoto(320, 240);
    const BrightnessGammaSettings cases[] = {
        {0, 0, false, 0}, {30, -20, false, 0}, {-40, 60, true, 0}, {10, 10, true, 2}};
    for (const BrightnessGammaSettings& s : cases) {
        std::vector<std::uint8_t> pixels = photo;
        develop::applyBrightnessGamma(pixels.data(), 320, 240, s, kSharpen);
        EXPECT_EQ(pixels, brightByLibrary(photo, 320, 240, s, kSharpen)) << s.brightness;
    }
    // White balance before sharpening, not after: the two orders differ on this photo.
    const BrightnessGammaSettings both{0, 0, true, 1};
    std::vector<std::uint8_t> sharpenedFirst = photo;
    SharpenImage(sharpenedFirst.data(), 320, 240, kSharpen.threshold, kSharpen.factor,
                 kSharpen.addUp);
    AutoWhiteBalance(sharpenedFirst.data(), 320, 240);
    std::vector<std::uint8_t> pixels = photo;
    develop::applyBrightnessGamma(pixels.data(), 320, 240, both, kSharpen);
    EXPECT_NE(pixels, sharpenedFirst);
}

} // namespace
