// The Qt forms of the photo edit dialogs: " Resize Image" and "Brightness & Gamma". They only
// edit the dialogs' records; the Brightness & Gamma form turns each control's event into one call
// of the dialog's state (photo_edit.h) and shows what that computed.
#ifndef LUMETTA_EDIT_DIALOG_FORMS_H
#define LUMETTA_EDIT_DIALOG_FORMS_H

#include "edit_dialogs.h"
#include "photo_edit.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QToolButton;

class ResizeForm final : public QDialog {
    Q_OBJECT

public:
    explicit ResizeForm(const ResizeRecord& start, QWidget* parent = nullptr);
    // The record of the radio button checked now.
    ResizeRecord record() const;
    QRadioButton* sizeRadio(int choice) const { return radios_[static_cast<std::size_t>(choice)]; }

private:
    std::array<QRadioButton*, kResizeSizes.size()> radios_{};
};

class BrightnessGammaForm final : public QDialog {
    Q_OBJECT

public:
    // Shows the range message that refuses a field; by default a message box over the form.
    using Prompt = std::function<void(const QString& text)>;

    explicit BrightnessGammaForm(const BrightnessGammaRequest& request, QWidget* parent = nullptr,
                                 Prompt prompt = {});

    const develop::BrightnessGammaDialog& state() const { return state_; }

    // The controls.
    QSlider* trackBar(develop::BrightnessGammaDialog::Level level) const;
    QLineEdit* edit(int editId) const;
    QToolButton* upButton(develop::BrightnessGammaDialog::Level level) const;
    QToolButton* downButton(develop::BrightnessGammaDialog::Level level) const;
    QCheckBox* balanceBox() const { return balance_; }
    QPushButton* sharpenButton() const { return sharpen_; }
    QLabel* preview() const { return preview_; }

    // OK: a value still being typed is committed, then the fields' range checks; the message
    // and the focus on the refused field, or close.
    void accept() override;

private:
    // A whole number from -100 to 100, as typed so far.
    static bool isLevelInRange(const QString& typed);
    // Enter or the focus leaving box editId: the typed value goes to the dialog's state, which
    // checks its range.
    void commitEdit(int editId);
    void handle(const std::optional<develop::RangeRefusal>& refused);
    void showState();

    Prompt prompt_;
    develop::BrightnessGammaDialog state_;
    std::array<QSlider*, 2> tracks_{};
    std::array<QLineEdit*, 2> levelEdits_{};
    std::array<QToolButton*, 2> ups_{};
    std::array<QToolButton*, 2> downs_{};
    QLineEdit* sharpenEdit_ = nullptr;
    QCheckBox* balance_ = nullptr;
    QPushButton* sharpen_ = nullptr;
    QLabel* preview_ = nullptr;
};

// The message that refuses a field: "Enter an integer between -100 and 100.".
QString rangeMessage(const develop::RangeRefusal& refused);

#endif
