// The animation clip (.avi): a RIFF "AVI " form whose first video stream holds uncompressed
// device-independent bitmap frames. readAviClip parses one; AnimationClip is the small control
// that shows it, one frame at a time on a timer, centred in its rectangle.
#ifndef LUMETTA_ANIMATION_CLIP_H
#define LUMETTA_ANIMATION_CLIP_H

#include <QImage>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct AviClipData {
    QSize frameSize;
    int frameIntervalMs = 0;    // time each frame shows while playing
    std::vector<QImage> frames; // ARGB32, top row first, every one of frameSize; never empty
};

// Parses a clip held in bytes (the caller's block, not kept). Accepts uncompressed 1, 4, 8, 24
// and 32-bit frames ("##db" or "##dc" chunks of the first video stream, inside "movi" or its
// "rec " lists); a frame chunk of size 0 repeats the frame before it. Returns nothing when the
// block is not such a clip or any frame is cut short; reason, when given, then says why.
std::optional<AviClipData> readAviClip(std::span<const std::uint8_t> bytes,
                                       QString* reason = nullptr);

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
