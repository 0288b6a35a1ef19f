// Which fields of the colour parameter record a photo or a thumbnail uses, by its light mode.
#ifndef LUMETTA_PHOTO_PARAMETERS_H
#define LUMETTA_PHOTO_PARAMETERS_H

#include "color_parameter.h"

// The white-balance entry of a photo's mode: 0 N, 1 F, 2 H, 3 L, 4 B, and 16..20 as 0..4. Any
// other mode uses the N entry.
WhiteBalanceEntry whiteBalanceEntryForMode(int lightMode);
WhiteBalancePair whiteBalanceForMode(const ColorParameter& params, int lightMode);
// The brightness target of ColorProcess: bulbAveBright for mode 4 only, aveBright for every
// other mode (20 included).
double brightnessTargetForMode(const ColorParameter& params, int lightMode);
// The IndexGamma target of a thumbnail: bulbIdxGamma when its mode byte is exactly 4, else
// indexGamma (20 included).
double indexGammaTarget(const ColorParameter& params, int modeByte);

#endif
