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
    // Y, Cr, Cb and the sharpened Y. The picture's own bytes stand in for its three colour
    // planes: each pixel is converted straight from and back into them.
    unsigned char* work = static_cast<unsigned char*>(std::malloc(4 * n));
    if (work == nullptr) {
        return 0;
    }
    unsigned char* luma = work;
    unsigned char* cr = work + n;
    unsigned char* cb = work + 2 * n;
    unsigned char* sharpened = work + 3 * n;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char* pixel = pixels + 3 * i;
        const YccPixel ycc = yccOf(pixel[2], pixel[1], pixel[0]);
        luma[i] = ycc.y;
        cr[i] = ycc.cr;
        cb[i] = ycc.cb;
    }
    SharpenPass(luma, sharpened, width, height, {threshold, factor, addUp});
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char* pixel = pixels + 3 * i;
        const RgbPixel rgb = rgbOf(cr[i], sharpened[i], cb[i]);
        pixel[0] = rgb.b;
        pixel[1] = rgb.g;
        pixel[2] = rgb.r;
    }
    std::free(work);
    return 1;
}
