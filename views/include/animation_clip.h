// The animation clip (read by avi_clip_reader.h) on screen: AnimationClip is the small control
// that shows it, one frame at a time on a timer, centred in its rectangle.
#ifndef LUMETTA_ANIMATION_CLIP_H
#define LUMETTA_ANIMATION_CLIP_H

#include "avi_clip_reader.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <vector>

// The animation control. A clip that could not be opened shows nothing and plays nothing.
class AnimationClip : public QWidget {
    Q_OBJECT

public:
    explicit AnimationClip(QWidget* parent = nullptr);

    // Opens the clip at path and shows its first frame (frame 0). False, and an empty control,
    // when the file cannot be read or is not a clip this reader accepts. A clip drawn at a
    // device pixel ratio above 1 (ratio device pixels to the logical pixel) shows at its logical
    // size, frameSize() / ratio.
    bool open(const QString& path, int ratio = 1);
    void close();

    bool isOpen() const { return !clip_.frames.empty(); }
    const AviClipData& clip() const { return clip_; }
    int frameCount() const { return static_cast<int>(clip_.frames.size()); }
    // The frames' size in their own pixels.
    QSize frameSize() const { return clip_.frameSize; }
    int currentFrame() const { return current_; }
    bool isPlaying() const { return timer_.isActive(); }
    QImage currentImage() const;

    // Plays frames from..to (counted from 0; to = -1 means the last frame), repeat times over,
    // or until stop() when repeat is -1. from and to are limited to the clip's frames. False,
    // and nothing plays, when no clip is open or repeat is 0.
    bool play(int from, int to, int repeat);
    // Stops where it is; the current frame stays shown.
    void stop();
    // Shows one frame as a still picture, stopping any playing. False when out of range.
    bool seek(int frame);

    QSize sizeHint() const override;

signals:
    void frameChanged(int frame);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void advance();
    void showFrame(int frame);

    AviClipData clip_;
    int current_ = 0;
    int from_ = 0;
    int to_ = 0;
    int repeatsLeft_ = 0; // -1: forever
    QTimer timer_;
};

#endif
