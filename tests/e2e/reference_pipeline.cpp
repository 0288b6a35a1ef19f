// The reference pipeline: a thumbnail by the library's entries, a photo by the plain forms of
// the library's tests.
#include "reference_pipeline.h"

#include "develop_reference.h"

#include "zelcolor.h"

#include <cstring>
#include <utility>

std::vector<std::uint8_t> referenceThumbnail(const std::uint8_t* samples, double target) {
    constexpr int kW = 64;
    constexpr int kH = 48;
    // IndexGamma rewrites the plane in place, so it gets a copy and the caller's 3072 samples stay
    // as they were sent.
    std::vector<std::uint8_t> plane(samples, samples + kW * kH);
    std::vector<std::uint8_t> mirrored(kW * kH);
    IndexGamma(plane.data(), kW, kH, target);
    // Mirroring reads the plane after the gamma step and writes to a second buffer; only that
    // buffer feeds the result.
    ImageFlipHorizontal(plane.data(), mirrored.data(), kW, kH);
    std::vector<std::uint8_t> pixels(3 * kW * kH);
    for (int j = 0; j < kW * kH; ++j) {
        // Sample j fills bytes 3j to 3j + 2, so the last one, 3071, ends at byte 9215. A row is
        // 192 bytes, already a multiple of four, and needs no padding.
        pixels[3 * j] = pixels[3 * j + 1] = pixels[3 * j + 2] = mirrored[j];
    }
    return pixels;
}

ReferencePicture referencePhoto(const std::array<std::vector<std::uint8_t>, 3>& blocks, int w,
                                int h, bool packed, const ColorParameter& p,
                                const ModeChoice& choice, const PhotoOrientation& orientation) {
    reference::DevelopedPicture developed =
        reference::developPhoto(blocks, w, h, packed, p, choice.balance, choice.target,
                                orientation.flipH, orientation.flipV, orientation.quarterTurns);
    // The size is taken from the developed picture, not from w and h, because an odd number of
    // quarter turns swaps them: 640 x 480 turned once is 480 x 640.
    ReferencePicture picture;
    picture.width = developed.width;
    picture.height = developed.height;
    picture.bits = std::move(developed.bits);
    return picture;
}
