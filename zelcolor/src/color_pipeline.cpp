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
#include "zelcolor_program.h"

#include <algorithm>
#include <array>
#include <cstdint>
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

// A band of whole rows, and the samples they hold.
struct Band {
    int rowBegin;
    int rowEnd;
    std::size_t begin;
    std::size_t count;
};

// Runs every task of a sweep on the calling thread, in order.
class InOrder final : public SweepRunner {
public:
    void run(int count, const SweepTask& task) override {
        for (int k = 0; k < count; ++k) {
            task(k);
        }
    }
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

// Step 4: a picture darker than the target mean gets the gamma that would take its mean
// there. A mean of 0 (a black picture) has no such gamma, and a gamma of exactly 1 is no
// change (see GammaPlane): false then, the plane being left as it is.
bool brighteningCurve(double mean, double target, ByteCurve& curve) {
    if (!(mean > 0.0 && mean < target)) {
        return false;
    }
    const double exponent = brightnessExponent(target, mean);
    if (exponent == 1.0) {
        return false;
    }
    curve = GammaCurve(exponent);
    return true;
}

// Step 7's routing: with smoothing the blurred colour differences go to Rin and Bin and the
// results to the output planes; without, the differences stay in Rout and Bout and the
// results are built in Rin and Bin.
ChromaRoute chromaRoute(const Planes& p, int smooth) {
    if (smooth == 1) {
        return {p.rin, p.bin, p.rout, p.bout};
    }
    return {p.rout, p.bout, p.rin, p.bin};
}

// One run of the pipeline: run() is its recipe, each member one step (or two steps done in the
// same pass over the samples) and one sweep over bands of rows. Within a sweep a band writes
// only its own rows and reads the rows next to it only from planes no band of that sweep
// writes; so the bands of a sweep may run in any order or side by side, and every sample gets
// the very value of the whole-plane steps. What a step needs of the whole plane (the two means,
// the two histograms, whether a sharpening pass changed anything) is summed from the bands in
// integers between sweeps, which gives the same numbers in any order.
class BandedRun final {
public:
    BandedRun(const Planes& p, const ColourSettings& s, int bands, SweepRunner& sweeps)
        : p_(p), s_(s), bands_(bands), sweeps_(sweeps), c_(chromaRoute(p, s.smooth)), luma_(p.gin),
          spare_(p.gout) {}

    void run() {
        balanceAndConvert();
        brightenTowardTarget();
        enhanceEdgesAndFadeChroma();
        smoothChroma();
        turnHuesAndConvertBack();
        stretchLevelsAndConvert();
        liftLimitedByClipping();
        sharpenUntilSettled();
        storeResults();
    }

private:
    // 1-3. Channel gains, white balance and gamma by one curve each, then Y, Cr, Cb into Gout,
    // Rout, Bout.
    void balanceAndConvert() {
        const Planes& p = p_;
        const ByteCurve green = balanceCurve({s_.gainG}, s_.gammaG);
        const ByteCurve red = balanceCurve({s_.gainR, s_.wbRed}, s_.gammaR);
        const ByteCurve blue = balanceCurve({s_.gainB, s_.wbBlue}, s_.gammaB);
        sweep([&](int k, const Band& b) {
            applyCurve(p.gin + b.begin, p.gin + b.begin, b.count, green);
            applyCurve(p.rin + b.begin, p.rin + b.begin, b.count, red);
            applyCurve(p.bin + b.begin, p.bin + b.begin, b.count, blue);
            sums_[k] = RgbToYccSum(p.rin + b.begin, p.gin + b.begin, p.bin + b.begin,
                                   p.gout + b.begin, p.rout + b.begin, p.bout + b.begin, b.count);
        });
    }

    // 4. Brightness gamma toward the target mean.
    void brightenTowardTarget() {
        ByteCurve curve;
        if (brighteningCurve(mean(), s_.targetMean, curve)) {
            sweep([&](int, const Band& b) {
                applyCurve(p_.gout + b.begin, p_.gout + b.begin, b.count, curve);
            });
        }
    }

    // 5. Edge enhancement of Y into Gin; 6. colour fades out in the darkest and brightest areas
    // of Y'.
    void enhanceEdgesAndFadeChroma() {
        const Planes& p = p_;
        const EdgeSettings edge{s_.edgeThreshold, s_.edgeFactor, s_.edgeAddUp, s_.edgeTPara};
        const ChromaBands fades{s_.yLow1, s_.yHigh1, s_.yLow2, s_.yHigh2};
        sweep([&](int, const Band& b) {
            EdgeEnhanceRows(p.gout, p.gin, p.width, p.height, b.rowBegin, b.rowEnd, edge);
            SuppressChroma(p.gin + b.begin, p.rout + b.begin, p.bout + b.begin, b.count, fades);
        });
    }

