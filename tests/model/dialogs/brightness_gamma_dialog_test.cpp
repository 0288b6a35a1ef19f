// The Brightness & Gamma dialog's state: its controls kept in step, the range checks of its
// fields and the preview it rebuilds.
#include "brightness_gamma_dialog.h"
#include "photo_edit_fixtures.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using develop::BrightnessGammaSettings;
using Level = BrightnessGammaDialog::Level;
using test_support::brightByLibrary;
using test_support::kSharpen;
using test_support::warmPhoto;

// ---- The dialog

constexpr int kPhotoW = 640;
// With 640 x 480 the preview is exactly a fifth of the photo in both directions, 128 x 96, so the
// shape is kept without rounding.
constexpr int kPhotoH = 480;

class BrightnessGammaDialogTest : public ::testing::Test {
protected:
    // Must stay declared before the dialog, because members are built in the order of their
    // declaration and the dialog is given a pointer into this buffer.
    std::vector<std::uint8_t> photo = warmPhoto(kPhotoW, kPhotoH);
    BrightnessGammaDialog dialog{photo.data(), kPhotoW, kPhotoH, 0, kSharpen};

    // The preview as the stated rebuild makes it from Y_Stretch's copy.
    std::vector<std::uint8_t> rebuilt(int brightness, int gamma, int sharpenTimes) const {
        // Starts from the untouched small copy and not from the current preview, so settings are
        // applied afresh and do not pile up. White balance is fixed to false because a rebuild
        // leaves it out.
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
            // The photo is interleaved with three bytes per pixel, so channel k of pixel i is at 3
            // * i + k; pixel 2 of the last channel, for example, is byte 8.
            plane[i] = photo[3 * static_cast<std::size_t>(i) + k];
        }
        unsigned char* small = Y_Stretch(plane, kPhotoW, kPhotoH, 128, 96, 0);
        ASSERT_NE(small, nullptr);
        for (int i = 0; i < 128 * 96; ++i) {
            expected[3 * static_cast<std::size_t>(i) + k] = small[i];
        }
        std::free(small);
    }
    EXPECT_EQ(dialog.source(), expected);
    // With all levels at zero the preview shown is the same as the shrunken copy it will later be
    // rebuilt from.
    EXPECT_EQ(dialog.working(), expected);
}

TEST(BrightnessGammaDialogShape, IsUprightForASidewaysPhotoAndEmptyWithoutOne) {
    const std::vector<std::uint8_t> photo = warmPhoto(480, 640);
    BrightnessGammaDialog sideways(photo.data(), 480, 640, 3, kSharpen);
    EXPECT_EQ(sideways.previewWidth(), 96);
    EXPECT_EQ(sideways.previewHeight(), 128);
    EXPECT_EQ(sideways.working().size(), 96u * 128 * 3);
    // AutoWhiteBalance knows no 96 x 128 picture: the box changes nothing shown.
    const std::vector<std::uint8_t> before = sideways.working();
    // The box is accepted without a refusal although the picture stays as it is, so a missing
    // refusal does not mean that the preview changed.
    EXPECT_EQ(sideways.setBalance(true), std::nullopt);
    EXPECT_EQ(sideways.working(), before);

    // Without a photo the controls still answer and refuse nothing, but no preview buffer is made;
    // code that draws must ask hasPreview first.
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
    // Fifty single steps must give the same picture as one rebuild at 50, which shows that
    // rounding does not add up from click to click.
    EXPECT_EQ(dialog.working(), rebuilt(50, 0, 0));

    // Driven past its top it stays at 100; the gamma up-down down to -100.
    for (int i = 0; i < 70; ++i) {
        // 50 + 70 would be 120, so the last 20 clicks must change nothing.
        dialog.clickUpDown(Level::Brightness, 1);
    }
    for (int i = 0; i < 120; ++i) {
        // From 0 down by 120 clicks would be -120; the level stops at -100 after the first 100 of
        // them.
        dialog.clickUpDown(Level::Gamma, -1);
    }
    EXPECT_EQ(dialog.upDown(Level::Brightness), 100);
    EXPECT_EQ(dialog.trackBar(Level::Brightness), 100);
    EXPECT_EQ(dialog.editTextOf(BrightnessGammaDialog::kBrightnessEdit), "100");
    EXPECT_EQ(dialog.upDown(Level::Gamma), -100);
    EXPECT_EQ(dialog.trackBar(Level::Gamma), -100);
    EXPECT_EQ(dialog.editTextOf(BrightnessGammaDialog::kGammaEdit), "-100");
    EXPECT_EQ(dialog.working(), rebuilt(100, -100, 0));
    EXPECT_EQ(dialog.pressOk(), std::nullopt);
    EXPECT_EQ(dialog.settings(), (BrightnessGammaSettings{100, -100, false, 0}));
}

