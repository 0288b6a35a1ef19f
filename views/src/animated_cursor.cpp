// The animated pointer on widgets: its frames as cursors, stepped on a timer.
#include "animated_cursor.h"

#include <QByteArray>
#include <QFile>
#include <QPixmap>

namespace {

// Upper bound on a cursor file, 16 MiB inclusive; load() checks it before reading, so a larger
// file is never brought into memory and counts as a failed load.
constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

} // namespace

AnimatedCursor::AnimatedCursor(QObject* parent) : QObject(parent) {
    // Steps can differ in length, so the timer fires once and updateTimer() starts it again with
    // the duration of the new step.
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &AnimatedCursor::advance);
}

bool AnimatedCursor::load(const QString& path, int ratio) {
    QFile file(path);
    std::optional<AniCursorData> read;
    if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxFileBytes) {
        const QByteArray bytes = file.readAll();
        read = readAniCursor(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                       static_cast<std::size_t>(bytes.size())));
    }
    if (!read) {
        // A failed load also drops the previous animation and releases the widgets that showed it.
        clear();
        return false;
    }
    data_ = std::move(*read);
    cursors_.clear();
    ratio = std::max(ratio, 1);
    // Cursors are stored in frame order, so a step's frame number indexes them directly. The tip
    // is divided in whole numbers: 15 at ratio 2 becomes 7.
    for (const AniFrame& frame : data_.frames) {
        QPixmap picture = QPixmap::fromImage(frame.image);
        picture.setDevicePixelRatio(ratio);
        // QCursor takes the tip in logical pixels.
        cursors_.emplace_back(picture, frame.hotspot.x() / ratio, frame.hotspot.y() / ratio);
    }
    step_ = 0;
    // updateTimer() leaves a running timer alone, so without this stop the old animation's
    // remaining time would be applied to the new first step.
    timer_.stop();
    for (const QPointer<QWidget>& target : targets_) {
        if (target) {
            target->setCursor(currentCursor());
        }
    }
    updateTimer();
    return true;
}

void AnimatedCursor::clear() {
    timer_.stop();
    for (const QPointer<QWidget>& target : targets_) {
        if (target) {
            target->unsetCursor();
        }
    }
    targets_.clear();
    cursors_.clear();
    data_ = {};
    step_ = 0;
}

QCursor AnimatedCursor::currentCursor() const {
    if (cursors_.empty()) {
        return QCursor(Qt::ArrowCursor);
    }
    return cursors_[static_cast<std::size_t>(data_.steps[static_cast<std::size_t>(step_)].frame)];
}

void AnimatedCursor::applyTo(QWidget* widget) {
    if (widget == nullptr || isNull()) {
        return;
    }
    if (!targets_.contains(widget)) {
        targets_.append(widget);
    }
    widget->setCursor(currentCursor());
    updateTimer();
}

void AnimatedCursor::removeFrom(QWidget* widget) {
    if (widget == nullptr || !targets_.contains(widget)) {
        return;
    }
    targets_.removeAll(widget);
    widget->unsetCursor();
    updateTimer();
}

void AnimatedCursor::advance() {
    if (isNull()) {
        return;
    }
    // Widgets destroyed since the last step have become null pointers here; they must go first,
    // because the loop below dereferences without a check.
    targets_.removeAll(QPointer<QWidget>());
    step_ = (step_ + 1) % static_cast<int>(data_.steps.size());
    const QCursor cursor = currentCursor();
    for (const QPointer<QWidget>& target : targets_) {
        target->setCursor(cursor);
    }
    // Slots may clear the animation or remove widgets, so the timer is decided only after they
    // have run.
    emit stepChanged(step_);
    updateTimer();
}

void AnimatedCursor::updateTimer() {
    targets_.removeAll(QPointer<QWidget>());
    if (data_.steps.size() < 2 || targets_.isEmpty()) {
        timer_.stop();
        return;
    }
    // A timer already running is kept, so applying the cursor to another widget does not lengthen
    // the current step.
    if (!timer_.isActive()) {
        timer_.start(data_.steps[static_cast<std::size_t>(step_)].durationMs);
    }
}
