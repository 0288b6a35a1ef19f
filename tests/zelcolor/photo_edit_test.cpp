// The photo edits: the plane-wise worker of the turns and flips, Bright's order of operations,
// and the Brightness & Gamma dialog's controls and preview.
#include "photo_edit.h"
#include "zelcolor_program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using develop::BrightnessGammaDialog;
using develop::BrightnessGammaSettings;
using develop::PlaneEdit;
using develop::RangeRefusal;
using Level = BrightnessGammaDialog::Level;

// A picture with no symmetry, every byte of a pixel different: blue, green, red of pixel i are
// 3i, 3i + 1, 3i + 2 (mod 251).
std::vector<std::uint8_t> numberedPicture(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // The divisor 251 is prime and shares no factor with 3, so the byte a pixel starts with
        // does not repeat for 251 pixels. The 12 x 8 picture has 288 bytes and wraps once, at byte
        // 251, in the middle of pixel 83, yet its 96 pixels all stay different.
        pixels[i] = static_cast<std::uint8_t>(i % 251);
    }
    return pixels;
}

// A greyish photo with a warm cast and some texture, which AutoWhiteBalance corrects.
std::vector<std::uint8_t> warmPhoto(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
            // The base runs from 90 to 149, so red is at most 169: no channel wraps in the
            // narrowing to a byte, and the cast stays the same at every pixel.
            const int base = 90 + (x * 7 + y * 3) % 60;
            pixels[at] = static_cast<std::uint8_t>(base);
            pixels[at + 1] = static_cast<std::uint8_t>(base + 8);
            pixels[at + 2] = static_cast<std::uint8_t>(base + 20);
        }
    }
    return pixels;
}

// The plain form of the worker: the library operation on each colour's plane.
std::vector<std::uint8_t> editByPlane(const std::vector<std::uint8_t>& src, int a, int b,
                                      PlaneEdit edit) {
    // For a quarter turn a and b are the width and height of the result, not of the source. The
    // count is the same either way round.
    const std::size_t count = static_cast<std::size_t>(a) * b;
    std::vector<std::uint8_t> out(src.size());
    std::vector<std::uint8_t> in(count);
    std::vector<std::uint8_t> done(count);
    // Each colour is gathered into its own plane, edited alone and scattered back to the same
    // offset k, so a pixel's three bytes travel together only if the operation moves every plane
    // alike.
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

// Here too a and b give the result's size. A failed edit is recorded without stopping the test,
// and the buffer is still returned, so the caller's comparison then reports as well.
std::vector<std::uint8_t> edited(const std::vector<std::uint8_t>& src, int a, int b,
                                 PlaneEdit edit) {
    std::vector<std::uint8_t> out(src.size());
    EXPECT_TRUE(develop::editPlanes(src.data(), out.data(), a, b, edit));
    return out;
}

// `quarter` marks the edits that swap width and height; the test needs it to pass the sizes in the
// right order.
struct EditCase {
    PlaneEdit edit;
    bool quarter;
};

class EditPlanesByOperation : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditPlanesByOperation, RunsTheLibraryOperationOnEachColourPlane) {
    const int w = 8;
    const int h = 4;
    const std::vector<std::uint8_t> picture = numberedPicture(w, h);
    // The 8 x 4 picture turned by a quarter becomes 4 x 8, so a = 4 and b = 8; the other edits
    // keep a = 8 and b = 4.
    const int a = GetParam().quarter ? h : w;
    const int b = GetParam().quarter ? w : h;
    EXPECT_EQ(edited(picture, a, b, GetParam().edit), editByPlane(picture, a, b, GetParam().edit));
    // Guards against an operation that merely copies its input: both forms would then agree and
    // the check above would pass.
    EXPECT_NE(edited(picture, a, b, GetParam().edit), picture);
}

