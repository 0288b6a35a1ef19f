// The settings of the colour pipeline from the colour parameter record, each field by name (an
// out-of-order field does not compile).
#include "color_parameter.h"
#include "zelcolor_program.h"

namespace zelcolor {

// Joins the stored colour parameters with three values the caller must have ready beforehand: the
// red and blue white balance gains and the target mean, which are taken from the arguments and not
// from the record. Nothing is scaled or clamped on the way, so a zero or extreme parameter reaches
// the settings as it stands.
ColourSettings colourSettings(const ColorParameter& params, WhiteBalancePair balance,
                              double targetMean) {
    const ColorParameter& p = params;
    // A field added to ColourSettings but left out here still compiles if it can be
    // default-initialised, and then silently holds its default or zero, so extend this list
    // together with the struct. The braces also reject narrowing, such as a double variable put
    // into a float field.
    return {.gainG = p.gainG,
            .gainR = p.gainR,
            .gainB = p.gainB,
            .wbRed = balance.red,
            .wbBlue = balance.blue,
            .gammaG = p.gammaG,
            .gammaR = p.gammaR,
            .gammaB = p.gammaB,
            .targetMean = targetMean,
            .edgeThreshold = p.edgeThreshold,
            .edgeFactor = p.edgeFactor,
            .edgeAddUp = p.edgeAddUp,
            .edgeTPara = p.edgeTPara,
            .yLow1 = p.yLow1,
            .yHigh1 = p.yHigh1,
            .yLow2 = p.yLow2,
            .yHigh2 = p.yHigh2,
            .smooth = p.smooth,
            .hue = p.hue,
            .saturation = p.saturation,
            .maxLimit = p.maxLimit,
            .minLimit = p.minLimit,
            .tranLimit = p.tranLimit,
            .noProcess = p.noProcess,
            .yBase = p.yBase,
            .yMaxGain = p.yMaxGain,
            .yUp = p.yUp,
            .yPercent = p.yPercent,
            .sharpenCount = p.sharpenCount,
            .sharpenThreshold = p.sharpenThreshold,
            .sharpenFactor = p.sharpenFactor,
            .sharpenAddUp = p.sharpenAddUp};
}

} // namespace zelcolor
