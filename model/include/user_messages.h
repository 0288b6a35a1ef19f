// The one thing the camera commands ask of the user: to read a message. Ui (ui.h) offers it with
// everything else the window's commands ask; a layer that only reports takes this narrow part.
#ifndef LUMETTA_USER_MESSAGES_H
#define LUMETTA_USER_MESSAGES_H

#include <QString>

class UserMessages {
public:
    virtual ~UserMessages() = default;

    // A modal message box with an OK button. The caption is the program's title unless given.
    virtual void message(const QString& text,
                         const QString& caption = QStringLiteral("LUMETTA")) = 0;
};

#endif
