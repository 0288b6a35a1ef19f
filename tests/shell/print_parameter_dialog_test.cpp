// The PRINT PARAMETER form on the offscreen platform: its texts, the radios and edits it opens
// with, the enabling that follows a paper-mode click, OK refused with the framework's prompt
// and the focus in the edit, OK storing the four settings, and Cancel keeping none.
#include "print_parameter_dialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>

namespace {

// A click on a radio's indicator (its widget may be stretched wider than indicator and text).
void click(QRadioButton* radio) {
    // The point is 6 pixels in from the left edge at mid height. Given no point, QTest would aim
    // at the widget's centre, which in a stretched radio can lie beyond the part that reacts.
    QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(6, radio->height() / 2));
}

// Each dialog gets a callback that appends its prompts to a list here, so a refused OK can be
// checked without a message box blocking the test. The callback captures the fixture, so a dialog
// must not outlive it; the tests keep theirs in locals, which are gone before the fixture is.
class PrintParameterDialogTest : public ::testing::Test {
protected:
    std::unique_ptr<PrintParameterDialog> open(const PrintSettings& stored) {
        auto dialog = std::make_unique<PrintParameterDialog>(
            stored, nullptr, [this](const QString& text) { prompts.append(text); });
        // The position, focus and visibility checks need a shown dialog. show() returns at once
        // where exec() would wait, so the test goes on to drive the form itself.
        dialog->show();
        return dialog;
    }
    // Matches the whole text of a label, ampersands included. Radio captions are not labels and
    // are not found here.
    static bool shows(const QDialog& dialog, const QString& text) {
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->text() == text) {
                return true;
            }
        }
        return false;
    }
    // Collects across a whole test, so a second refusal adds to the first one's entry.
    QStringList prompts;
};

TEST_F(PrintParameterDialogTest, ShowsItsCaptionRadiosAndTexts) {
    auto dialog = open(PrintSettings{});
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("PRINT PARAMETER"));
    EXPECT_EQ(dialog->paperModeRadio(PaperA4)->text(), QStringLiteral("A&4 paper mode"));
    EXPECT_EQ(dialog->paperModeRadio(PaperA6)->text(), QStringLiteral("A&6 paper mode"));
    EXPECT_EQ(dialog->paperModeRadio(PaperOther)->text(), QStringLiteral("&Other paper mode"));
    for (const char* line : {"select one of the printing photo methods.", "select photo position",
                             "(for 640x480 photo)", "centered picture", "(for 320x200 photo)",
                             "(for 800x600 photo)", "Margins:  (unit inch)",
                             "default are zero both", "(for any resolution)", "&Top:", "&Left:"}) {
        EXPECT_TRUE(shows(*dialog, QString::fromLatin1(line))) << line;
    }
    // The eight position radios are untitled, two across and four down in order.
    for (int p = 0; p < 8; ++p) {
        QRadioButton* radio = dialog->positionRadio(p);
        ASSERT_NE(radio, nullptr);
        EXPECT_TRUE(radio->text().isEmpty());
        const QPoint at = radio->mapTo(dialog.get(), QPoint(0, 0));
        // The top radio of the same column is the reference: radio 5 must share its x with radio 1
        // and, below, lie lower than radio 3.
        const QPoint first = dialog->positionRadio(p % 2)->mapTo(dialog.get(), QPoint(0, 0));
        EXPECT_EQ(at.x(), first.x()) << p;
        if (p >= 2) {
            EXPECT_GT(at.y(), dialog->positionRadio(p - 2)->mapTo(dialog.get(), QPoint(0, 0)).y());
        }
    }
    // The loop compares within a column only; this puts the even column left of the odd one.
    EXPECT_LT(dialog->positionRadio(0)->mapTo(dialog.get(), QPoint(0, 0)).x(),
              dialog->positionRadio(1)->mapTo(dialog.get(), QPoint(0, 0)).x());
}

