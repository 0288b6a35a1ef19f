// The Save All dialog's Qt form: "Prefix  :" and "Path    :" edits, the "Format :" radio buttons
// (one per format the imaging layer's savers offer Save All: Bmp and Jpg), the Browser button, OK
// and Cancel. It only edits a SaveAllRecord; the rules
// (defaults, length limits, Browser) are the plain functions of save_all_record.h.
#ifndef LUMETTA_SAVE_ALL_DIALOG_H
#define LUMETTA_SAVE_ALL_DIALOG_H

#include "save_all_record.h"

#include <QDialog>
#include <QList>

class QLineEdit;
class QPushButton;
class QRadioButton;
class Ui;

class CSaveAllDialog final : public QDialog {
    Q_OBJECT

public:
    // Starts from `start`; Browser asks `ui` for the folder, and a refused OK is told through it.
    CSaveAllDialog(const SaveAllRecord& start, Ui& ui, QWidget* parent = nullptr);

    // The record as the controls show it now.
    SaveAllRecord record() const;

    QLineEdit* prefixEdit() const { return prefix_; }
    QLineEdit* pathEdit() const { return path_; }
    // The radio button of the format with `extension` ("JPG"); nullptr for one Save All does not
    // offer.
    QRadioButton* formatButton(const QString& extension) const;
    QPushButton* browserButton() const { return browser_; }
    QPushButton* okButton() const { return ok_; }

    // OK: accepts the record when its fields are within their limits, else says which limit
    // is exceeded and stays open.
    void accept() override;

private:
    void browse();

    Ui& ui_;
    QLineEdit* prefix_ = nullptr;
    QLineEdit* path_ = nullptr;
    // The format buttons in the savers' order, each with its saver's extension as its name.
    QList<QRadioButton*> formats_;
    QPushButton* browser_ = nullptr;
    QPushButton* ok_ = nullptr;
};

#endif
