// The dialogs' picture buttons.
#include "dialog_button.h"

#include <QPainter>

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
