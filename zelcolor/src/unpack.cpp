// Unpacking of the camera's uncompressed sample blocks: six bits per sample, most significant
// bit first, no padding, so four samples fill three bytes. Each sample becomes one byte holding
// its six bits followed by two 0 bits (the value times 4, 0..252).
#include "zelcolor.h"
#include "zelcolor_internal.h"

extern "C" void Y_InsertGap(const unsigned char* block, unsigned char* plane, int width,
                            int height) {
    const std::size_t samples = zelcolor::planeSize(width, height);
    const std::size_t groups = samples / 4;
    const unsigned char* in = block;
    unsigned char* out = plane;
    for (std::size_t g = 0; g < groups; ++g, in += 3, out += 4) {
        // aaaaaabb bbbbcccc ccdddddd
        out[0] = static_cast<unsigned char>(in[0] & 0xFC);
        out[1] = static_cast<unsigned char>(((in[0] << 6) | ((in[1] >> 2) & 0x3C)) & 0xFC);
        out[2] = static_cast<unsigned char>(((in[1] << 4) | ((in[2] >> 4) & 0x0C)) & 0xFC);
        out[3] = static_cast<unsigned char>(in[2] << 2);
    }
    // The last one to three samples read only the bytes that hold their bits.
    const std::size_t rest = samples % 4;
    if (rest >= 1) {
        out[0] = static_cast<unsigned char>(in[0] & 0xFC);
    }
    if (rest >= 2) {
        out[1] = static_cast<unsigned char>(((in[0] << 6) | ((in[1] >> 2) & 0x3C)) & 0xFC);
    }
    if (rest >= 3) {
        out[2] = static_cast<unsigned char>(((in[1] << 4) | ((in[2] >> 4) & 0x0C)) & 0xFC);
    }
}
