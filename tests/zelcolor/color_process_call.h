// ColorProcess and ColorProcessA, the library's two C entries of the colour pipeline, called
// with every setting from a record: the one place the tests spell out their settings arguments.
#ifndef ZELCOLOR_TESTS_COLOR_PROCESS_CALL_H
#define ZELCOLOR_TESTS_COLOR_PROCESS_CALL_H

#include "zelcolor.h"
#include "zelcolor_program.h"

// Planes go in green, red, blue order, width x height bytes each. The input planes double as
// working space and end up holding intermediate data, so a test that needs the picture again must
// keep a copy.
inline void colorProcessWith(unsigned char* gin, unsigned char* rin, unsigned char* bin,
                             unsigned char* gout, unsigned char* rout, unsigned char* bout,
                             int width, int height, const zelcolor::ColourSettings& s) {
    // Many neighbouring arguments share a type, so a swapped pair would still compile; note wbRed
    // comes before wbBlue.
    ColorProcess(gin, rin, bin, gout, rout, bout, width, height, s.gainG, s.gainR, s.gainB, s.wbRed,
                 s.wbBlue, s.gammaG, s.gammaR, s.gammaB, s.targetMean, s.edgeThreshold,
                 s.edgeFactor, s.edgeAddUp, s.edgeTPara, s.yLow1, s.yHigh1, s.yLow2, s.yHigh2,
                 s.smooth, s.hue, s.saturation, s.maxLimit, s.minLimit, s.tranLimit, s.noProcess,
                 s.yBase, s.yMaxGain, s.yUp, s.yPercent, s.sharpenCount, s.sharpenThreshold,
                 s.sharpenFactor, s.sharpenAddUp);
}

// The results replace the picture in the same three planes. Returns 1 after processing, or 0 if a
// plane is null, with the other planes left unchanged.
inline int colorProcessAWith(unsigned char* g, unsigned char* r, unsigned char* b, int width,
                             int height, const zelcolor::ColourSettings& s) {
    // The settings follow the same order as in colorProcessWith; hue and saturation are pointers,
    // so their arrays must outlive the call.
    return ColorProcessA(g, r, b, width, height, s.gainG, s.gainR, s.gainB, s.wbRed, s.wbBlue,
                         s.gammaG, s.gammaR, s.gammaB, s.targetMean, s.edgeThreshold, s.edgeFactor,
                         s.edgeAddUp, s.edgeTPara, s.yLow1, s.yHigh1, s.yLow2, s.yHigh2, s.smooth,
                         s.hue, s.saturation, s.maxLimit, s.minLimit, s.tranLimit, s.noProcess,
                         s.yBase, s.yMaxGain, s.yUp, s.yPercent, s.sharpenCount, s.sharpenThreshold,
                         s.sharpenFactor, s.sharpenAddUp);
}

#endif
