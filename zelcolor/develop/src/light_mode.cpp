// The colour choices of a photo's light mode: its white-balance pair and brightness target.
#include "photo_develop.h"

WhiteBalanceEntry whiteBalanceEntryForMode(int lightMode) {
    // The camera's modes: 0 N, 1 F, 2 H, 3 L, 4 B; the same five again from 16 on.
    static constexpr WhiteBalanceEntry kByMode[] = {WbN, WbF, WbH, WbL, WbB};
    if (lightMode >= 0 && lightMode <= 4) {
        return kByMode[lightMode];
    }
    if (lightMode >= 16 && lightMode <= 20) {
        return kByMode[lightMode - 16];
    }
    return WbN;
}

WhiteBalancePair whiteBalanceForMode(const ColorParameter& params, int lightMode) {
    return params.whiteBalance[whiteBalanceEntryForMode(lightMode)];
}

double brightnessTargetForMode(const ColorParameter& params, int lightMode) {
    return lightMode == 4 ? params.bulbAveBright : params.aveBright;
}

namespace develop {

ModeChoice modeChoice(const ColorParameter& params, int lightMode) {
    return {whiteBalanceForMode(params, lightMode), brightnessTargetForMode(params, lightMode)};
}

} // namespace develop
