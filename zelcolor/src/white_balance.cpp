// Channel gain: every sample times a single-precision gain, stored by the byte rule. The 256
// possible results are computed once per call and the plane is mapped through them.
#include "zelcolor.h"
#include "zelcolor_internal.h"

extern "C" void ProcessWhiteBalance(unsigned char* plane, int width, int height, float gain) {
    const std::size_t samples = zelcolor::planeSize(width, height);
    if (samples == 0) {
        return;
    }
    unsigned char scaled[256];
    for (int s = 0; s < 256; ++s) {
        scaled[s] = zelcolor::storeByte(static_cast<float>(s) * gain);
    }
    for (std::size_t i = 0; i < samples; ++i) {
        plane[i] = scaled[plane[i]];
    }
}
