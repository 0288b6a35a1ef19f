// ColorProcess: the colour correction pipeline that turns the three interpolated planes of a
// photo into its finished red, green and blue planes, and ColorProcessA, its in-place form.
//
// The planes change roles as the pipeline runs:
//   after step 3:                Gin green,       Rin red,  Bin blue,  Gout Y, Rout Cr, Bout Cb
//   after step 5:                Gin enhanced Y', Rin red,  Bin blue,  Gout Y, Rout Cr, Bout Cb
//   after step 7, smoothing on:  Gin Y', Rin smoothed Cr, Bin smoothed Cb, Rout/Bout the results
//   after step 7, smoothing off: Gin Y', Rin/Bin the red and blue results, Rout Cr, Bout Cb
#include "color_steps.h"
#include "zelcolor.h"
#include "zelcolor_internal.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace zelcolor {
namespace {

// The six planes of one run and their size.
struct Planes {
    unsigned char* gin;
    unsigned char* rin;
    unsigned char* bin;
    unsigned char* gout;
    unsigned char* rout;
    unsigned char* bout;
    int width;
    int height;
    std::size_t n;
};

// Where the colour differences live from step 7 on, and where the red and blue results go.
struct ChromaRoute {
    unsigned char* cr;
    unsigned char* cb;
    unsigned char* redResult;
    unsigned char* blueResult;
};

// Steps 1 and 2 for one channel as a single curve: each gain as ProcessWhiteBalance applies
// it (stored by the byte rule before the next), then the channel's gamma. Building the curve
// with the operations themselves over the 256 byte values makes it agree with them exactly.
ByteCurve balanceCurve(std::initializer_list<float> gains, double gamma) {
    ByteCurve curve = identityCurve();
    for (const float gain : gains) {
        ProcessWhiteBalance(curve.data(), 256, 1, gain);
    }
    GammaPlane(curve.data(), curve.size(), gamma);
    return curve;
}

// Steps 1 and 2: gains, white balance and gamma on the input planes, by one curve each.
void balance(const Planes& p, float gainG, float gainR, float gainB, float wbRed, float wbBlue,
             double gammaG, double gammaR, double gammaB) {
    applyCurve(p.gin, p.gin, p.n, balanceCurve({gainG}, gammaG));
    applyCurve(p.rin, p.rin, p.n, balanceCurve({gainR, wbRed}, gammaR));
    applyCurve(p.bin, p.bin, p.n, balanceCurve({gainB, wbBlue}, gammaB));
}

// Step 4: a picture darker than the target mean gets the gamma that would take its mean
// there. A mean of 0 (a black picture) has no such gamma and is left as it is.
void brightenTowardTarget(unsigned char* luma, std::size_t n, double mean, double target) {
    if (mean > 0.0 && mean < target) {
        GammaPlane(luma, n, brightnessExponent(target, mean));
    }
}

// Step 7: with smoothing the blurred colour differences go to Rin and Bin and the results to
// the output planes; without, the differences stay in Rout and Bout and the results are
// built in Rin and Bin.
ChromaRoute routeChroma(const Planes& p, int smooth) {
    if (smooth == 1) {
        SmoothChroma(p.rout, p.rin, p.width, p.height);
        SmoothChroma(p.bout, p.bin, p.width, p.height);
        return {p.rin, p.bin, p.rout, p.bout};
    }
    return {p.rout, p.bout, p.rin, p.bin};
}

} // namespace
} // namespace zelcolor

using namespace zelcolor;

