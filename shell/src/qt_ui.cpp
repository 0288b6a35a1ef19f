// The program's Ui.
#include "qt_ui.h"

#include <QApplication>
#include <QMessageBox>

// Shows plain text in a modal box over parent_, or over the active window when parent_ is null.
void QtUi::message(const QString& text, const QString& caption) {
    QWidget* parent = parent_ != nullptr ? parent_.data() : QApplication::activeWindow();
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
