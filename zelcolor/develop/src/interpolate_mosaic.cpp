// Interpolate: full green, red and blue planes from the sensor mosaic's sample sets.
#include "photo_develop.h"
#include "worker_pool.h"
#include "zelcolor.h"

namespace develop {

void interpolateMosaic(std::uint8_t* const samples[3], std::uint8_t* const full[3], int width,
                       int height, const ColorParameter& params) {
    interpolateMosaic(samples, full, width, height, params, DevelopOptions{DevelopThreads::Never});
}

void interpolateMosaic(std::uint8_t* const samples[3], std::uint8_t* const full[3], int width,
                       int height, const ColorParameter& params, const DevelopOptions& options) {
    // The two kinds of green site are evened out before green is interpolated; red and blue
    // follow the full green plane by colour ratios.
    if (params.fixG == 1) {
        FixG(samples[Green], width / 2, height);
    }
    TranGG(samples[Green], full[Green], width, height, params.tranGTFactor);
    // Red and blue only read the green plane, and each writes its own.
    runSweep(threadsAllowed(options), 2, [&](int k) {
        if (k == 0) {
            TranRR(samples[Red], full[Red], width, height, full[Green]);
        } else {
            TranBB(samples[Blue], full[Blue], width, height, full[Green]);
        }
    });
}

} // namespace develop
