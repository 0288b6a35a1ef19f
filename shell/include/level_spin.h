// A spin control beside a value display: an up arrow that raises the value by one and a down
// arrow that lowers it, inside a fixed range. It holds no text of its own; the dialog shows the
// value it reports.
#ifndef LUMETTA_LEVEL_SPIN_H
#define LUMETTA_LEVEL_SPIN_H

#include <QWidget>

class QToolButton;

class LevelSpin final : public QWidget {
    Q_OBJECT

public:
    // Starts at minimum.
    LevelSpin(int minimum, int maximum, QWidget* parent = nullptr);

    int value() const { return value_; }
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    // Sets the value, kept inside the range; valueChanged follows a change.
    void setValue(int value);
    // Moves the value by `steps` (up positive), stopping at the range's ends.
    void stepBy(int steps) { setValue(value_ + steps); }

    QToolButton* upArrow() const { return up_; }
    QToolButton* downArrow() const { return down_; }

signals:
    void valueChanged(int value);

private:
    int minimum_;
    int maximum_;
    int value_;
    QToolButton* up_;
    QToolButton* down_;
};

#endif
