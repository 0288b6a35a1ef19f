// Interpolate: full green, red and blue planes from the sensor mosaic's sample sets.
#include "photo_develop.h"
#include "worker_pool.h"
#include "zelcolor.h"
#include "zelcolor_program.h"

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
    // Threaded, each step runs in bands of row pairs: green reads only the green samples, red
    // and blue only their samples and the full green plane, so every band writes rows no
    // other band reads.
    const bool threaded = threadsAllowed(options);
    const int pairs = height / 2;
    runRowBands(threaded, pairs, [&](int begin, int end) {
        zelcolor::TranGGPairs(samples[Green], full[Green], width, height, params.tranGTFactor,
                              begin, end);
    });
    runRowBands(threaded, pairs, [&](int begin, int end) {
        zelcolor::TranRRPairs(samples[Red], full[Red], width, height, full[Green], begin, end);
        zelcolor::TranBBPairs(samples[Blue], full[Blue], width, height, full[Green], begin, end);
    });
}

} // namespace develop
