// The dialogs' picture buttons.
#include "dialog_button.h"

#include "string_table.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>

#include <cstring>

namespace {

// What a screen reader says for each picture button of the dialogs.
struct SpokenButton {
    // Compared byte for byte with the button's caption in Latin-1.
    const char* caption;
    const char* name;
    const char* description;
};

constexpr SpokenButton kSpokenButtons[] = {
    {strings::kButtonOk, strings::kAccessibleOk, strings::kAccessibleOkDescription},
    {strings::kButtonCancel, strings::kAccessibleCancel, strings::kAccessibleCancelDescription},
    {strings::kButtonSet, strings::kAccessibleSet, strings::kAccessibleSetDescription},
};

} // namespace

DialogButton::DialogButton(const QString& caption, QWidget* parent, const DataFolders& folders)
    : QAbstractButton(parent), pictures_(loadDialogButtonPictures(caption, folders)) {
    setText(caption);
    // The caption is the spoken name of a button that kSpokenButtons does not list.
    setAccessibleName(caption);
    const QByteArray latin1 = caption.toLatin1();
    for (const SpokenButton& spoken : kSpokenButtons) {
        if (std::strcmp(spoken.caption, latin1.constData()) == 0) {
            setAccessibleName(QString::fromLatin1(spoken.name));
            setAccessibleDescription(QString::fromLatin1(spoken.description));
        }
    }
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

// Disabled wins over pressed, and pressed over focused: a focused button held down shows its
// pressed picture.
PictureRole DialogButton::shownRole() const {
    return shownPictureRole(*this);
}

void DialogButton::keyPressEvent(QKeyEvent* event) {
    // Enter presses the focused picture button, as Space does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        // Shows the button down for a moment before clicked is emitted, as a mouse press would.
        animateClick();
        event->accept();
        // The base class is not called, so the key does not go on to the dialog, which takes Enter
        // for its default button.
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void DialogButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The pressed, focused and disabled pictures are read the first time they are asked for here.
    painter.drawPixmap(0, 0, pictures_.forRole(shownRole()));
}

// Makes both buttons as children of the dialog and returns them through ok and cancel. Cancel is
// already wired to reject(); ok is left unconnected for the caller. The row has no parent until
// the caller adds it to a layout.
QHBoxLayout* dialogButtonRow(QDialog* dialog, DialogButton*& ok, DialogButton*& cancel,
                             const QString& okCaption) {
    ok = new DialogButton(okCaption, dialog);
    cancel = new DialogButton(QString::fromLatin1(strings::kButtonCancel), dialog);
    QObject::connect(cancel, &QAbstractButton::clicked, dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    // Equal stretches at both ends keep the pair centred.
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    row->addStretch(1);
    return row;
}
