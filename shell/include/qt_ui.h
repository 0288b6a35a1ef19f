// The program's Ui: modal message boxes with an OK button, caption "LUMETTA" unless a command
// names another, over the main window.
#ifndef LUMETTA_QT_UI_H
#define LUMETTA_QT_UI_H

#include "ui.h"

#include <QPointer>
#include <QWidget>

class QtUi final : public Ui {
public:
    // The boxes are centred over parent, or over the active window while parent is null.
    explicit QtUi(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void message(const QString& text, const QString& caption) override;

private:
    QPointer<QWidget> parent_;
};

#endif
