// LiftPlane, the brightness lift (s (1 + u) + 255 u for a positive amount u, s (1 + u) for a
// negative one), and LiftTowardBase, the search for the largest lift that does not clip
// too many highlights.
#include "color_steps.h"
#include "zelcolor_internal.h"

#include <algorithm>

namespace zelcolor {

ByteCurve LiftCurve(double u) {
    ByteCurve curve = identityCurve();
    if (u > 0.0) {
        for (int s = 0; s < 256; ++s) {
            curve[s] = storeByte(s * (1.0 + u) + 255.0 * u);
        }
    } else if (u < 0.0) {
        for (int s = 0; s < 256; ++s) {
            curve[s] = storeByte(s * (1.0 + u));
        }
    }
    return curve;
}

void LiftPlane(const unsigned char* in, unsigned char* out, std::size_t n, double u) {
    applyCurve(in, out, n, LiftCurve(u));
}

} // namespace zelcolor

namespace zelcolor {
namespace {

// The largest lift the search follows exactly. Any lift of 1 or more already takes every
// sample to 255, so a larger one (only a damaged settings file asks for it) is followed down
// from here instead of from its own value, which could take longer than anyone waits, or
// forever once subtracting 0.02 no longer changes the number.
constexpr double kLargestLift = 10000.0;

} // namespace

void LiftTowardBase(unsigned char* luma, std::size_t n, double mean, const LiftSettings& settings) {
    if (n == 0 || !(mean < settings.yBase)) {
        return;
    }
    std::size_t bins[256];
    histogram(luma, n, bins);
    ByteCurve curve;
    if (liftTowardBaseCurve(bins, n, mean, settings, curve)) {
        applyCurve(luma, luma, n, curve);
    }
}

bool liftTowardBaseCurve(const std::size_t* bins, std::size_t n, double mean,
                         const LiftSettings& settings, ByteCurve& curve) {
    if (n == 0 || !(mean < settings.yBase)) {
        return false;
    }
    if (mean == 0.0) {
        mean = 1.0;
    }
    double u = std::min(settings.yBase / mean, settings.yMaxGain + 1.0) - 1.0;
    if (u > kLargestLift) {
        u = kLargestLift;
    }
    // No count can be at or below a negative share: it stands for "none at all".
    const double allowed = settings.yPercent >= 0.0 ? settings.yPercent : 0.0;
    // The number of lifted samples above yUp follows from the histogram and the lift curve,
    // so each try costs 256 steps rather than a pass over the plane, and no temporary plane
    // is needed: the plane is mapped once, through the curve of the last try.
    const double total = static_cast<double>(n);
    for (;;) {
        curve = LiftCurve(u);
        std::size_t above = 0;
        for (int s = 0; s < 256; ++s) {
            if (curve[s] > settings.yUp) {
                above += bins[s];
            }
        }
        // At a lift of -1 or below every lifted sample is 0, so no later try could count
        // differently: the search ends there even when the count never qualifies (a negative
        // yUp). A lift that is not a number changes nothing and ends it too.
        if (static_cast<double>(above) / total <= allowed || !(u > -1.0)) {
            break;
        }
        if (u >= 1.0) {
            // Every try from here down to 1 gives the same all-255 plane and fails the same
            // way: step on to the first lift below 1, along the values the search visits.
            while (u >= 1.0) {
                u -= 0.02;
            }
            continue;
        }
        u -= 0.02;
    }
    return true;
}

} // namespace zelcolor
