// SharpenImage: one sharpening pass over the luminance of an interleaved picture (blue, green,
// red), with the chroma carried through the conversion round trip.
#include "color_steps.h"
#include "zelcolor_internal.h"
#include "zelcolor_program.h"

#include <cstdlib>

using namespace zelcolor;

extern "C" int SharpenImage(unsigned char* pixels, int width, int height, float threshold,
                            float factor, float addUp) {
    const std::size_t n = planeSize(width, height);
    if (n == 0) {
        return 1;
    }
    if (pixels == nullptr) {
        return 0;
    }
    // Blue, green, red, Y, Cr, Cb and the sharpened Y, each a plane, so that the conversions
    // run as the pipeline's whole-plane kernels (the same arithmetic per pixel).
    unsigned char* work = static_cast<unsigned char*>(std::malloc(7 * n));
    if (work == nullptr) {
        return 0;
    }
    unsigned char* blue = work;
    unsigned char* green = work + n;
    unsigned char* red = work + 2 * n;
    unsigned char* luma = work + 3 * n;
    unsigned char* cr = work + 4 * n;
    unsigned char* cb = work + 5 * n;
    unsigned char* sharpened = work + 6 * n;
    splitPlanes(pixels, n, blue, green, red);
    RgbToYcc(red, green, blue, luma, cr, cb, n);
    SharpenPass(luma, sharpened, width, height, {threshold, factor, addUp});
    YccToRgb(cr, sharpened, cb, red, green, blue, n);
    mergePlanes(blue, green, red, n, pixels);
    std::free(work);
    return 1;
}