TEST_F(PrintParameterDialogTest, OpensOnTheStoredSettingsWithTheirEnabling) {
    auto a4 = open(PrintSettings{});
    EXPECT_TRUE(a4->paperModeRadio(PaperA4)->isChecked());
    EXPECT_TRUE(a4->positionRadio(0)->isChecked());
    EXPECT_TRUE(a4->positionRadio(5)->isEnabled());
    EXPECT_FALSE(a4->topEdit()->isEnabled());
    EXPECT_EQ(a4->topEdit()->text(), QStringLiteral("0"));

    auto other = open({1.5f, 2.0f, PaperOther, 6});
    EXPECT_TRUE(other->paperModeRadio(PaperOther)->isChecked());
    EXPECT_TRUE(other->positionRadio(6)->isChecked());
    // Position 6 stays checked while disabled, so the choice is still visible in a mode that does
    // not offer it.
    EXPECT_FALSE(other->positionRadio(6)->isEnabled());
    EXPECT_TRUE(other->topEdit()->isEnabled());
    EXPECT_TRUE(other->leftEdit()->isEnabled());
    EXPECT_EQ(other->topEdit()->text(), QStringLiteral("1.5"));
    EXPECT_EQ(other->leftEdit()->text(), QStringLiteral("2"));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Three bad values at once: NaN must show as 0, mode 7 as A4 and position -1 as the first
    // radio.
    auto damaged = open({nan, 0.0f, 7, -1});
    EXPECT_TRUE(damaged->paperModeRadio(PaperA4)->isChecked());
    EXPECT_TRUE(damaged->positionRadio(0)->isChecked());
    EXPECT_EQ(damaged->topEdit()->text(), QStringLiteral("0"));
}

TEST_F(PrintParameterDialogTest, ClickingAPaperModeAppliesItsEnabling) {
    auto dialog = open(PrintSettings{});
    // A6 enables neither group, Other the edits alone, A4 the positions alone. Ending on A4 shows
    // that the enabling is also undone.
    click(dialog->paperModeRadio(PaperA6));
    EXPECT_TRUE(dialog->paperModeRadio(PaperA6)->isChecked());
    EXPECT_FALSE(dialog->positionRadio(0)->isEnabled());
    EXPECT_FALSE(dialog->topEdit()->isEnabled());
    EXPECT_FALSE(dialog->leftEdit()->isEnabled());
    click(dialog->paperModeRadio(PaperOther));
    EXPECT_FALSE(dialog->positionRadio(7)->isEnabled());
    EXPECT_TRUE(dialog->topEdit()->isEnabled());
    EXPECT_TRUE(dialog->leftEdit()->isEnabled());
    click(dialog->paperModeRadio(PaperA4));
    EXPECT_TRUE(dialog->positionRadio(7)->isEnabled());
    EXPECT_FALSE(dialog->topEdit()->isEnabled());
}

TEST_F(PrintParameterDialogTest, OkRefusesABadMarginAndKeepsTheDialogOpen) {
    auto dialog = open({0.0f, 0.0f, PaperOther, 0});
    dialog->leftEdit()->setText(QStringLiteral("101"));
    dialog->accept();
    EXPECT_EQ(prompts, QStringList{QStringLiteral("Enter a number between 0 and 100.")});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(dialog->focusWidget(), dialog->leftEdit());
    EXPECT_EQ(dialog->record(), (PrintSettings{0.0f, 0.0f, PaperOther, 0}));

    dialog->topEdit()->setText(QStringLiteral("one"));
    dialog->accept();
    EXPECT_EQ(prompts.last(), QStringLiteral("Enter a number."));
    EXPECT_EQ(dialog->focusWidget(), dialog->topEdit());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(PrintParameterDialogTest, OkStoresTheChosenSettings) {
    auto dialog = open(PrintSettings{});
    click(dialog->positionRadio(3));
    click(dialog->paperModeRadio(PaperOther));
    dialog->topEdit()->setText(QStringLiteral("1.5"));
    dialog->leftEdit()->setText(QStringLiteral(" 2.0 "));
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    EXPECT_TRUE(prompts.isEmpty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->record(), (PrintSettings{1.5f, 2.0f, PaperOther, 3}));
}

TEST_F(PrintParameterDialogTest, CancelKeepsTheStoredSettings) {
    auto dialog = open({0.0f, 0.0f, PaperA4, 4});
    click(dialog->paperModeRadio(PaperA6));
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(dialog->record(), (PrintSettings{0.0f, 0.0f, PaperA4, 4}));
}

} // namespace
