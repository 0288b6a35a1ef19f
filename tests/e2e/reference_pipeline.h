// What a thumbnail and a photo must be, from the exact samples the camera sent. A photo is
// developed by the plain forms of the library's tests (tests/zelcolor/develop_reference.h),
// formula by formula, never by the fast functions the download runs, so the two can be
// compared; a thumbnail by the library's own entries.
#ifndef LUMETTA_TESTS_E2E_REFERENCE_PIPELINE_H
#define LUMETTA_TESTS_E2E_REFERENCE_PIPELINE_H

#include "color_parameter.h"

#include <array>
#include <cstdint>
#include <vector>

// The 9216 pixel bytes of the thumbnail of one index record's 3072 samples: IndexGamma toward
// target, mirrored left to right, each sample as three equal bytes.
std::vector<std::uint8_t> referenceThumbnail(const std::uint8_t* samples, double target);

// The colour choices of a photo's mode.
struct ModeChoice {
    WhiteBalancePair balance;
    double target;
};

struct PhotoOrientation {
    bool flipH = false;
    bool flipV = false;
    int quarterTurns = 0;
};

// A 24-bit picture as a bottom-up bitmap holds it: rows of RowBytes, the plane's row 0 first.
struct ReferencePicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bits;
};

// A w x h photo from its three blocks (green half-plane, red and blue quarter-planes): DPCM
// decoding (packed false) or 6-bit unpacking, FixG when params.fixG is 1, the green, red and
// blue interpolations, the colour pipeline with `choice`, mirrored unless flipH, flipped when
// flipV, turned, and interleaved blue, green, red, each step in its plain form.
ReferencePicture referencePhoto(const std::array<std::vector<std::uint8_t>, 3>& blocks, int w,
                                int h, bool packed, const ColorParameter& params,
                                const ModeChoice& choice, const PhotoOrientation& orientation);

#endif
