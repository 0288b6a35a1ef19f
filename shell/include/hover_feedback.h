// The hover rules of the button bars, shared by every bar: one hover state per bar family (the
// left bar; the three top bars together) and one soundMode for both. A button entered whose
// index differs from its family's hoverIndex sounds (by soundMode); the bar's background, and
// the views, set hoverIndex to -1 so that the next button entered sounds again. The pointer and
// the focus are the widgets' part (picture_button.h); this class holds no widget.
#ifndef LUMETTA_HOVER_FEEDBACK_H
#define LUMETTA_HOVER_FEEDBACK_H

#include "bar_sound.h"

// The two bar families.
enum class BarFamily { Top, Left };

// hoverIndex when the pointer is over no button.
inline constexpr int kHoverNone = -1;

class HoverFeedback {
public:
    // sound outlives this object.
    explicit HoverFeedback(BarSound& sound) : sound_(sound) {}

    int soundMode() const { return soundMode_; }
    // The Options dialog sets it. A value outside 0..2 behaves as SoundMute: only modes 1 and
    // 2 sound and move hoverIndex.
    void setSoundMode(int mode) { soundMode_ = mode; }

    // hoverIndex of a family: 0 at start, kHoverNone after the background was crossed.
    int hoverIndex(BarFamily family) const;

    // The pointer is over button `index` of a bar of `family`: when the index differs from the
    // family's hoverIndex, mode 1 beeps and mode 2 starts the wave, and in those two modes
    // hoverIndex becomes `index` (mode 0 plays nothing and leaves it). True when a sound
    // played.
    bool buttonEntered(BarFamily family, int index);
    // The pointer is over the background of a bar of `family`: its hoverIndex becomes
    // kHoverNone.
    void backgroundEntered(BarFamily family);
    // The pointer moved over a view: both families' hoverIndex become kHoverNone.
    void pointerOverView();

private:
    int& indexOf(BarFamily family) { return family == BarFamily::Left ? leftIndex_ : topIndex_; }

    BarSound& sound_;
    int soundMode_ = SoundWave;
    int topIndex_ = 0;
    int leftIndex_ = 0;
};

#endif