    // 7. Optional chroma smoothing of Cr and Cb into Rin and Bin (c_ follows the same choice).
    void smoothChroma() {
        if (s_.smooth != 1) {
            return;
        }
        const Planes& p = p_;
        sweep([&](int, const Band& b) {
            SmoothChromaRows(p.rout, p.rin, p.width, p.height, b.rowBegin, b.rowEnd);
            SmoothChromaRows(p.bout, p.bin, p.width, p.height, b.rowBegin, b.rowEnd);
        });
    }

    // 8. Hue and saturation by sector; 9. back to colour, red and blue results, green into
    // Gout, whose histogram the levels stretch reads.
    void turnHuesAndConvertBack() {
        const Planes& p = p_;
        const ChromaRoute& c = c_;
        sweep([&](int k, const Band& b) {
            HueSaturation(c.cr + b.begin, c.cb + b.begin, b.count, s_.hue, s_.saturation);
            YccToRgb(c.cr + b.begin, p.gin + b.begin, c.cb + b.begin, c.redResult + b.begin,
                     p.gout + b.begin, c.blueResult + b.begin, b.count);
            histogram(p.gout + b.begin, b.count, bins_[k].data());
        });
    }

    // 10. Levels stretch, measured on green; 11. Y into Gin, Cr and Cb into the planes of step
    // 7, with the sum and histogram of Y for step 12.
    void stretchLevelsAndConvert() {
        const Planes& p = p_;
        const ChromaRoute& c = c_;
        const LevelCurves levels = levelCurves(
            histogramTotal().data(), p.n, {s_.maxLimit, s_.minLimit, s_.tranLimit, s_.noProcess});
        sweep([&](int k, const Band& b) {
            if (levels.stretch) {
                applyCurve(p.gout + b.begin, p.gout + b.begin, b.count, levels.green);
                applyCurve(c.redResult + b.begin, c.redResult + b.begin, b.count,
                           levels.redAndBlue);
                applyCurve(c.blueResult + b.begin, c.blueResult + b.begin, b.count,
                           levels.redAndBlue);
            }
            sums_[k] = RgbToYccSum(c.redResult + b.begin, p.gout + b.begin, c.blueResult + b.begin,
                                   p.gin + b.begin, c.cr + b.begin, c.cb + b.begin, b.count);
            histogram(p.gin + b.begin, b.count, bins_[k].data());
        });
    }

    // 12. Brightness lift limited by highlight clipping.
    void liftLimitedByClipping() {
        ByteCurve curve;
        if (liftTowardBaseCurve(histogramTotal().data(), p_.n, mean(),
                                {s_.yBase, s_.yMaxGain, s_.yUp, s_.yPercent}, curve)) {
            sweep([&](int, const Band& b) {
                applyCurve(p_.gin + b.begin, p_.gin + b.begin, b.count, curve);
            });
        }
    }

    // 13. Sharpening passes, alternating Y between Gin and Gout (luma_ and spare_).
    void sharpenUntilSettled() {
        const Planes& p = p_;
        const SharpenSettings sharpen{s_.sharpenThreshold, s_.sharpenFactor, s_.sharpenAddUp};
        for (int pass = 0; pass < s_.sharpenCount; ++pass) {
            sweep([&](int k, const Band& b) {
                SharpenPassRows(luma_, spare_, p.width, p.height, b.rowBegin, b.rowEnd, sharpen);
                same_[k] = std::memcmp(luma_ + b.begin, spare_ + b.begin, b.count) == 0;
            });
            std::swap(luma_, spare_);
            // A pass that changed nothing has reached the plane every later pass would give
            // too: stop, keeping only the alternation of the planes. A huge count from a
            // damaged settings file then ends as soon as the sharpening settles.
            if (std::all_of(same_.begin(), same_.begin() + bands_,
                            [](unsigned char same) { return same != 0; })) {
                if ((s_.sharpenCount - pass - 1) % 2 != 0) {
                    std::swap(luma_, spare_);
                }
                break;
            }
        }
    }

    // 14. Back to colour, green into the plane that does not hold Y; 15. every result into its
    // output plane.
    void storeResults() {
        const Planes& p = p_;
        const ChromaRoute& c = c_;
        const unsigned char* luma = luma_;
        unsigned char* spare = spare_;
        sweep([&](int, const Band& b) {
            YccToRgb(c.cr + b.begin, luma + b.begin, c.cb + b.begin, c.redResult + b.begin,
                     spare + b.begin, c.blueResult + b.begin, b.count);
            if (spare != p.gout) {
                std::memcpy(p.gout + b.begin, spare + b.begin, b.count);
            }
            if (c.redResult != p.rout) {
                std::memcpy(p.rout + b.begin, c.redResult + b.begin, b.count);
                std::memcpy(p.bout + b.begin, c.blueResult + b.begin, b.count);
            }
        });
    }

