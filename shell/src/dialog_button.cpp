// The dialogs' picture buttons.
#include "dialog_button.h"

#include "string_table.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPainter>

// Draws dialog buttons as whole pictures chosen by the button's current state, and builds the
// centred row of a confirming button and Cancel.
DialogButton::DialogButton(const QString& caption, QWidget* parent, const DataFolders& folders)
    : QAbstractButton(parent), pictures_(loadDialogButtonPictures(caption, folders)) {
    setText(caption);
    setAccessibleName(caption);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

PictureRole DialogButton::shownRole() const {
    return shownPictureRole(*this);
}

void DialogButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, pictures_.forRole(shownRole()));
}

// Hands both buttons back through the reference parameters. Cancel already rejects the dialog; the
// caller connects ok and puts the returned row, which has no parent yet, into a layout.
QHBoxLayout* dialogButtonRow(QDialog* dialog, DialogButton*& ok, DialogButton*& cancel,
                             const QString& okCaption) {
    ok = new DialogButton(okCaption, dialog);
    cancel = new DialogButton(QString::fromLatin1(strings::kButtonCancel), dialog);
    QObject::connect(cancel, &QAbstractButton::clicked, dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    row->addStretch(1);
    return row;
}
