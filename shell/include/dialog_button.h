// A picture button of the program's dialogs: OK, Cancel and SET, each with its four pictures
// (normal, pressed, focused, disabled) named after its caption. Its caption stays its text, for the
// keyboard; a screen reader calls it "OK", "Cancel" or "Set" and says what it does. The pictures
// are all it draws. Space and Enter press it when it has the focus.
#ifndef LUMETTA_DIALOG_BUTTON_H
#define LUMETTA_DIALOG_BUTTON_H

#include "data_folders.h"
#include "picture_button.h"

#include <QAbstractButton>

class QDialog;
class QHBoxLayout;

class DialogButton final : public QAbstractButton {
    Q_OBJECT

public:
    explicit DialogButton(const QString& caption, QWidget* parent = nullptr,
                          const DataFolders& folders = DataFolders::standard());

    // The picture drawn now: disabled, else pressed while held down, else focused, else normal.
    PictureRole shownRole() const;
    const ButtonPictures& pictures() const { return pictures_; }
    // The picture's logical size: a picture drawn for a dense screen has more pixels.
    QSize sizeHint() const override { return pictures_.normal.deviceIndependentSize().toSize(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ButtonPictures pictures_;
};

// The row at the bottom of a dialog: its OK button (captioned okCaption: OK, or SET) and Cancel,
// side by side and centred. Cancel rejects the dialog; what OK does is the caller's to connect.
// The buttons and the row belong to the dialog once the row is in its layout.
QHBoxLayout* dialogButtonRow(QDialog* dialog, DialogButton*& ok, DialogButton*& cancel,
                             const QString& okCaption);

#endif
