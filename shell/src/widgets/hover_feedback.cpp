// The hover rules of the button bars.
#include "hover_feedback.h"

int HoverFeedback::hoverIndex(BarFamily family) const {
    return family == BarFamily::Left ? leftIndex_ : topIndex_;
}

bool HoverFeedback::buttonEntered(BarFamily family, int index) {
    int& hoverIndex = indexOf(family);
    if (index == hoverIndex) {
        return false;
    }
    switch (soundMode_) {
    case SoundSpeaker:
        sound_.beep();
        break;
    case SoundWave:
        sound_.playWave();
        break;
    default:
        // Mute leaves hoverIndex as it was, so the button sounds once the mode changes.
        return false;
    }
    hoverIndex = index;
    return true;
}

void HoverFeedback::backgroundEntered(BarFamily family) {
    indexOf(family) = kHoverNone;
}

void HoverFeedback::pointerOverView() {
    topIndex_ = kHoverNone;
    leftIndex_ = kHoverNone;
}
