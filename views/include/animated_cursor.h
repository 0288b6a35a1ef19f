// An animated pointer (read by ani_cursor_reader.h) on widgets: AnimatedCursor shows it,
// stepping through its frames on a timer.
#ifndef LUMETTA_ANIMATED_CURSOR_H
#define LUMETTA_ANIMATED_CURSOR_H

#include "ani_cursor_reader.h"

#include <QCursor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <vector>

// An animated pointer loaded from a file and shown on any number of widgets. A pointer that could
// not be loaded is null: applyTo then leaves the widgets' pointers alone and nothing animates.
class AnimatedCursor : public QObject {
    Q_OBJECT

public:
    explicit AnimatedCursor(QObject* parent = nullptr);

    // Loads the file at path, replacing what was loaded. False (and a null pointer) when the file
    // cannot be read or is not a well-formed animated pointer. A pointer drawn at a device pixel
    // ratio above 1 (ratio device pixels to the logical pixel, its tip in device pixels) shows at
    // its logical size.
    bool load(const QString& path, int ratio = 1);
    void clear();

    bool isNull() const { return cursors_.empty(); }
    const AniCursorData& data() const { return data_; }
    int currentStep() const { return step_; }
    // The pointer of the current step; the arrow when nothing is loaded.
    QCursor currentCursor() const;

    // Shows this pointer on widget while the mouse is over it, and keeps it animating there
    // until removeFrom or the widget's destruction. Does nothing for a null pointer.
    void applyTo(QWidget* widget);
    void removeFrom(QWidget* widget);

signals:
    void stepChanged(int step);

private:
    void advance();
    void updateTimer();

    AniCursorData data_;
    std::vector<QCursor> cursors_; // one per frame
    int step_ = 0;
    QTimer timer_;
    QList<QPointer<QWidget>> targets_;
};

#endif
