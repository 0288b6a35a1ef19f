// The colour parameters a thumbnail uses, by its mode byte (a photo's are in photo_develop.h).
#include "photo_parameters.h"

double indexGammaTarget(const ColorParameter& params, int modeByte) {
    return modeByte == 4 ? params.bulbIdxGamma : params.indexGamma;
}
