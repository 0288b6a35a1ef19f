// The development's colour stage: the one place the program runs the colour pipeline, with its
// settings from the colour parameter record and the white-balance pair and target of the
// photo's mode (zelcolor::colourSettings).
// Threaded, the pipeline runs in bands of rows on the module's workers; otherwise it is
// ColorProcess, on the calling thread.
#include "photo_develop.h"
#include "worker_pool.h"
#include "zelcolor_program.h"

namespace develop {

void colourProcess(std::uint8_t* const in[3], std::uint8_t* const out[3], int width, int height,
                   const ColorParameter& params, const ModeChoice& choice) {
    colourProcess(in, out, width, height, params, choice, DevelopOptions{DevelopThreads::Never});
}

void colourProcess(std::uint8_t* const in[3], std::uint8_t* const out[3], int width, int height,
                   const ColorParameter& p, const ModeChoice& choice,
                   const DevelopOptions& options) {
    const zelcolor::ColourSettings settings =
        zelcolor::colourSettings(p, choice.balance, choice.target);
    const bool threaded = threadsAllowed(options);
    PoolSweeps sweeps(threaded);
    zelcolor::ColorProcessInBands(in[Green], in[Red], in[Blue], out[Green], out[Red], out[Blue],
                                  width, height, settings, threaded ? sweepWidth() : 1, sweeps);
}

} // namespace develop