// With the empty prefix, the tests are listed under the fixture's own name.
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
        // The plain numbering of numberedPicture would repeat whole pixels in the larger sizes,
        // and a misplaced pixel could then go unnoticed.
        for (std::size_t i = 0; i < picture.size(); ++i) {
            picture[i] = static_cast<std::uint8_t>((i * 2654435761U) >> 13);
        }
        for (const PlaneEdit edit : edits) {
            const bool quarter =
                edit == PlaneEdit::RotateRight90 || edit == PlaneEdit::RotateLeft90;
            const int outW = quarter ? h : w;
            const int outH = quarter ? w : h;
            SCOPED_TRACE(testing::Message() << w << "x" << h << " edit " << static_cast<int>(edit));
            // The reference is made on unpadded rows by editPlanes, which the tests above hold
            // against the library, so this test inherits their correctness.
            const std::vector<std::uint8_t> expected = edited(picture, outW, outH, edit);
            // Rows padded by 5 bytes, so that every row starts at an odd offset.
            const std::size_t inRow = static_cast<std::size_t>(w) * 3 + 5;
            // For the edits in place outW equals w, so outRow equals inRow and the checks below
            // can use outRow for both kinds of edit.
            const std::size_t outRow = static_cast<std::size_t>(outW) * 3 + 5;
            // The whole buffer starts as padding and only w * 3 bytes of each row are overwritten,
            // which leaves 5 known bytes at the end of every row.
            std::vector<std::uint8_t> in(inRow * h, kPad);
            for (int y = 0; y < h; ++y) {
                std::memcpy(in.data() + y * inRow, picture.data() + y * w * 3, w * 3);
            }
            std::vector<std::uint8_t> out;
            if (quarter) {
                // A quarter turn changes the row length, so it writes to a second buffer. Filling
                // that with the pad value shows up a write past the pixels of a row.
                out.assign(outRow * outH, kPad);
                develop::turnPixelsQuarter(in.data(), inRow, out.data(), outRow, w, h, edit);
            } else {
                // These edits overwrite their input. Working on a copy of the padded rows brings
                // the input's padding along, and it must survive.
                out = in;
                develop::turnPixelsInPlace(out.data(), inRow, w, h, edit);
            }
            for (int y = 0; y < outH; ++y) {
                // The rows are compared one at a time because the expected picture has no padding:
                // row y starts at y * outRow in one buffer and at y * outW * 3 in the other.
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
        // The sizes go in swapped, since they describe the result: the first turn takes 12 x 8 and
        // passes 8, 12. The swap below then makes w and h the size of the turned picture for the
        // next round.
        turned = edited(turned, h, w, PlaneEdit::RotateRight90);
        std::swap(w, h);
        // After one, two or three turns the bytes must differ from the start; otherwise a worker
        // that does nothing would pass the final check.
        if (i < 3) {
            EXPECT_NE(turned, start);
        }
    }
    EXPECT_EQ(turned, start);
    // A right turn undone by a left one.
    EXPECT_EQ(
        edited(edited(start, 8, 12, PlaneEdit::RotateRight90), 12, 8, PlaneEdit::RotateLeft90),
        start);
    // A flip keeps the size, so both calls take 12, 8, and the second must undo the first.
    EXPECT_EQ(
        edited(edited(start, 12, 8, PlaneEdit::FlipHorizontal), 12, 8, PlaneEdit::FlipHorizontal),
        start);
}

// ---- Bright

