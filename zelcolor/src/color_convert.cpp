// RgbToYcc and YccToRgb: the conversions between the colour planes and luminance with the two
// colour differences, in double precision as the pipeline has always done them.
#include "color_steps.h"
#include "zelcolor_internal.h"

#include <cstdint>

namespace zelcolor {

double RgbToYcc(const unsigned char* red, const unsigned char* green, const unsigned char* blue,
                unsigned char* y, unsigned char* cr, unsigned char* cb, std::size_t n) {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const YccPixel pixel = yccOf(red[i], green[i], blue[i]);
        y[i] = pixel.y;
        cr[i] = pixel.cr;
        cb[i] = pixel.cb;
        sum += pixel.y;
    }
    return n == 0 ? 0.0 : static_cast<double>(sum) / static_cast<double>(n);
}

void YccToRgb(const unsigned char* cr, const unsigned char* y, const unsigned char* cb,
              unsigned char* red, unsigned char* green, unsigned char* blue, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const RgbPixel pixel = rgbOf(cr[i], y[i], cb[i]);
        red[i] = pixel.r;
        green[i] = pixel.g;
        blue[i] = pixel.b;
    }
}

} // namespace zelcolor