    Band band(int k) const {
        const auto rowAt = [&](int i) {
            return static_cast<int>(static_cast<long long>(p_.height) * i / bands_);
        };
        const int rowBegin = rowAt(k);
        const int rowEnd = rowAt(k + 1);
        const std::size_t w = static_cast<std::size_t>(p_.width);
        return {rowBegin, rowEnd, static_cast<std::size_t>(rowBegin) * w,
                static_cast<std::size_t>(rowEnd - rowBegin) * w};
    }

    template <typename Work> void sweep(const Work& work) {
        sweeps_.run(bands_, [&](int k) { work(k, band(k)); });
    }

    // The mean of the Y bytes the last conversion stored, from the bands' sums.
    double mean() const {
        std::uint64_t sum = 0;
        for (int k = 0; k < bands_; ++k) {
            sum += sums_[k];
        }
        return static_cast<double>(sum) / static_cast<double>(p_.n);
    }

    // The histogram of the whole plane, from the bands' histograms.
    std::array<std::size_t, 256> histogramTotal() const {
        std::array<std::size_t, 256> total{};
        for (int k = 0; k < bands_; ++k) {
            for (int level = 0; level < 256; ++level) {
                total[level] += bins_[k][level];
            }
        }
        return total;
    }

    const Planes& p_;
    const ColourSettings& s_;
    const int bands_;
    SweepRunner& sweeps_;
    // Where the colour differences and the red and blue results live from step 7 on.
    const ChromaRoute c_;
    // The plane that holds Y from step 11 on and the one the next sharpening pass writes.
    unsigned char* luma_;
    unsigned char* spare_;
    // One entry a band, each written by its own band only; nothing is allocated.
    std::array<std::uint64_t, kMaxColourBands> sums_{};
    std::array<std::array<std::size_t, 256>, kMaxColourBands> bins_{};
    std::array<unsigned char, kMaxColourBands> same_{};
};

} // namespace

void ColorProcessInBands(unsigned char* gin, unsigned char* rin, unsigned char* bin,
                         unsigned char* gout, unsigned char* rout, unsigned char* bout, int width,
                         int height, const ColourSettings& settings, int bands,
                         SweepRunner& sweeps) {
    const std::size_t n = planeSize(width, height);
    if (n == 0) {
        return;
    }
    const Planes p{gin, rin, bin, gout, rout, bout, width, height, n};
    BandedRun(p, settings, std::clamp(bands, 1, std::min(height, kMaxColourBands)), sweeps).run();
}

namespace {

// ColorProcessA's work: the pipeline into three planes of its own, then copied back; 0 when a
// plane is missing or the three planes cannot be had, the input then left as it was.
int processInPlace(unsigned char* g, unsigned char* r, unsigned char* b, int width, int height,
                   const ColourSettings& settings) {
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
    InOrder inOrder;
    ColorProcessInBands(g, r, b, gout, rout, bout, width, height, settings, 1, inOrder);
    std::memcpy(g, gout, n);
    std::memcpy(r, rout, n);
    std::memcpy(b, bout, n);
    std::free(gout);
    std::free(rout);
    std::free(bout);
    return 1;
}

} // namespace

} // namespace zelcolor

using namespace zelcolor;

// The settings record of the two exported entries, from their arguments of the same names, by
// name: a field out of order is a compile error.
#define ZELCOLOR_SETTINGS_FROM_ARGUMENTS                                                           \
    ColourSettings {                                                                               \
        .gainG = gainG, .gainR = gainR, .gainB = gainB, .wbRed = wbRed, .wbBlue = wbBlue,          \
        .gammaG = gammaG, .gammaR = gammaR, .gammaB = gammaB, .targetMean = targetMean,            \
        .edgeThreshold = edgeThreshold, .edgeFactor = edgeFactor, .edgeAddUp = edgeAddUp,          \
        .edgeTPara = edgeTPara, .yLow1 = yLow1, .yHigh1 = yHigh1, .yLow2 = yLow2,                  \
        .yHigh2 = yHigh2, .smooth = smooth, .hue = hue, .saturation = saturation,                  \
        .maxLimit = maxLimit, .minLimit = minLimit, .tranLimit = tranLimit,                        \
        .noProcess = noProcess, .yBase = yBase, .yMaxGain = yMaxGain, .yUp = yUp,                  \
        .yPercent = yPercent, .sharpenCount = sharpenCount, .sharpenThreshold = sharpenThreshold,  \
        .sharpenFactor = sharpenFactor, .sharpenAddUp = sharpenAddUp                               \
    }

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
    const ColourSettings settings = ZELCOLOR_SETTINGS_FROM_ARGUMENTS;
    InOrder inOrder;
    ColorProcessInBands(gin, rin, bin, gout, rout, bout, width, height, settings, 1, inOrder);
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
    const ColourSettings settings = ZELCOLOR_SETTINGS_FROM_ARGUMENTS;
    return processInPlace(g, r, b, width, height, settings);
}

#undef ZELCOLOR_SETTINGS_FROM_ARGUMENTS