std::vector<std::uint8_t> brightByLibrary(std::vector<std::uint8_t> pixels, int w, int h,
                                          const BrightnessGammaSettings& s,
                                          const develop::SharpenValues& v) {
    // Each step works in place on the result of the one before, so the order of the calls is part
    // of the expected value. The pixels come in by value, which leaves the caller's photo as it
    // was.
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

// The dialog and the expected results take the same values, so a mismatch points to the order or
// number of passes.
const develop::SharpenValues kSharpen{12.0F, 0.8F, 1.0F};

TEST(ApplyBrightnessGamma, GivesTheLibraryOperationsInTheirOrder) {
    const std::vector<std::uint8_t> photo = warmPhoto(320, 240);
    // The cases build up: all zero, the two levels alone, levels with white balance, and
    // everything with two sharpening passes.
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

// ---- The dialog

constexpr int kPhotoW = 640;
// The photo is five times the 128 x 96 preview in both directions, so the shape is kept exactly.
constexpr int kPhotoH = 480;

class BrightnessGammaDialogTest : public ::testing::Test {
protected:
    // Must stay declared before `dialog`: members are initialised in this order, and the dialog's
    // constructor is handed the photo's data.
    std::vector<std::uint8_t> photo = warmPhoto(kPhotoW, kPhotoH);
    BrightnessGammaDialog dialog{photo.data(), kPhotoW, kPhotoH, 0, kSharpen};

    // The preview as the stated rebuild makes it from Y_Stretch's copy.
    std::vector<std::uint8_t> rebuilt(int brightness, int gamma, int sharpenTimes) const {
        // Starts from source(), not working(), so earlier edits do not pile up. Balance is false
        // because a rebuild leaves it out even while the box is checked. The fixed 128 x 96 suits
        // this fixture's photo only.
        return brightByLibrary(dialog.source(), 128, 96, {brightness, gamma, false, sharpenTimes},
                               kSharpen);
    }
};

TEST_F(BrightnessGammaDialogTest, StartsAtZeroWithThePhotoShrunkPlaneByPlane) {
    EXPECT_EQ(dialog.settings(), BrightnessGammaSettings{});
    EXPECT_EQ(dialog.previewWidth(), 128);
    EXPECT_EQ(dialog.previewHeight(), 96);
    for (int id : {BrightnessGammaDialog::kBrightnessEdit, BrightnessGammaDialog::kGammaEdit,
                   BrightnessGammaDialog::kSharpenEdit}) {
        EXPECT_EQ(dialog.editTextOf(id), "0");
    }
    // Each plane through Y_Stretch on its own.
    std::vector<std::uint8_t> expected(128 * 96 * 3);
    for (int k = 0; k < 3; ++k) {
        auto* plane = static_cast<unsigned char*>(std::malloc(kPhotoW * kPhotoH));
        for (int i = 0; i < kPhotoW * kPhotoH; ++i) {
            plane[i] = photo[3 * static_cast<std::size_t>(i) + k];
        }
        unsigned char* small = Y_Stretch(plane, kPhotoW, kPhotoH, 128, 96, 0);
        // Stops the test before a null result is read in the loop below.
        ASSERT_NE(small, nullptr);
        for (int i = 0; i < 128 * 96; ++i) {
            expected[3 * static_cast<std::size_t>(i) + k] = small[i];
        }
        std::free(small);
    }
    // With nothing edited yet, the untouched copy and the shown picture are the same.
    EXPECT_EQ(dialog.source(), expected);
    EXPECT_EQ(dialog.working(), expected);
}

TEST(BrightnessGammaDialogShape, IsUprightForASidewaysPhotoAndEmptyWithoutOne) {
    const std::vector<std::uint8_t> photo = warmPhoto(480, 640);
    BrightnessGammaDialog sideways(photo.data(), 480, 640, 3, kSharpen);
    // The longer side gets the 128: 480 x 640 becomes 96 x 128.
    EXPECT_EQ(sideways.previewWidth(), 96);
    EXPECT_EQ(sideways.previewHeight(), 128);
    EXPECT_EQ(sideways.working().size(), 96u * 128 * 3);
    // AutoWhiteBalance knows no 96 x 128 picture: the box changes nothing shown.
    const std::vector<std::uint8_t> before = sideways.working();
    EXPECT_EQ(sideways.setBalance(true), std::nullopt);
    EXPECT_EQ(sideways.working(), before);

    // Without a photo the controls still accept input and refuse nothing, but the working picture
    // stays empty.
    BrightnessGammaDialog none(nullptr, 0, 0, 0, kSharpen);
    EXPECT_FALSE(none.hasPreview());
    EXPECT_EQ(none.clickUpDown(Level::Brightness, 1), std::nullopt);
    EXPECT_EQ(none.pressSharpen(), std::nullopt);
    EXPECT_TRUE(none.working().empty());
}

TEST_F(BrightnessGammaDialogTest, UpDownShowsItsPositionEverywhereAndStopsAtTheLimit) {
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(dialog.clickUpDown(Level::Brightness, 1), std::nullopt);
    }
    EXPECT_EQ(dialog.editTextOf(BrightnessGammaDialog::kBrightnessEdit), "50");
    EXPECT_EQ(dialog.trackBar(Level::Brightness), 50);
    EXPECT_EQ(dialog.settings().brightness, 50);
    // Fifty clicks must look like one rebuild at 50. Brightening the shown picture by 1 each time
    // would let rounding and clipping add up.
    EXPECT_EQ(dialog.working(), rebuilt(50, 0, 0));

    // Driven past its top it stays at 100; the gamma up-down down to -100.
    for (int i = 0; i < 70; ++i) {
        dialog.clickUpDown(Level::Brightness, 1);
    }
    for (int i = 0; i < 120; ++i) {
        dialog.clickUpDown(Level::Gamma, -1);
    }
    // 50 + 70 clicks would reach 120, and the 120 clicks on gamma would reach -120. Both stop at
    // the limit, and text, track bar and up-down must agree there.
    EXPECT_EQ(dialog.upDown(Level::Brightness), 100);
    EXPECT_EQ(dialog.trackBar(Level::Brightness), 100);
    EXPECT_EQ(dialog.editTextOf(BrightnessGammaDialog::kBrightnessEdit), "100");
    EXPECT_EQ(dialog.upDown(Level::Gamma), -100);
    EXPECT_EQ(dialog.trackBar(Level::Gamma), -100);
    EXPECT_EQ(dialog.editTextOf(BrightnessGammaDialog::kGammaEdit), "-100");
    EXPECT_EQ(dialog.working(), rebuilt(100, -100, 0));
    // The limits themselves are valid: OK accepts 100 and -100.
    EXPECT_EQ(dialog.pressOk(), std::nullopt);
    EXPECT_EQ(dialog.settings(), (BrightnessGammaSettings{100, -100, false, 0}));
}

TEST_F(BrightnessGammaDialogTest, SharpenCountsToFiftyAndOkRefusesMoreThanThirty) {
    // The count has two limits: it is refused above 30, the range reported here, but goes on
    // rising to 50.
    const RangeRefusal countRefused{BrightnessGammaDialog::kSharpenEdit, 0, 30};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(dialog.pressSharpen(), std::nullopt);
    }
    // Three passes after the new gamma.
    EXPECT_EQ(dialog.releaseTrackBar(Level::Gamma, 40), std::nullopt);
    EXPECT_EQ(dialog.editTextOf(BrightnessGammaDialog::kGammaEdit), "40");
    EXPECT_EQ(dialog.upDown(Level::Gamma), 40);
    // Releasing the track bar starts again from the source, so the three passes made earlier must
    // be run anew on the picture with the new gamma.
    EXPECT_EQ(dialog.working(), rebuilt(0, 40, 3));

    // Continues from the three presses above, so i is the number of presses so far. Press 31 is
    // the first refused, though it still counts; presses 51 to 60 are refused and leave the count
    // at 50.
    for (int i = 4; i <= 60; ++i) {
        const std::optional<RangeRefusal> refused = dialog.pressSharpen();
        if (i <= 30) {
            EXPECT_EQ(refused, std::nullopt) << i;
        } else {
            EXPECT_EQ(refused, countRefused) << i;
        }
    }
    EXPECT_EQ(dialog.settings().sharpenTimes, 50);
    EXPECT_EQ(dialog.editTextOf(BrightnessGammaDialog::kSharpenEdit), "50");
    // The preview follows the count even where it is refused, so it shows all 50 passes.
    EXPECT_EQ(dialog.working(), rebuilt(0, 40, 50));
    EXPECT_EQ(dialog.pressOk(), countRefused);
}

