// The main window's status bar: the message pane ("Ready" and the command prompts while an
// item or button is highlighted), pane 101 with the current photo's pixel size and pane 102
// with its type. The message pane wraps a text longer than its width and shows it whole in its
// tool tip. The two panes are sized by their initial texts, "Pixels  =   640   *   480 "
// and "Type  =   BMP        ", and keep their last text until the next notification.
#ifndef LUMETTA_STATUS_PANES_H
#define LUMETTA_STATUS_PANES_H

#include "status_texts.h"

#include <QString>

class QLabel;
class QStatusBar;

class StatusPanes {
public:
    // Adds the three panes to statusBar (which owns them).
    explicit StatusPanes(QStatusBar* statusBar);

    // The texts the panes show now (a prompt shown over the message pane is not its text).
    QString messageText() const;
    QString pixelsText() const;
    QString typeText() const;
    // The pane of id 0 (the message pane), 101 or 102; null for any other id.
    QLabel* pane(int id) const;

    // Shows what a status notification changes; panes it does not name keep their text.
    void apply(const StatusUpdate& update);

private:
    QStatusBar* statusBar_;
    QLabel* message_;
    QLabel* pixels_;
    QLabel* type_;
};

#endif
