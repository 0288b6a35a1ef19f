// Photo development written the plain way, stage by stage from the plain forms of the
// library's tests (dpcm_reference.h, unpack_reference.h, interpolate_reference.h,
// color_reference.h) and the orientation as coordinate maps: what a developed photo must be.
// It shares no code with the development module it checks; the colour settings come from the
// record by the library's colourSettings, which color_process_test checks field by field.
#ifndef ZELCOLOR_TESTS_DEVELOP_REFERENCE_H
#define ZELCOLOR_TESTS_DEVELOP_REFERENCE_H

#include "color_parameter.h"
#include "color_reference.h"
#include "dpcm_reference.h"
#include "interpolate_reference.h"
#include "unpack_reference.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace reference {

// One oriented plane by where each source sample lands: mirrored left to right unless flipH,
// flipped top to bottom when flipV, then turned (clockwise as seen for 1, a half turn for 2,
// counter-clockwise for 3, in bottom-up rows). `width` and `height` become the new size.
inline Plane orientPlane(const Plane& src, int& width, int& height, bool flipH, bool flipV,
                         int quarterTurns) {
    const int w = width;
    const int h = height;
    const int turns = quarterTurns & 3;
    const bool quarter = turns % 2 == 1;
    const int dw = quarter ? h : w;
    Plane dst(src.size());
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            int row = r;
            int col = flipH ? c : w - 1 - c;
            if (flipV) {
                row = h - 1 - row;
            }
            int outRow = row;
            int outCol = col;
            if (turns == 1) {
                outRow = w - 1 - col;
                outCol = row;
            } else if (turns == 2) {
                outRow = h - 1 - row;
                outCol = w - 1 - col;
            } else if (turns == 3) {
                outRow = col;
                outCol = h - 1 - row;
            }
            dst[static_cast<std::size_t>(outRow) * dw + outCol] =
                src[static_cast<std::size_t>(r) * w + c];
        }
    }
    if (quarter) {
        std::swap(width, height);
    }
    return dst;
}

// A developed picture as a bottom-up bitmap holds it: rows of 3 x width bytes padded to 4,
// plane row 0 first.
struct DevelopedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bits;
};

// A w x h photo from its three blocks (green half-plane, red and blue quarter-planes): decoded
// (packed false) or unpacked, FixG when params.fixG is 1, the three interpolations, the colour
// pipeline with the given pair and target, oriented, and interleaved blue, green, red.
inline DevelopedPicture developPhoto(const std::array<std::vector<std::uint8_t>, 3>& blocks, int w,
                                     int h, bool packed, const ColorParameter& p,
                                     WhiteBalancePair balance, double target, bool flipH,
                                     bool flipV, int quarterTurns) {
    const std::size_t full = static_cast<std::size_t>(w) * h;
    const int rows[3] = {h, h / 2, h / 2};
    Plane samples[3];
    for (int k = 0; k < 3; ++k) {
        const std::size_t count = static_cast<std::size_t>(w / 2) * rows[k];
        if (packed) {
            samples[k] = oracleInsertGap(blocks[k], count);
        } else {
            samples[k].assign(count, 0);
            oracleDecode(blocks[k].data(), blocks[k].size(), samples[k].data(), w / 2, rows[k]);
        }
    }
    if (p.fixG == 1) {
        fixG(samples[0].data(), w / 2, h);
    }
    Plane green = oracleTranGG(samples[0], w, h, p.tranGTFactor);
    Plane red = oracleTranRR(Mosaic{w, h, samples[1], green});
    Plane blue = oracleTranBB(Mosaic{w, h, samples[2], green});

    Plane g(full), r(full), b(full);
    colorProcess(green.data(), red.data(), blue.data(), g.data(), r.data(), b.data(), w, h,
                 zelcolor::colourSettings(p, balance, target));

    DevelopedPicture picture;
    Plane oriented[3];
    const Plane* coloured[3] = {&g, &r, &b};
    for (int k = 0; k < 3; ++k) {
        picture.width = w;
        picture.height = h;
        oriented[k] =
            orientPlane(*coloured[k], picture.width, picture.height, flipH, flipV, quarterTurns);
    }
    const std::size_t rowBytes = (static_cast<std::size_t>(picture.width) * 3 + 3) / 4 * 4;
    picture.bits.assign(rowBytes * picture.height, 0);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::size_t j = static_cast<std::size_t>(y) * picture.width + x;
            std::uint8_t* pixel = picture.bits.data() + y * rowBytes + 3 * x;
            pixel[0] = oriented[2][j];
            pixel[1] = oriented[0][j];
            pixel[2] = oriented[1][j];
        }
    }
    return picture;
}

} // namespace reference

#endif
