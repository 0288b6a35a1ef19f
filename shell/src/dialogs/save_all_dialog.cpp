// The Save All dialog's Qt form.
#include "save_all_dialog.h"

#include "picture_savers.h"
#include "string_table.h"
#include "ui.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Edits the name prefix, the folder and the picture format for Save All. The format radios are
// built from the picture savers that offer a Save All choice, and each radio carries its saver's
// extension as object name, which is the key from the record to the button and back. accept and
// browse both read the widgets through record(), so they work on what is on screen and not on the
// start values. OK closes the dialog only when saveAllLengthFault has nothing to report.
QString text(const char* latin1) {
    return QString::fromLatin1(latin1);
}

} // namespace

CSaveAllDialog::CSaveAllDialog(const SaveAllRecord& start, Ui& ui, QWidget* parent)
    : QDialog(parent), ui_(ui) {
    setWindowTitle(text(strings::kSaveAllCaption));
    auto* grid = new QGridLayout;
    prefix_ = new QLineEdit(start.savePrefix, this);
    // Typing stops at the limit; the path has no such stop because Browser may put a longer
    // folder into it, which OK then refuses.
    prefix_->setMaxLength(kSavePrefixMaxChars);
    path_ = new QLineEdit(start.savePath, this);
    prefix_->setAccessibleName(text(strings::kAccessiblePrefix));
    prefix_->setAccessibleDescription(text(strings::kAccessiblePrefixDescription));
    path_->setAccessibleName(text(strings::kAccessiblePath));
    path_->setAccessibleDescription(text(strings::kAccessiblePathDescription));
    browser_ = new QPushButton(text(strings::kSaveAllBrowser), this);
    // A push button in a dialog is otherwise an auto-default one, and Enter in the prefix or path
    // box could open the folder chooser instead of pressing OK.
    browser_->setAutoDefault(false);
    auto* formats = new QButtonGroup(this);
    for (const imaging::PictureSaver& saver : imaging::pictureSavers()) {
        // A saver without a choice text gets no radio, so a start format that names it is treated
        // like an unknown one below.
        if (saver.saveAllChoice == nullptr) {
            continue;
        }
        auto* button = new QRadioButton(text(saver.saveAllChoice), this);
        button->setObjectName(QLatin1String(saver.extension));
        formats->addButton(button);
        formats_.append(button);
    }
    // An unknown or empty format falls back to the first radio, so one is checked from the start.
    // This needs at least one saver with a Save All choice, because front() requires a list that
    // is not empty.
    QRadioButton* chosen = formatButton(start.saveFormat);
    (chosen != nullptr ? chosen : formats_.front())->setChecked(true);

    auto* prefixLabel = new QLabel(text(strings::kSaveAllPrefix), this);
    prefixLabel->setBuddy(prefix_);
    auto* pathLabel = new QLabel(text(strings::kSaveAllPath), this);
    pathLabel->setBuddy(path_);
    grid->addWidget(prefixLabel, 0, 0);
    grid->addWidget(prefix_, 0, 1);
    grid->addWidget(pathLabel, 1, 0);
    grid->addWidget(path_, 1, 1);
    grid->addWidget(browser_, 1, 2);
    grid->addWidget(new QLabel(text(strings::kSaveAllFormat), this), 2, 0);
    auto* formatRow = new QHBoxLayout;
    for (QRadioButton* button : formats_) {
        formatRow->addWidget(button);
    }
    formatRow->addStretch();
    grid->addLayout(formatRow, 2, 1);

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(text(strings::kButtonOk), QDialogButtonBox::AcceptRole);
    buttons->addButton(text(strings::kButtonCancel), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSaveAllDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSaveAllDialog::reject);
    connect(browser_, &QPushButton::clicked, this, &CSaveAllDialog::browse);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

SaveAllRecord CSaveAllDialog::record() const {
    SaveAllRecord record;
    record.savePrefix = prefix_->text();
    record.savePath = path_->text();
    // The button group is exclusive, so at most one radio supplies the format.
    for (const QRadioButton* button : formats_) {
        if (button->isChecked()) {
            record.saveFormat = button->objectName();
        }
    }
    return record;
}

// The comparison is exact, including case: "BMP" does not find a button named "bmp". Without a
// match the result is null, which the constructor relies on for its fallback.
QRadioButton* CSaveAllDialog::formatButton(const QString& extension) const {
    for (QRadioButton* button : formats_) {
        if (button->objectName() == extension) {
            return button;
        }
    }
    return nullptr;
}

void CSaveAllDialog::accept() {
    // An empty text means that the lengths are accepted. Any other text is shown to the user, and
    // the dialog stays open with the entries as typed.
    const QString fault = saveAllLengthFault(record());
    if (!fault.isEmpty()) {
        ui_.message(fault);
        return;
    }
    QDialog::accept();
}

void CSaveAllDialog::browse() {
    // A copy of the current entries is passed on, so the path typed so far goes with it. Only the
    // path is written back, and only on success, so a failed or cancelled choice leaves the box as
    // it was.
    SaveAllRecord edited = record();
    if (browseSavePath(edited, ui_)) {
        path_->setText(edited.savePath);
    }
}