TEST_F(BrightnessGammaDialogTest, WhiteBalanceIsDroppedFromThePreviewByARebuildButKept) {
    std::vector<std::uint8_t> balanced = dialog.working();
    // A return of 1 is required before going on: if the preview had no cast to correct, the
    // comparisons below would prove nothing.
    ASSERT_EQ(AutoWhiteBalance(balanced.data(), 128, 96), 1) << "the fixture has a cast";
    EXPECT_EQ(dialog.setBalance(true), std::nullopt);
    EXPECT_EQ(dialog.working(), balanced);

    EXPECT_EQ(dialog.releaseTrackBar(Level::Brightness, 20), std::nullopt);
    EXPECT_EQ(dialog.working(), rebuilt(20, 0, 0)) << "no white balance after the rebuild";
    // The setting and the preview part ways here: the box stays checked although the shown picture
    // is no longer balanced.
    EXPECT_TRUE(dialog.settings().balanceChecked);

    // Unchecking gives back the last result without white balance.
    dialog.setBalance(true);
    EXPECT_EQ(dialog.setBalance(false), std::nullopt);
    EXPECT_EQ(dialog.working(), rebuilt(20, 0, 0));
    dialog.setBalance(true);
    EXPECT_EQ(dialog.pressOk(), std::nullopt);
    // OK hands on the checked box along with the level.
    EXPECT_EQ(dialog.settings(), (BrightnessGammaSettings{20, 0, true, 0}));
}

