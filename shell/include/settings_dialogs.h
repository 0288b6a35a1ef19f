// The Qt forms of the settings and camera dialogs. Each only edits its record (or, for the
// exposure dialog, hands SET's level to the action it was given); the rules are in
// settings_rules.h. OK, Cancel and SET are picture buttons.
#ifndef LUMETTA_SETTINGS_DIALOGS_H
#define LUMETTA_SETTINGS_DIALOGS_H

#include "settings_records.h"

#include <QDialog>

#include <array>
#include <functional>

class DialogButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class LevelSpin;

// " Options": the two background lists and the three sound radios.
class OptionsDialog final : public QDialog {
    Q_OBJECT

public:
    explicit OptionsDialog(const OptionsRecord& start, QWidget* parent = nullptr);
    // The choices shown now.
    OptionsRecord record() const;

    QComboBox* indexList() const { return index_; }
    QComboBox* photoList() const { return photo_; }
    QRadioButton* soundRadio(int mode) const;
    DialogButton* okButton() const { return ok_; }
    DialogButton* cancelButton() const { return cancel_; }

private:
    QComboBox* index_ = nullptr;
    QComboBox* photo_ = nullptr;
    std::array<QRadioButton*, 3> sounds_{};
    DialogButton* ok_ = nullptr;
    DialogButton* cancel_ = nullptr;
};

// "  Option": the port list, the disabled rate list, and beside each COM entry the device it
// stands for, picked from the ports the system lists or typed.
class PreferenceDialog final : public QDialog {
    Q_OBJECT

public:
    explicit PreferenceDialog(const PreferenceRecord& start, QWidget* parent = nullptr);
    PreferenceRecord record() const;

    QComboBox* portList() const { return port_; }
    QComboBox* rateList() const { return rate_; }
    // The device of COM entry 0 to 3 (an editable list).
    QComboBox* deviceList(int entry) const;
    DialogButton* okButton() const { return ok_; }
    DialogButton* cancelButton() const { return cancel_; }

private:
    PreferenceRecord start_;
    QComboBox* port_ = nullptr;
    QComboBox* rate_ = nullptr;
    std::array<QComboBox*, 4> devices_{};
    DialogButton* ok_ = nullptr;
    DialogButton* cancel_ = nullptr;
};

// "About  Lumetta".
class AboutDialog final : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialog(const AboutRecord& about, QWidget* parent = nullptr);
    // Everything the box says, line by line.
    QString shownText() const;

private:
    QLabel* text_ = nullptr;
};

// "  Set  Exposure  Time": the level display and its spin control (1 to 9, starting at 1; the
// up arrow and the Up key raise it, the down arrow and the Down key lower it), SET and Cancel. SET
// runs the action with the level shown (0 when the display holds no number) and closes the dialog
// when the action returns true.
class ExposureDialog final : public QDialog {
    Q_OBJECT

public:
    ExposureDialog(std::function<bool(int level)> set, QWidget* parent = nullptr);

    QLineEdit* display() const { return display_; }
    LevelSpin* spin() const { return spin_; }
    DialogButton* setButton() const { return set_; }
    DialogButton* cancelButton() const { return cancel_; }
    void pressSet();

private:
    // Up and Down: the level shown (from the one typed, if any) up or down by one.
    void stepLevel(int steps);

    std::function<bool(int level)> action_;
    QLineEdit* display_ = nullptr;
    LevelSpin* spin_ = nullptr;
    DialogButton* set_ = nullptr;
    DialogButton* cancel_ = nullptr;
};

// "Erase All Image": a warning icon, "Warning ! ! !", "It will delete all images !", OK and
// Cancel.
class EraseAllDialog final : public QDialog {
    Q_OBJECT

public:
    explicit EraseAllDialog(QWidget* parent = nullptr);
    DialogButton* okButton() const { return ok_; }
    DialogButton* cancelButton() const { return cancel_; }

private:
    DialogButton* ok_ = nullptr;
    DialogButton* cancel_ = nullptr;
};

#endif
