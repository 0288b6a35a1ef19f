// How commands reach the user: message boxes, pickers and the results of modal dialogs.
// The program implements it with Qt widgets; tests implement it with recorded answers, so that
// every command runs without a display.
#ifndef LUMETTA_UI_H
#define LUMETTA_UI_H

#include <QString>

class Ui {
public:
    virtual ~Ui() = default;

    // A modal message box with an OK button. The caption is the program's title unless given.
    virtual void message(const QString& text,
                         const QString& caption = QStringLiteral("LUMETTA")) = 0;
};

#endif
