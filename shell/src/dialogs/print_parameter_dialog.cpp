// The PRINT PARAMETER form: three paper-mode radios, each with its box of details, and OK and
// Cancel. The rules it follows are plain functions of print_parameter_rules.h.
#include "print_parameter_dialog.h"

#include "string_table.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Shows stored print settings in a form and turns the user's entries back into settings on OK. The
// constructor fills the widgets from the sanitized record, and applyEnabling switches the position
// radios and margin boxes on or off to suit the paper mode, at the start and after each click on a
// mode. accept collects the widgets through entries() and leaves the judgement to
// acceptPrintParameter, which yields either new settings or a prompt. settings_ is replaced only
// in the first case; in the second the form stays open.
QString text(const char* latin1) {
    return QString::fromLatin1(latin1);
}

} // namespace

PrintParameterDialog::PrintParameterDialog(const PrintSettings& stored, QWidget* parent,
                                           Prompt prompt)
    : QDialog(parent), prompt_(std::move(prompt)), settings_(sanitizedPrintSettings(stored)) {
    setWindowTitle(text(strings::kPrintParameterCaption));
    // With no prompt given, a warning box stands in, so accept can call prompt_ without testing
    // it.
    if (!prompt_) {
        prompt_ = [this](const QString& message) {
            QMessageBox::warning(this, text(strings::kProgramTitle), message);
        };
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(text(strings::kPrintChooseMethod)));

    paperModes_ = new QButtonGroup(this);
    const char* modeCaptions[3] = {strings::kPrintA4Mode, strings::kPrintA6Mode,
                                   strings::kPrintOtherMode};
    // The mode serves as array index and as button id, so checkedId() gives the paper mode back
    // directly. This needs the modes to be consecutive and to run from 0 to 2, in the order of the
    // captions.
    for (int mode = PaperA4; mode <= PaperOther; ++mode) {
        paperModeRadios_[mode] = new QRadioButton(text(modeCaptions[mode]));
        paperModes_->addButton(paperModeRadios_[mode], mode);
    }

    // A4: eight untitled radios, two across and four down.
    layout->addWidget(paperModeRadios_[PaperA4]);
    auto* a4Box = new QGroupBox(text(strings::kPrintA4Box));
    auto* a4Layout = new QGridLayout(a4Box);
    a4Layout->addWidget(new QLabel(text(strings::kPrintSelectPosition)), 0, 0, 1, 2);
    positions_ = new QButtonGroup(this);
    for (int position = 0; position < kA4Positions; ++position) {
        positionRadios_[position] = new QRadioButton;
        positionRadios_[position]->setAccessibleName(QStringLiteral("position %1").arg(position));
        positions_->addButton(positionRadios_[position], position);
        // Row 0 holds the heading, so the radios start at row 1: position 5 lands in row 1 + 5 / 2
        // = 3, column 1. Eight positions fill rows 1 to 4, and the note below takes row 5.
        a4Layout->addWidget(positionRadios_[position], 1 + position / 2, position % 2);
    }
    a4Layout->addWidget(new QLabel(text(strings::kPrintFor640x480)), 5, 0, 1, 2);
    layout->addWidget(a4Box);

    // A6: centred, nothing to choose.
    layout->addWidget(paperModeRadios_[PaperA6]);
    auto* a6Box = new QGroupBox;
    auto* a6Layout = new QVBoxLayout(a6Box);
    for (const char* line : {strings::kPrintCentered, strings::kPrintFor320x200,
                             strings::kPrintFor640x480, strings::kPrintFor800x600}) {
        a6Layout->addWidget(new QLabel(text(line)));
    }
    layout->addWidget(a6Box);

    // Other: the two margins in inches.
    layout->addWidget(paperModeRadios_[PaperOther]);
    auto* otherBox = new QGroupBox;
    auto* otherLayout = new QGridLayout(otherBox);
    otherLayout->addWidget(new QLabel(text(strings::kPrintMargins)), 0, 0, 1, 2);
    top_ = new QLineEdit;
    left_ = new QLineEdit;
    auto* topLabel = new QLabel(text(strings::kPrintTop));
    auto* leftLabel = new QLabel(text(strings::kPrintLeft));
    // The buddy link lets a shortcut letter in a label move the focus to its box.
    topLabel->setBuddy(top_);
    leftLabel->setBuddy(left_);
    otherLayout->addWidget(topLabel, 1, 0);
    otherLayout->addWidget(top_, 1, 1);
    otherLayout->addWidget(leftLabel, 2, 0);
    otherLayout->addWidget(left_, 2, 1);
    otherLayout->addWidget(new QLabel(text(strings::kPrintMarginsDefault)), 3, 0, 1, 2);
    otherLayout->addWidget(new QLabel(text(strings::kPrintForAnyResolution)), 4, 0, 1, 2);
    layout->addWidget(otherBox);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(text(strings::kButtonOk));
    buttons->button(QDialogButtonBox::Cancel)->setText(text(strings::kButtonCancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &PrintParameterDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PrintParameterDialog::reject);
    layout->addWidget(buttons);

    // Taken from settings_ and not from stored, so the form shows the sanitized values. The mode
    // and the position index the radio arrays directly and must lie within them.
    const PrintParameterEntries shown = printParameterEntries(settings_);
    paperModeRadios_[shown.paperMode]->setChecked(true);
    positionRadios_[shown.position]->setChecked(true);
    top_->setText(shown.topText);
    left_->setText(shown.leftText);
    // Has to follow the setChecked calls, since it reads the checked mode. Checking a radio from
    // code does not emit idClicked, so the first state needs this direct call.
    applyEnabling();
    connect(paperModes_, &QButtonGroup::idClicked, this, [this](int) { applyEnabling(); });
}

QRadioButton* PrintParameterDialog::paperModeRadio(std::int32_t paperMode) const {
    // A mode outside PaperA4 to PaperOther gives null instead of reading past the array.
    return paperMode >= PaperA4 && paperMode <= PaperOther ? paperModeRadios_[paperMode] : nullptr;
}

QRadioButton* PrintParameterDialog::positionRadio(std::int32_t position) const {
    // Valid positions are 0 to kA4Positions - 1; others give null.
    return position >= 0 && position < kA4Positions ? positionRadios_[position] : nullptr;
}

// Disabling a control does not clear it, so a user who changes the mode and changes back finds the
// position and margins as they were.
void PrintParameterDialog::applyEnabling() {
    const PrintParameterEnabling enabling = printParameterEnabling(paperModes_->checkedId());
    for (QRadioButton* radio : positionRadios_) {
        radio->setEnabled(enabling.positions);
    }
    top_->setEnabled(enabling.margins);
    left_->setEnabled(enabling.margins);
}

// Disabled controls are read too, whatever the mode. The margins go out as typed text, and
// checkedId() is -1 if no radio of a group is checked.
PrintParameterEntries PrintParameterDialog::entries() const {
    return {paperModes_->checkedId(), positions_->checkedId(), top_->text(), left_->text()};
}

void PrintParameterDialog::accept() {
    const PrintParameterOutcome outcome = acceptPrintParameter(entries());
    if (!outcome.settings) {
        prompt_(outcome.prompt);
        // A refusal that does not name the left margin leads to the top one.
        QLineEdit* refused = outcome.refused == MarginField::Left ? left_ : top_;
        refused->setFocus();
        // With the whole text selected, the next keystroke replaces the refused value.
        refused->selectAll();
        return;
    }
    // Stored before QDialog::accept, which emits accepted and ends exec, so code that reacts to
    // the closing finds the new settings.
    settings_ = *outcome.settings;
    QDialog::accept();
}
