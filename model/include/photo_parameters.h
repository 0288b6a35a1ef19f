// Which fields of the colour parameter record a photo or a thumbnail uses, by its light mode.
#ifndef LUMETTA_PHOTO_PARAMETERS_H
#define LUMETTA_PHOTO_PARAMETERS_H

#include "color_parameter.h"
// A photo's white-balance pair and brightness target belong to its development.
#include "photo_develop.h"
// The IndexGamma target of a thumbnail: bulbIdxGamma when its mode byte is exactly 4, else
// indexGamma (20 included).
double indexGammaTarget(const ColorParameter& params, int modeByte);

#endif
