// StretchLevels: spreads the levels of the picture, taken from its green plane, over 0..255.
#include "color_steps.h"
#include "zelcolor_internal.h"

#include <cstdint>
#include <cstdlib>

namespace zelcolor {

void histogram(const unsigned char* plane, std::size_t n, std::size_t* bins) {
    // Four partial histograms, so that runs of equal samples (common in photos) do not make
    // every increment wait for the one before.
    std::size_t partial[4][256] = {};
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        ++partial[0][plane[i]];
        ++partial[1][plane[i + 1]];
        ++partial[2][plane[i + 2]];
        ++partial[3][plane[i + 3]];
    }
    for (; i < n; ++i) {
        ++partial[0][plane[i]];
    }
    for (int level = 0; level < 256; ++level) {
        bins[level] = partial[0][level] + partial[1][level] + partial[2][level] + partial[3][level];
    }
}

LevelCurves levelCurves(const std::size_t* greenHistogram, std::size_t n,
                        const LevelSettings& settings) {
    LevelCurves curves{};
    curves.stretch = false;
    if (n == 0) {
        return curves;
    }
    // A picture with too few distinct green levels is left as it is.
    int occupied = 0;
    for (int level = 0; level < 256; ++level) {
        if (greenHistogram[level] != 0) {
            ++occupied;
        }
    }
    if (occupied < settings.noProcess) {
        return curves;
    }
    const double total = static_cast<double>(n);
    // low: the first level, from the bottom, below which the share minLimit of the pixels lies
    // (256 when there is none).
    int low = 256;
    std::size_t running = 0;
    for (int level = 0; level < 256; ++level) {
        running += greenHistogram[level];
        if (static_cast<double>(running) / total >= settings.minLimit) {
            low = level;
            break;
        }
    }
    // high: the first level, from the top, above which the share 1 - maxLimit lies. The walk
    // ends at level 1, so high is 0 when no level qualifies.
    const double topShare = 1.0 - static_cast<double>(settings.maxLimit);
    int high = 0;
    running = 0;
    for (int level = 255; level >= 1; --level) {
        running += greenHistogram[level];
        if (static_cast<double>(running) / total >= topShare) {
            high = level;
            break;
        }
    }
    if (!(std::abs(high - low) > settings.tranLimit) || (low == 0 && high == 255)) {
        return curves;
    }
    // The scale is a single-precision quotient; the products that use it are double.
    const float scale = 255.0f / static_cast<float>(high - low);
    for (int s = 0; s < 256; ++s) {
        const unsigned char stretched = storeByte(static_cast<double>(s - low) * scale);
        curves.green[s] = stretched;
        curves.redAndBlue[s] = s < low ? 0 : stretched;
    }
    curves.stretch = true;
    return curves;
}

void StretchLevels(unsigned char* green, unsigned char* red, unsigned char* blue, std::size_t n,
                   const LevelSettings& settings) {
    std::size_t bins[256];
    histogram(green, n, bins);
    const LevelCurves curves = levelCurves(bins, n, settings);
    if (!curves.stretch) {
        return;
    }
    applyCurve(green, green, n, curves.green);
    applyCurve(red, red, n, curves.redAndBlue);
    applyCurve(blue, blue, n, curves.redAndBlue);
}

} // namespace zelcolor
