// RgbToYcc and YccToRgb: the conversions between the colour planes and luminance with the two
// colour differences, in double precision as the pipeline has always done them.
#include "color_steps.h"
#include "zelcolor_internal.h"

#include <cstdint>

namespace zelcolor {

double RgbToYcc(const unsigned char* red, const unsigned char* green, const unsigned char* blue,
                unsigned char* y, unsigned char* cr, unsigned char* cb, std::size_t n) {
    const std::uint64_t sum = RgbToYccSum(red, green, blue, y, cr, cb, n);
    return n == 0 ? 0.0 : static_cast<double>(sum) / static_cast<double>(n);
}

// The planes never overlap (the pipeline always converts between different planes); saying so
// lets the compiler vectorise the per-pixel arithmetic, which stays exactly the same.
ZELCOLOR_WIDE_KERNEL std::uint64_t
RgbToYccSum(const unsigned char* __restrict red, const unsigned char* __restrict green,
            const unsigned char* __restrict blue, unsigned char* __restrict y,
            unsigned char* __restrict cr, unsigned char* __restrict cb, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const YccPixel pixel = yccOf(red[i], green[i], blue[i]);
        y[i] = pixel.y;
        cr[i] = pixel.cr;
        cb[i] = pixel.cb;
    }
    // The sum in a pass of its own keeps the conversion loop free for vectorising.
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sum += y[i];
    }
    return sum;
}

ZELCOLOR_WIDE_KERNEL void YccToRgb(const unsigned char* __restrict cr,
                                   const unsigned char* __restrict y,
                                   const unsigned char* __restrict cb,
                                   unsigned char* __restrict red, unsigned char* __restrict green,
                                   unsigned char* __restrict blue, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const RgbPixel pixel = rgbOf(cr[i], y[i], cb[i]);
        red[i] = pixel.r;
        green[i] = pixel.g;
        blue[i] = pixel.b;
    }
}

} // namespace zelcolor