TEST_F(BrightnessGammaDialogTest, SharpenCountsToFiftyAndOkRefusesMoreThanThirty) {
    // A refusal names the field and the range it allows, and it is the same whichever count caused
    // it.
    const RangeRefusal countRefused{BrightnessGammaDialog::kSharpenEdit, 0, 30};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(dialog.pressSharpen(), std::nullopt);
    }
    // Three passes after the new gamma.
    EXPECT_EQ(dialog.releaseTrackBar(Level::Gamma, 40), std::nullopt);
    EXPECT_EQ(dialog.editTextOf(BrightnessGammaDialog::kGammaEdit), "40");
    EXPECT_EQ(dialog.upDown(Level::Gamma), 40);
    EXPECT_EQ(dialog.working(), rebuilt(0, 40, 3));

    for (int i = 4; i <= 60; ++i) {
        // Here i is the number of presses so far. Presses 31 to 50 are refused and still raise the
        // count; presses 51 to 60 are refused and leave it at 50.
        const std::optional<RangeRefusal> refused = dialog.pressSharpen();
        if (i <= 30) {
            EXPECT_EQ(refused, std::nullopt) << i;
        } else {
            EXPECT_EQ(refused, countRefused) << i;
        }
    }
    EXPECT_EQ(dialog.settings().sharpenTimes, 50);
    EXPECT_EQ(dialog.editTextOf(BrightnessGammaDialog::kSharpenEdit), "50");
    // The preview follows the count past the allowed range, so a refusal does not hold back the
    // sharpening shown.
    EXPECT_EQ(dialog.working(), rebuilt(0, 40, 50));
    EXPECT_EQ(dialog.pressOk(), countRefused);
}

TEST_F(BrightnessGammaDialogTest, WhiteBalanceIsDroppedFromThePreviewByARebuildButKept) {
    std::vector<std::uint8_t> balanced = dialog.working();
    // The balance is applied to a copy to get the expected picture. The result 1 is required
    // because on a photo left unchanged the comparison below would prove nothing.
    ASSERT_EQ(AutoWhiteBalance(balanced.data(), 128, 96), 1) << "the fixture has a cast";
    EXPECT_EQ(dialog.setBalance(true), std::nullopt);
    EXPECT_EQ(dialog.working(), balanced);

    EXPECT_EQ(dialog.releaseTrackBar(Level::Brightness, 20), std::nullopt);
    EXPECT_EQ(dialog.working(), rebuilt(20, 0, 0)) << "no white balance after the rebuild";
    // The setting and the preview part ways here: the box stays checked while the rebuilt picture
    // shows no white balance.
    EXPECT_TRUE(dialog.settings().balanceChecked);

    // Unchecking gives back the last result without white balance.
    dialog.setBalance(true);
    EXPECT_EQ(dialog.setBalance(false), std::nullopt);
    // What comes back is the picture at brightness 20, not the one from before the brightness was
    // moved.
    EXPECT_EQ(dialog.working(), rebuilt(20, 0, 0));
    dialog.setBalance(true);
    EXPECT_EQ(dialog.pressOk(), std::nullopt);
    EXPECT_EQ(dialog.settings(), (BrightnessGammaSettings{20, 0, true, 0}));
}

struct EditTextCase {
    const char* text;
    bool accepted;
};

class BrightnessGammaEdits : public BrightnessGammaDialogTest,
                             public ::testing::WithParamInterface<EditTextCase> {};

TEST_P(BrightnessGammaEdits, ReadsTheLevelOrRefusesItWithItsRange) {
    const std::vector<std::uint8_t> before = dialog.working();
    const std::optional<RangeRefusal> refused =
        dialog.editText(BrightnessGammaDialog::kGammaEdit, GetParam().text);
    if (GetParam().accepted) {
        // Converted in this branch alone, since std::stoi throws for "" and for 99999999999 and
        // would read "12x" as 12.
        const int value = std::stoi(GetParam().text);
        EXPECT_EQ(refused, std::nullopt);
        EXPECT_EQ(dialog.trackBar(Level::Gamma), value);
        EXPECT_EQ(dialog.upDown(Level::Gamma), value);
        EXPECT_EQ(dialog.working(), rebuilt(0, value, 0));
        EXPECT_EQ(dialog.pressOk(), std::nullopt);
        EXPECT_EQ(dialog.settings().gamma, value);
    } else {
        // Text that is no number, an empty field and a value out of range all give the same
        // refusal, with the limits the user has to keep.
        const RangeRefusal range{BrightnessGammaDialog::kGammaEdit, -100, 100};
        EXPECT_EQ(refused, range);
        // A refused text changes neither the other controls nor the preview; they stay at the last
        // accepted level, here 0.
        EXPECT_EQ(dialog.trackBar(Level::Gamma), 0);
        EXPECT_EQ(dialog.working(), before);
        // OK runs the same check and stays refused until the text is mended.
        EXPECT_EQ(dialog.pressOk(), range);
        EXPECT_EQ(dialog.editText(BrightnessGammaDialog::kGammaEdit, "-7"), std::nullopt);
        EXPECT_EQ(dialog.pressOk(), std::nullopt);
        EXPECT_EQ(dialog.settings().gamma, -7);
    }
}

// Both limits belong to the range, so 100 and -100 pass while 101 fails. "12x" checks that
// trailing letters are not ignored, and 99999999999 does not fit into a 32-bit integer.
INSTANTIATE_TEST_SUITE_P(, BrightnessGammaEdits,
                         ::testing::Values(EditTextCase{"100", true}, EditTextCase{"-100", true},
                                           EditTextCase{"35", true}, EditTextCase{"101", false},
                                           EditTextCase{"-150", false}, EditTextCase{"12x", false},
                                           EditTextCase{"", false},
                                           EditTextCase{"99999999999", false}));

TEST_F(BrightnessGammaDialogTest, TheSharpenCountCannotBeTyped) {
    // Typing here is ignored and not refused: the call reports no error, yet the text and the
    // count stay at 0. The count changes through pressSharpen.
    EXPECT_EQ(dialog.editText(BrightnessGammaDialog::kSharpenEdit, "7"), std::nullopt);
    EXPECT_EQ(dialog.editTextOf(BrightnessGammaDialog::kSharpenEdit), "0");
    EXPECT_EQ(dialog.settings().sharpenTimes, 0);
}

} // namespace
