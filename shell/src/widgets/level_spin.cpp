// The spin control of a value display.
#include "level_spin.h"

#include "string_table.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Keeps an integer within a range and steps it with two arrows: a click, repeated while the arrow
// is held, asks for one step up or down, and setValue clamps what it is given and announces real
// changes.
QToolButton* arrow(Qt::ArrowType type, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(type);
    button->setAccessibleName(QString::fromLatin1(
        type == Qt::UpArrow ? strings::kAccessibleLevelUp : strings::kAccessibleLevelDown));
    button->setAutoRepeat(true);
    // The keys reach the dialog, not the arrows.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

// A maximum below the minimum is raised to it, since std::clamp needs ordered bounds.
LevelSpin::LevelSpin(int minimum, int maximum, QWidget* parent)
    : QWidget(parent), minimum_(minimum), maximum_(std::max(minimum, maximum)), value_(minimum),
      up_(arrow(Qt::UpArrow, this)), down_(arrow(Qt::DownArrow, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(down_, &QToolButton::clicked, this, [this] { stepBy(-1); });
}

void LevelSpin::setValue(int value) {
    const int kept = std::clamp(value, minimum_, maximum_);
    // With a maximum of 10 already reached, setValue(15) is clamped to 10 and emits nothing.
    if (kept == value_) {
        return;
    }
    value_ = kept;
    emit valueChanged(value_);
}
