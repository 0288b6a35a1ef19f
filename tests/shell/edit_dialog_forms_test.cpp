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

// Sizes are counted from 0, so the third size is choice 2, which is where a default ResizeRecord
// opens. The radio's index and record().choice must stay the same number: a click on radio 0 has
// to give choice 0.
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
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("OK"));
    EXPECT_EQ(buttons[0]->sizeHint(), kDialogButtonSize);
    // accept() is not called here, so the Accepted result shows that the click itself reaches the
    // dialog.
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// Holds the photo that the request only points to. The vector must keep its size and outlive each
// form built on the request; forms are locals of the test bodies, so they go before the fixture's
// members do.
class BrightnessGammaFormTest : public ::testing::Test {
protected:
    BrightnessGammaFormTest() : photo(640 * 480 * 3) {
        for (std::size_t i = 0; i < photo.size(); ++i) {
            // The remainder is taken before 60 is added, so the bytes run from 60 to 179: i = 17
            // gives 60 + 119 = 179 and i = 18 wraps to 60 + 6 = 66. That leaves room below and
            // above for a brightness change.
            photo[i] = static_cast<std::uint8_t>(60 + (i * 7) % 120);
        }
        request.pixels = photo.data();
        request.width = 640;
        request.height = 480;
        request.sharpen = {10.0F, 0.5F, 1.0F};
    }
    std::vector<std::uint8_t> photo;
    BrightnessGammaRequest request;
    QStringList prompts;
};

TEST_F(BrightnessGammaFormTest, UpDownClicksMoveTheEditAndTheTrackBar) {
    BrightnessGammaForm form(request, nullptr, [this](const QString& text) { prompts << text; });
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Brightness & Gamma"));
    EXPECT_EQ(form.edit(State::kBrightnessEdit)->text(), QStringLiteral("0"));
    ASSERT_FALSE(form.preview()->pixmap().isNull());
    // 640 x 480 shrinks to a fifth on both sides, 128 x 96, so the 4:3 shape is kept.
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
    // Gamma stood at -1 after the one click down, and a page step adds 10, hence 9.
    EXPECT_EQ(form.edit(State::kGammaEdit)->text(), QStringLiteral("9"));
    EXPECT_EQ(form.state().settings().gamma, 9);

    QTest::mouseClick(form.sharpenButton(), Qt::LeftButton);
    EXPECT_EQ(form.edit(State::kSharpenEdit)->text(), QStringLiteral("1"));
    form.balanceBox()->setChecked(true);
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The whole settings value is compared: three clicks up, the page step's 9, the checked box
    // and one press of Sharpen.
    EXPECT_EQ(form.state().settings(), (develop::BrightnessGammaSettings{3, 9, true, 1}));
    EXPECT_TRUE(prompts.isEmpty());
}

TEST_F(BrightnessGammaFormTest, AnOutOfRangeEditIsRefusedWithTheRangeMessage) {
    BrightnessGammaForm form(request, nullptr, [this](const QString& text) { prompts << text; });
    form.show();
    QLineEdit* gamma = form.edit(State::kGammaEdit);
    gamma->setFocus();
    // Nothing is selected, so the digits go in after the "0" already in the box. The value passes
    // through 1 and 15, and the last key makes 150, which is over 100 and leaves the track bar at
    // 15.
    QTest::keyClicks(gamma, QStringLiteral("150"));
    // While typing, "01" and "015" move the track bar; "0150" is not refused yet.
    EXPECT_TRUE(prompts.isEmpty()) << prompts.join(" | ").toStdString();
    EXPECT_EQ(form.trackBar(Level::Gamma)->value(), 15);
    // Committed (Enter), it is refused with its range.
    QTest::keyClick(gamma, Qt::Key_Return);
    EXPECT_EQ(prompts, QStringList{QStringLiteral("Enter an integer between -100 and 100.")});
    EXPECT_EQ(form.trackBar(Level::Gamma)->value(), 15);
    // Enter in a QDialog can press a push button as well as commit the edit. Had it pressed
    // Sharpen, this count would be 1.
    EXPECT_EQ(form.edit(State::kSharpenEdit)->text(), QStringLiteral("0"))
        << "Enter pressed Sharpen";

    // OK refuses it again and gives the field the focus back.
    prompts.clear();
    // The focus is moved away first, so that finding it on gamma afterwards proves the refusal put
    // it back. Leaving the box and the OK together may give only one message, as prompts was
    // cleared before both.
    form.edit(State::kBrightnessEdit)->setFocus();
    form.accept();
    EXPECT_EQ(form.focusWidget(), gamma);
    EXPECT_EQ(prompts, QStringList{QStringLiteral("Enter an integer between -100 and 100.")});
    // A dialog that was never closed also has a result other than Accepted, so the visibility
    // check below is what shows it stayed open.
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_TRUE(form.isVisible());

    // Selecting the text makes "45" replace "0150" instead of being added to it.
    gamma->selectAll();
    QTest::keyClicks(gamma, QStringLiteral("45"));
    EXPECT_EQ(form.trackBar(Level::Gamma)->value(), 45);
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.state().settings().gamma, 45);
}

TEST_F(BrightnessGammaFormTest, ANegativeNumberCanBeTypedDigitByDigit) {
    BrightnessGammaForm form(request, nullptr, [this](const QString& text) { prompts << text; });
    form.show();
    struct Case {
        int editId;
        Level level;
        const char* typed;
        int value;
    };
    const Case cases[] = {{State::kBrightnessEdit, Level::Brightness, "-35", -35},
                          {State::kGammaEdit, Level::Gamma, "-100", -100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit* box = form.edit(c.editId);
        box->setFocus();
        // With the old number selected the minus sign replaces it; otherwise the box would hold
        // both.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Minus);
        EXPECT_EQ(box->text(), QStringLiteral("-")) << "the minus sign alone stays";
        // mid(1) drops the minus sign typed above, so "-35" sends "35" and the box passes through
        // "-3" on its way.
        QTest::keyClicks(box, QString::fromLatin1(c.typed).mid(1));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(form.trackBar(c.level)->value(), c.value);
    }
    // The focus leaving the last box, then OK: no refusal on the way.
    form.edit(State::kBrightnessEdit)->setFocus();
    form.accept();
    EXPECT_TRUE(prompts.isEmpty()) << prompts.join(" | ").toStdString();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.state().settings().brightness, -35);
    EXPECT_EQ(form.state().settings().gamma, -100);
}

TEST_F(BrightnessGammaFormTest, OkCommitsAValueStillBeingTyped) {
    BrightnessGammaForm form(request, nullptr, [this](const QString& text) { prompts << text; });
    form.show();
    QLineEdit* brightness = form.edit(State::kBrightnessEdit);
    brightness->setFocus();
    brightness->selectAll();
    QTest::keyClicks(brightness, QStringLiteral("-"));
    // OK with "-" in the box: the range message, the dialog stays.
    form.accept();
    EXPECT_EQ(prompts, QStringList{QStringLiteral("Enter an integer between -100 and 100.")});
    EXPECT_NE(form.result(), QDialog::Accepted);
    // The refused OK must leave the "-" in the box, unselected, because the 7 is added to it to
    // make "-7".
    QTest::keyClicks(brightness, QStringLiteral("7"));
    prompts.clear();
    form.accept();
    EXPECT_TRUE(prompts.isEmpty()) << prompts.join(" | ").toStdString();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.state().settings().brightness, -7);
}

} // namespace
