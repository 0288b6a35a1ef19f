// The "PRINT PARAMETER" dialog: the paper layout of the photo page (A4 with one of eight
// positions, A6 centred, or Other with margins in inches). It only edits a copy of the four
// print settings; OK checks the margin edits and hands the settings back, Cancel discards them.
// Which controls are enabled follows the chosen paper mode (print_parameter_rules.h).
#ifndef LUMETTA_PRINT_PARAMETER_DIALOG_H
#define LUMETTA_PRINT_PARAMETER_DIALOG_H

#include "print_parameter_rules.h"
#include "print_settings.h"

#include <QDialog>
#include <array>
#include <functional>

class QButtonGroup;
class QLineEdit;
class QRadioButton;

class PrintParameterDialog final : public QDialog {
    Q_OBJECT

public:
    // Shows the prompt that refuses an OK; by default a message box over the dialog.
    using Prompt = std::function<void(const QString& text)>;

    // Opens on `stored` (damaged values shown as their defaults).
    explicit PrintParameterDialog(const PrintSettings& stored, QWidget* parent = nullptr,
                                  Prompt prompt = {});

    // The settings OK accepted; the stored ones (repaired) until then.
    PrintSettings record() const { return settings_; }

    // The controls, in the order of the dialog's tab chain.
    QRadioButton* paperModeRadio(std::int32_t paperMode) const;
    QRadioButton* positionRadio(std::int32_t position) const;
    QLineEdit* topEdit() const { return top_; }
    QLineEdit* leftEdit() const { return left_; }

    // OK: stores the settings and closes, or shows the prompt, puts the focus in the edit that
    // refused and stays open.
    void accept() override;

private:
    void applyEnabling();
    PrintParameterEntries entries() const;

    Prompt prompt_;
    PrintSettings settings_;
    QButtonGroup* paperModes_ = nullptr;
    QButtonGroup* positions_ = nullptr;
    std::array<QRadioButton*, 3> paperModeRadios_{};
    std::array<QRadioButton*, kA4Positions> positionRadios_{};
    QLineEdit* top_ = nullptr;
    QLineEdit* left_ = nullptr;
};

#endif
