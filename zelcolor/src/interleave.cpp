// Splitting an interleaved buffer into its three sample planes and merging them back.
#include "zelcolor_internal.h"

namespace zelcolor {

void splitPlanes(const unsigned char* pixels, std::size_t count, unsigned char* first,
                 unsigned char* second, unsigned char* third) {
    for (std::size_t i = 0; i < count; ++i) {
        first[i] = pixels[3 * i];
        second[i] = pixels[3 * i + 1];
        third[i] = pixels[3 * i + 2];
    }
}

void mergePlanes(const unsigned char* first, const unsigned char* second,
                 const unsigned char* third, std::size_t count, unsigned char* pixels) {
    for (std::size_t i = 0; i < count; ++i) {
        pixels[3 * i] = first[i];
        pixels[3 * i + 1] = second[i];
        pixels[3 * i + 2] = third[i];
    }
}

} // namespace zelcolor