extern "C" void ColorProcess(unsigned char* gin, unsigned char* rin, unsigned char* bin,
                             unsigned char* gout, unsigned char* rout, unsigned char* bout,
                             int width, int height, float gainG, float gainR, float gainB,
                             float wbRed, float wbBlue, double gammaG, double gammaR, double gammaB,
                             double targetMean, float edgeThreshold, float edgeFactor,
                             float edgeAddUp, float edgeTPara, int yLow1, int yHigh1, int yLow2,
                             int yHigh2, int smooth, const double* hue, const double* saturation,
                             float maxLimit, float minLimit, float tranLimit, int noProcess,
                             double yBase, double yMaxGain, int yUp, double yPercent,
                             int sharpenCount, float sharpenThreshold, float sharpenFactor,
                             float sharpenAddUp) {
    const std::size_t n = planeSize(width, height);
    if (n == 0) {
        return;
    }
    const Planes p{gin, rin, bin, gout, rout, bout, width, height, n};

    // 1-2. Channel gains, white balance and gamma.
    balance(p, gainG, gainR, gainB, wbRed, wbBlue, gammaG, gammaR, gammaB);
    // 3. Y, Cr, Cb into Gout, Rout, Bout.
    const double m1 = RgbToYcc(rin, gin, bin, gout, rout, bout, n);
    // 4. Brightness gamma toward the target mean.
    brightenTowardTarget(gout, n, m1, targetMean);
    // 5. Edge enhancement of Y into Gin.
    EdgeEnhance(gout, gin, width, height, {edgeThreshold, edgeFactor, edgeAddUp, edgeTPara});
    // 6. Colour fades out in the darkest and brightest areas of Y'.
    SuppressChroma(gin, rout, bout, n, {yLow1, yHigh1, yLow2, yHigh2});
    // 7. Optional chroma smoothing, which decides where everything lives from here on.
    const ChromaRoute c = routeChroma(p, smooth);
    // 8. Hue and saturation by sector.
    HueSaturation(c.cr, c.cb, n, hue, saturation);
    // 9. Back to colour: red and blue results, green into Gout.
    YccToRgb(c.cr, gin, c.cb, c.redResult, gout, c.blueResult, n);
    // 10. Levels stretch, measured on green.
    StretchLevels(gout, c.redResult, c.blueResult, n, {maxLimit, minLimit, tranLimit, noProcess});
    // 11. Y into Gin, Cr and Cb into the planes of step 7.
    const double m2 = RgbToYcc(c.redResult, gout, c.blueResult, gin, c.cr, c.cb, n);
    // 12. Brightness lift limited by highlight clipping.
    LiftTowardBase(gin, n, m2, {yBase, yMaxGain, yUp, yPercent});
    // 13. Sharpening passes, alternating between Gin and Gout.
    unsigned char* luma = gin;
    unsigned char* spare = gout;
    for (int pass = 0; pass < sharpenCount; ++pass) {
        SharpenPass(luma, spare, width, height, {sharpenThreshold, sharpenFactor, sharpenAddUp});
        std::swap(luma, spare);
        // A pass that changed nothing has reached the plane every later pass would give too:
        // stop, keeping only the alternation of the planes. A huge count from a damaged
        // settings file then ends as soon as the sharpening settles.
        if (std::memcmp(luma, spare, n) == 0) {
            if ((sharpenCount - pass - 1) % 2 != 0) {
                std::swap(luma, spare);
            }
            break;
        }
    }
    // 14. Back to colour, green into the plane that does not hold Y.
    YccToRgb(c.cr, luma, c.cb, c.redResult, spare, c.blueResult, n);
    // 15. Every result into its output plane.
    if (spare != gout) {
        std::memcpy(gout, spare, n);
    }
    if (c.redResult != rout) {
        std::memcpy(rout, c.redResult, n);
        std::memcpy(bout, c.blueResult, n);
    }
}

extern "C" int ColorProcessA(unsigned char* g, unsigned char* r, unsigned char* b, int width,
                             int height, float gainG, float gainR, float gainB, float wbRed,
                             float wbBlue, double gammaG, double gammaR, double gammaB,
                             double targetMean, float edgeThreshold, float edgeFactor,
                             float edgeAddUp, float edgeTPara, int yLow1, int yHigh1, int yLow2,
                             int yHigh2, int smooth, const double* hue, const double* saturation,
                             float maxLimit, float minLimit, float tranLimit, int noProcess,
                             double yBase, double yMaxGain, int yUp, double yPercent,
                             int sharpenCount, float sharpenThreshold, float sharpenFactor,
                             float sharpenAddUp) {
    if (g == nullptr || r == nullptr || b == nullptr) {
        return 0;
    }
    const std::size_t n = planeSize(width, height);
    if (n == 0) {
        return 1;
    }
    unsigned char* gout = static_cast<unsigned char*>(std::malloc(n));
    unsigned char* rout = static_cast<unsigned char*>(std::malloc(n));
    unsigned char* bout = static_cast<unsigned char*>(std::malloc(n));
    if (gout == nullptr || rout == nullptr || bout == nullptr) {
        std::free(gout);
        std::free(rout);
        std::free(bout);
        return 0;
    }
    ColorProcess(g, r, b, gout, rout, bout, width, height, gainG, gainR, gainB, wbRed, wbBlue,
                 gammaG, gammaR, gammaB, targetMean, edgeThreshold, edgeFactor, edgeAddUp,
                 edgeTPara, yLow1, yHigh1, yLow2, yHigh2, smooth, hue, saturation, maxLimit,
                 minLimit, tranLimit, noProcess, yBase, yMaxGain, yUp, yPercent, sharpenCount,
                 sharpenThreshold, sharpenFactor, sharpenAddUp);
    std::memcpy(g, gout, n);
    std::memcpy(r, rout, n);
    std::memcpy(b, bout, n);
    std::free(gout);
    std::free(rout);
    std::free(bout);
    return 1;
}
