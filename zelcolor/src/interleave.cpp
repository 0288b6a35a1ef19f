// Splitting an interleaved buffer into its three sample planes and merging them back.
#include "zelcolor_internal.h"

namespace zelcolor {

// The buffers never overlap (a picture and its own planes); saying so, and compiling for AVX2
// too, lets the compiler move whole vectors with byte shuffles.
ZELCOLOR_WIDE_KERNEL void splitPlanes(const unsigned char* __restrict pixels, std::size_t count,
                                      unsigned char* __restrict first,
                                      unsigned char* __restrict second,
                                      unsigned char* __restrict third) {
    for (std::size_t i = 0; i < count; ++i) {
        first[i] = pixels[3 * i];
        second[i] = pixels[3 * i + 1];
        third[i] = pixels[3 * i + 2];
    }
}

ZELCOLOR_WIDE_KERNEL void mergePlanes(const unsigned char* __restrict first,
                                      const unsigned char* __restrict second,
                                      const unsigned char* __restrict third, std::size_t count,
                                      unsigned char* __restrict pixels) {
    for (std::size_t i = 0; i < count; ++i) {
        pixels[3 * i] = first[i];
        pixels[3 * i + 1] = second[i];
        pixels[3 * i + 2] = third[i];
    }
}

} // namespace zelcolor
