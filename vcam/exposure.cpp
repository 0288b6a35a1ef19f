// The sensor's response as the program's development expects it: the camera takes each photo's
// sample sets through the inverse of the colour gains it reports and of the white balance of the
// photo's light mode, so that what the program multiplies back gives the scene's colours.
#include "photos.h"

#include "color_parameter.h"
#include "photo_develop.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vcam {

namespace {

// The colour pipeline stores its chroma planes truncated toward zero at several steps (the
// conversion to Y, Cr, Cb, the chroma smoothing, the hue and saturation correction), which
// leaves a neutral area about 1.5 levels of chroma below neutral in both planes: a green cast
// of 4 to 5 levels once the levels are stretched. Red and blue are aimed this many developed
// levels higher to balance it.
constexpr double kChromaLift = 2.0;

// What the program makes of a raw sample: times the gain, then times the white-balance factor,
// each in single precision and stored by the byte rule (truncated, kept in 0..255).
int developedLevel(int raw, float gain, float balance) {
    const auto store = [](float v) {
        return v > 255.0f ? 255 : (v < 0.0f ? 0 : static_cast<int>(v));
    };
    return store(static_cast<float>(store(static_cast<float>(raw) * gain)) * balance);
}

// For every scene level, the raw sample whose developed level comes nearest to the level times
// `scale`, plus `lift` (ties to the lower raw sample); packed photos lose the low two bits of every
// sample, so only multiples of 4 are offered for them.
std::array<std::uint8_t, 256> responseTable(float gain, float balance, double scale, bool packed,
                                            double lift) {
    std::array<std::uint8_t, 256> table{};
    const int step = packed ? 4 : 1;
    for (int level = 0; level < 256; ++level) {
        const double wanted = level * scale + lift;
        int best = 0;
        double bestError = 1e9;
        for (int raw = 0; raw < 256; raw += step) {
            const double error = std::fabs(developedLevel(raw, gain, balance) - wanted);
            if (error < bestError) {
                bestError = error;
                best = raw;
            }
        }
        table[static_cast<std::size_t>(level)] = static_cast<std::uint8_t>(best);
    }
    return table;
}

void mapSamples(Bytes& samples, const std::array<std::uint8_t, 256>& table) {
    for (std::uint8_t& s : samples) {
        s = table[s];
    }
}

} // namespace

void exposeForDevelopment(Photo& photo, const Gains& gains) {
    // The program multiplies green by its gain, red and blue by their gains and then by the
    // mode's white-balance pair (the settings' defaults: the camera knows no user's settings).
    // Every channel is aimed at the scene's level times the smallest of the three products, so
    // that no sample is raised (a white stays below 255 in every channel) and a grey stays grey.
    const WhiteBalancePair balance = whiteBalanceForMode(kDefaultColorParameter, photo.mode);
    const float green = static_cast<float>(gains.green / 100.0);
    const float red = static_cast<float>(gains.red / 100.0);
    const float blue = static_cast<float>(gains.blue / 100.0);
    const double smallest =
        std::min({double(green), double(red) * balance.red, double(blue) * balance.blue});
    if (!(smallest > 0.0)) {
        return;
    }
    // Each channel's raw samples are chosen so that the program's gain and balance give the
    // scene's level times the smallest product: the exact inverse of those two steps, their
    // truncations included, to the nearest level the coding can carry.
    const bool packed = develop::isPackedMode(photo.mode);
    mapSamples(photo.green, responseTable(green, 1.0f, smallest, packed, 0.0));
    mapSamples(photo.red, responseTable(red, balance.red, smallest, packed, kChromaLift));
    mapSamples(photo.blue, responseTable(blue, balance.blue, smallest, packed, kChromaLift));
}

} // namespace vcam
