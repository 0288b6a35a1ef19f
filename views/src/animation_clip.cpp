// The animation control: a clip's frames shown one at a time on a timer.
#include "animation_clip.h"

#include <QByteArray>
#include <QFile>
#include <QPainter>

#include <algorithm>

namespace {

constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

} // namespace

AnimationClip::AnimationClip(QWidget* parent) : QWidget(parent) {
    // The timer repeats by itself, since a clip has one interval for all its frames; it runs until
    // stop(), seek(), close() or the last repeat stops it.
    connect(&timer_, &QTimer::timeout, this, &AnimationClip::advance);
}

bool AnimationClip::open(const QString& path, int ratio) {
    // Closing first means that any failure below leaves the control without a clip, not with the
    // previous one.
    close();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes) {
        return false;
    }
    const QByteArray bytes = file.readAll();
    std::optional<AviClipData> read =
        readAviClip(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                              static_cast<std::size_t>(bytes.size())));
    if (!read) {
        return false;
    }
    clip_ = std::move(*read);
    for (QImage& frame : clip_.frames) {
        // The ratio makes the frames measure in logical pixels: one 200 pixels wide at ratio 2
        // takes up 100.
        frame.setDevicePixelRatio(std::max(ratio, 1));
    }
    timer_.setInterval(clip_.frameIntervalMs);
    showFrame(0);
    return true;
}

void AnimationClip::close() {
    timer_.stop();
    clip_ = {};
    current_ = 0;
    update();
}

QImage AnimationClip::currentImage() const {
    if (!isOpen()) {
        return {};
    }
    return clip_.frames[static_cast<std::size_t>(current_)];
}

// Plays the range from..to, both ends included. A negative "to" means the last frame, and one
// before "from" is raised to it: with 10 frames, (3, -1) plays 3 to 9 and (3, 1) holds frame 3. A
// negative repeat loops until stopped.
bool AnimationClip::play(int from, int to, int repeat) {
    if (!isOpen() || repeat == 0) {
        return false;
    }
    const int last = frameCount() - 1;
    from_ = std::clamp(from, 0, last);
    to_ = to < 0 ? last : std::clamp(to, from_, last);
    repeatsLeft_ = repeat;
    showFrame(from_);
    timer_.start();
    return true;
}

void AnimationClip::stop() {
    timer_.stop();
}

bool AnimationClip::seek(int frame) {
    // A frame out of range is refused before the timer is touched, so playback goes on
    // undisturbed.
    if (!isOpen() || frame < 0 || frame >= frameCount()) {
        return false;
    }
    timer_.stop();
    showFrame(frame);
    return true;
}

QSize AnimationClip::sizeHint() const {
    return isOpen() ? clip_.frames.front().deviceIndependentSize().toSize() : QSize(0, 0);
}

void AnimationClip::paintEvent(QPaintEvent*) {
    if (!isOpen()) {
        return;
    }
    const QImage& image = clip_.frames[static_cast<std::size_t>(current_)];
    const QSize size = image.deviceIndependentSize().toSize();
    QPainter painter(this);
    painter.drawImage((width() - size.width()) / 2, (height() - size.height()) / 2, image);
}

void AnimationClip::advance() {
    if (current_ < to_) {
        showFrame(current_ + 1);
        return;
    }
    // The count drops at the end of each pass, so repeat 2 shows the range twice and rests on its
    // last frame. A negative count is never lowered.
    if (repeatsLeft_ > 0 && --repeatsLeft_ == 0) {
        timer_.stop();
        return;
    }
    showFrame(from_);
}

// Does not check the frame number; callers pass one already within the clip.
void AnimationClip::showFrame(int frame) {
    current_ = frame;
    update();
    emit frameChanged(frame);
}
