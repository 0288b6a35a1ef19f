// The Qt forms of the photo edit dialogs on the offscreen platform: the Resize form's buttons and
// the Brightness & Gamma form's controls kept in step through the dialog's state, its range
// message and its OK.
#include "dialog_button.h"
#include "edit_dialog_forms.h"
#include "picture_button.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Level = develop::BrightnessGammaDialog::Level;
using State = develop::BrightnessGammaDialog;

// sizeRadio and choice both count from zero, so choice 2 is the third button, the one a default
// ResizeRecord opens on.
TEST(ResizeForm, OpensOnTheThirdSizeAndReturnsTheOneChecked) {
    ResizeForm form{ResizeRecord{}};
    EXPECT_EQ(form.windowTitle(), QStringLiteral(" Resize Image"));
    auto* group = form.findChild<QGroupBox*>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QStringLiteral("Select  new  size"));
    EXPECT_EQ(form.sizeRadio(2)->text(), QStringLiteral(" 640 x 480"));
    EXPECT_TRUE(form.sizeRadio(2)->isChecked());
    EXPECT_EQ(form.record().choice, 2);
    form.show();
    QTest::mouseClick(form.sizeRadio(0), Qt::LeftButton);
    EXPECT_EQ(form.sizeRadio(0)->text(), QStringLiteral("1024 x 768"));
    EXPECT_EQ(form.record().choice, 0);

    // OK and Cancel are the dialogs' picture buttons.
    const QList<DialogButton*> buttons = form.findChildren<DialogButton*>();
    // The exact count guards the indexing below, which also relies on OK coming before Cancel
    // among the form's children.
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("OK"));
    EXPECT_EQ(buttons[0]->sizeHint(), kDialogButtonSize);
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

class BrightnessGammaFormTest : public ::testing::Test {
protected:
    // Three bytes a pixel without row padding: 640 * 480 * 3 = 921600 bytes, and a row of 1920 is
    // already a multiple of four.
    BrightnessGammaFormTest() : photo(640 * 480 * 3) {
        for (std::size_t i = 0; i < photo.size(); ++i) {
            // The pattern runs from 60 to 179, clear of both ends of the byte range: i = 17 gives
            // 60 + 119 = 179, and i = 18 wraps to 60 + 6 = 66.
            photo[i] = static_cast<std::uint8_t>(60 + (i * 7) % 120);
        }
        // The request holds a bare pointer into photo, so the vector must not be resized or
        // destroyed while a form uses the request.
        request.pixels = photo.data();
        request.width = 640;
        request.height = 480;
        request.sharpen = {10.0F, 0.5F, 1.0F};
    }
    std::vector<std::uint8_t> photo;
    BrightnessGammaRequest request;
    // Collects the texts that the form hands to its callback, so a test can check them without a
    // message box.
    QStringList prompts;
};

TEST_F(BrightnessGammaFormTest, UpDownClicksMoveTheEditAndTheTrackBar) {
    BrightnessGammaForm form(request, nullptr, [this](const QString& text) { prompts << text; });
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Brightness & Gamma"));
    EXPECT_EQ(form.edit(State::kBrightnessEdit)->text(), QStringLiteral("0"));
    ASSERT_FALSE(form.preview()->pixmap().isNull());
    // The preview is a fifth of the photo on both sides: 640 / 5 = 128 and 480 / 5 = 96.
    EXPECT_EQ(form.preview()->pixmap().size(), QSize(128, 96));
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(form.upButton(Level::Brightness), Qt::LeftButton);
    }
    QTest::mouseClick(form.downButton(Level::Gamma), Qt::LeftButton);
    EXPECT_EQ(form.edit(State::kBrightnessEdit)->text(), QStringLiteral("3"));
    EXPECT_EQ(form.trackBar(Level::Brightness)->value(), 3);
    EXPECT_EQ(form.edit(State::kGammaEdit)->text(), QStringLiteral("-1"));
    EXPECT_EQ(form.trackBar(Level::Gamma)->value(), -1);

    // A page step of the track bar is a move the edit follows.
    form.trackBar(Level::Gamma)->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // The page starts from the -1 left by the down click and adds 10, which gives 9.
    EXPECT_EQ(form.edit(State::kGammaEdit)->text(), QStringLiteral("9"));
    EXPECT_EQ(form.state().settings().gamma, 9);

    QTest::mouseClick(form.sharpenButton(), Qt::LeftButton);
    EXPECT_EQ(form.edit(State::kSharpenEdit)->text(), QStringLiteral("1"));
    form.balanceBox()->setChecked(true);
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The values in order are three brightness clicks, the paged gamma, the checked balance box
    // and one sharpen click.
    EXPECT_EQ(form.state().settings(), (develop::BrightnessGammaSettings{3, 9, true, 1}));
    EXPECT_TRUE(prompts.isEmpty());
}

TEST_F(BrightnessGammaFormTest, AnOutOfRangeEditIsRefusedWithTheRangeMessage) {
    BrightnessGammaForm form(request, nullptr, [this](const QString& text) { prompts << text; });
    form.show();
    QLineEdit* gamma = form.edit(State::kGammaEdit);
    gamma->setFocus();
    QTest::keyClicks(gamma, QStringLiteral("150"));
    ASSERT_FALSE(prompts.isEmpty());
    EXPECT_EQ(prompts.back(), QStringLiteral("Enter an integer between -100 and 100."));
    // Each key is a change of the text: "1" and "15" were taken, "150" is refused.
    EXPECT_EQ(prompts.size(), 1);
    // The refused text does not reach the dialog's state, so the track bar stays at 15, the last
    // value taken.
    EXPECT_EQ(form.trackBar(Level::Gamma)->value(), 15);

    // OK refuses it again and gives the field the focus back.
    prompts.clear();
    // Focus is moved away first, so finding it on the gamma field afterwards shows that accept()
    // put it there.
    form.edit(State::kBrightnessEdit)->setFocus();
    form.accept();
    EXPECT_EQ(form.focusWidget(), gamma);
    EXPECT_EQ(prompts, QStringList{QStringLiteral("Enter an integer between -100 and 100.")});
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_TRUE(form.isVisible());

    // Selecting the refused text makes the next key replace it; otherwise the digits would be
    // added to "150" and stay out of range.
    gamma->selectAll();
    QTest::keyClicks(gamma, QStringLiteral("45"));
    EXPECT_EQ(form.trackBar(Level::Gamma)->value(), 45);
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.state().settings().gamma, 45);
}

} // namespace