// An accepted text must be one std::stoi can read, since the test takes its expected value from
// it.
struct EditTextCase {
    const char* text;
    bool accepted;
};

// The parameter comes through WithParamInterface because the dialog fixture already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class BrightnessGammaEdits : public BrightnessGammaDialogTest,
                             public ::testing::WithParamInterface<EditTextCase> {};

TEST_P(BrightnessGammaEdits, ReadsTheLevelOrRefusesItWithItsRange) {
    const std::vector<std::uint8_t> before = dialog.working();
    const std::optional<RangeRefusal> refused =
        dialog.editText(BrightnessGammaDialog::kGammaEdit, GetParam().text);
    if (GetParam().accepted) {
        // Converted in this branch only: std::stoi throws on the empty text and on 99999999999,
        // and would read "12x" as 12.
        const int value = std::stoi(GetParam().text);
        EXPECT_EQ(refused, std::nullopt);
        EXPECT_EQ(dialog.trackBar(Level::Gamma), value);
        EXPECT_EQ(dialog.upDown(Level::Gamma), value);
        EXPECT_EQ(dialog.working(), rebuilt(0, value, 0));
        EXPECT_EQ(dialog.pressOk(), std::nullopt);
        EXPECT_EQ(dialog.settings().gamma, value);
    } else {
        const RangeRefusal range{BrightnessGammaDialog::kGammaEdit, -100, 100};
        EXPECT_EQ(refused, range);
        // A refused text reaches neither the track bar nor the preview; both keep the last valid
        // state.
        EXPECT_EQ(dialog.trackBar(Level::Gamma), 0);
        EXPECT_EQ(dialog.working(), before);
        // OK runs the same check and stays refused until the text is mended.
        EXPECT_EQ(dialog.pressOk(), range);
        EXPECT_EQ(dialog.editText(BrightnessGammaDialog::kGammaEdit, "-7"), std::nullopt);
        EXPECT_EQ(dialog.pressOk(), std::nullopt);
        EXPECT_EQ(dialog.settings().gamma, -7);
    }
}

// Covers both ends of the range, 101 just past the top, a value below the bottom, trailing
// letters, an empty text and a number too large for a 32-bit int.
INSTANTIATE_TEST_SUITE_P(, BrightnessGammaEdits,
                         ::testing::Values(EditTextCase{"100", true}, EditTextCase{"-100", true},
                                           EditTextCase{"35", true}, EditTextCase{"101", false},
                                           EditTextCase{"-150", false}, EditTextCase{"12x", false},
                                           EditTextCase{"", false},
                                           EditTextCase{"99999999999", false}));

TEST_F(BrightnessGammaDialogTest, TheSharpenCountCannotBeTyped) {
    // The 7 lies within 0 to 30, so its range is not the reason it has no effect. The typed text
    // is dropped without a refusal, and the count changes through pressSharpen instead.
    EXPECT_EQ(dialog.editText(BrightnessGammaDialog::kSharpenEdit, "7"), std::nullopt);
    EXPECT_EQ(dialog.editTextOf(BrightnessGammaDialog::kSharpenEdit), "0");
    EXPECT_EQ(dialog.settings().sharpenTimes, 0);
}

} // namespace
