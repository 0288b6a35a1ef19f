// A fixed raw photo and the download's photo pipeline, shared by the pipeline's checksum test
// and the kernel benchmarks, so that both run the very same frames through the very same
// stages.
//
// The scene is integer arithmetic only (shading, a disc, a checker pattern and a little grain
// from a fixed xorshift generator), so it is the same on every machine and every library. It
// is sampled through the sensor mosaic into the green half-plane and the red and blue
// quarter-planes and coded with the camera's 14 DPCM codes, always taking the difference
// nearest the sample.
#ifndef ZELCOLOR_TESTS_PHOTO_SCENE_H
#define ZELCOLOR_TESTS_PHOTO_SCENE_H

#include "color_parameter.h"
#include "color_process_call.h"
#include "zelcolor.h"
#include "zelcolor_internal.h"
#include "zelcolor_program.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace scene {

using Bytes = std::vector<unsigned char>;

// ---- A DPCM encoder for the camera's code ---------------------------------------------------

struct Code {
    int difference;
    unsigned bits;
    int length;
};

// The camera's 14 codes (bits in reading order).
inline constexpr Code kCodes[] = {
    {-2, 0b00, 2},
    {6, 0b01, 2},
    {2, 0b10, 2},
    {-6, 0b110, 3},
    {11, 0b1110, 4},
    {-11, 0b11110, 5},
    {20, 0b111110, 6},
    {-20, 0b1111110, 7},
    {45, 0b11111110, 8},
    {-45, 0b111111110, 9},
    {90, 0b1111111110, 10},
    {-90, 0b11111111110, 11},
    {180, 0b111111111110, 12},
    {-180, 0b111111111111, 12},
};

class BitWriter final {
public:
    void put(unsigned bits, int length) {
        for (int i = length - 1; i >= 0; --i) {
            current_ = static_cast<unsigned char>(current_ << 1 | ((bits >> i) & 1u));
            if (++filled_ == 8) {
                bytes_.push_back(current_);
                current_ = 0;
                filled_ = 0;
            }
        }
    }
    Bytes finish() {
        if (filled_ > 0) {
            bytes_.push_back(static_cast<unsigned char>(current_ << (8 - filled_)));
        }
        return bytes_;
    }

private:
    Bytes bytes_;
    unsigned char current_ = 0;
    int filled_ = 0;
};

// Codes a plane with the decoder's own prediction, written the plain way (left neighbour in
// the first row, the sample above at the start of a row, else the single-precision mean of
// the value above the next position and the value just coded).
inline Bytes encodeDpcm(const Bytes& plane, int width, int height) {
    BitWriter writer;
    std::vector<int> previous(static_cast<std::size_t>(width)), current(previous.size());
    int p = 0;
    for (int row = 0; row < height; ++row) {
        for (int c = 0; c < width; ++c) {
            const int target = plane[static_cast<std::size_t>(row) * width + c];
            const Code* best = &kCodes[0];
            for (const Code& code : kCodes) {
                if (std::abs(p + code.difference - target) <
                    std::abs(p + best->difference - target)) {
                    best = &code;
                }
            }
            writer.put(best->bits, best->length);
            const int v = p + best->difference;
            current[static_cast<std::size_t>(c)] = v;
            if (c == width - 1) {
                previous.swap(current);
                p = previous[0];
            } else if (row == 0) {
                p = v;
            } else {
                p = static_cast<int>(0.5f * static_cast<float>(previous[c + 1]) +
                                     0.5f * static_cast<float>(v));
            }
        }
    }
    return writer.finish();
}

// ---- The scene ------------------------------------------------------------------------------

// A triangle wave of period 2 x half between 0 and half.
inline int triangle(int x, int half) {
    const int t = ((x % (2 * half)) + 2 * half) % (2 * half);
    return t < half ? t : 2 * half - t;
}

// Channel 0 red, 1 green, 2 blue at (row, col) of a width x height frame, before grain.
inline int sceneLevel(int channel, int row, int col, int width, int height) {
    int level = 40 + triangle(col * 3 + channel * 50, 150) * 2 / 3 + triangle(row * 2, 120) / 2;
    const int dx = col - width * 5 / 8;
    const int dy = row - height * 2 / 5;
    const int radius = height / 5;
    if (dx * dx + dy * dy < radius * radius) {
        level += 50 + 20 * channel;
    }
    if (((col / 40) + (row / 40)) % 2 == 1) {
        level += 8;
    }
    if (col > width * 7 / 8 && row < height / 6) {
        level = 250; // a blown-out corner, to reach the bright end of every step
    }
    return level;
}

struct RawPhoto {
    int width = 0;
    int height = 0;
    Bytes green, red, blue;                // the three sample sets
    Bytes greenBlock, redBlock, blueBlock; // their DPCM codes
};

inline RawPhoto makeRawPhoto(int width, int height) {
    std::uint32_t state = 0x9E3779B9u;
    const auto grain = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<int>(state % 7) - 3;
    };
    const auto sample = [&](int channel, int row, int col) {
        return zelcolor::storeByte(sceneLevel(channel, row, col, width, height) + grain());
    };
    const int half = width / 2;
    RawPhoto raw;
    raw.width = width;
    raw.height = height;
    raw.green.resize(static_cast<std::size_t>(half) * height);
    raw.red.resize(static_cast<std::size_t>(half) * (height / 2));
    raw.blue.resize(raw.red.size());
    for (int r = 0; r < height; ++r) {
        for (int j = 0; j < half; ++j) {
            raw.green[static_cast<std::size_t>(r) * half + j] =
                sample(1, r, r % 2 == 0 ? 2 * j : 2 * j + 1);
        }
    }
    for (int k = 0; k < height / 2; ++k) {
        for (int j = 0; j < half; ++j) {
            raw.red[static_cast<std::size_t>(k) * half + j] = sample(0, 2 * k + 1, 2 * j);
            raw.blue[static_cast<std::size_t>(k) * half + j] = sample(2, 2 * k, 2 * j + 1);
        }
    }
    raw.greenBlock = encodeDpcm(raw.green, half, height);
    raw.redBlock = encodeDpcm(raw.red, half, height / 2);
    raw.blueBlock = encodeDpcm(raw.blue, half, height / 2);
    return raw;
}

// ---- The pipeline of a photo download -------------------------------------------------------

// The six work planes P0 to P5 of one photo and the interleaved result.
struct WorkPlanes {
    Bytes p[6];
    Bytes result;
    WorkPlanes(int width, int height) {
        const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        for (Bytes& plane : p) {
            plane.resize(n);
        }
        result.resize(3 * n);
    }
};

// The three blocks into P0 (green half-plane), P1 and P2 (red and blue quarter-planes).
// The download knows each block's length and decodes it with DpcmDeCompressBlock.
inline void decode(const RawPhoto& raw, WorkPlanes& w) {
    zelcolor::DpcmDeCompressBlock(raw.greenBlock.data(), raw.greenBlock.size(), w.p[0].data(),
                                  raw.width / 2, raw.height);
    zelcolor::DpcmDeCompressBlock(raw.redBlock.data(), raw.redBlock.size(), w.p[1].data(),
                                  raw.width / 2, raw.height / 2);
    zelcolor::DpcmDeCompressBlock(raw.blueBlock.data(), raw.blueBlock.size(), w.p[2].data(),
                                  raw.width / 2, raw.height / 2);
}

// FixG when the parameter set asks for it, then the full green, red and blue planes into P3,
// P4 and P5.
inline void interpolate(WorkPlanes& w, int width, int height, const ColorParameter& cp) {
    if (cp.fixG == 1) {
        FixG(w.p[0].data(), width / 2, height);
    }
    TranGG(w.p[0].data(), w.p[3].data(), width, height, cp.tranGTFactor);
    TranRR(w.p[1].data(), w.p[4].data(), width, height, w.p[3].data());
    TranBB(w.p[2].data(), w.p[5].data(), width, height, w.p[3].data());
}

// ColorProcess with the record's fields (white balance of mode N): P3..P5 in, P0..P2 out.
inline void colour(WorkPlanes& w, int width, int height, const ColorParameter& cp) {
    colorProcessWith(w.p[3].data(), w.p[4].data(), w.p[5].data(), w.p[0].data(), w.p[1].data(),
                     w.p[2].data(), width, height,
                     zelcolor::colourSettings(cp, cp.whiteBalance[WbN], cp.aveBright));
}

// A photo is mirrored left to right unless flipH is set: P0..P2 into P3..P5.
inline void orient(WorkPlanes& w, int width, int height) {
    for (int k = 0; k < 3; ++k) {
        ImageFlipHorizontal(w.p[k].data(), w.p[k + 3].data(), width, height);
    }
}

// Blue, green, red per pixel from the oriented planes (green P3, red P4, blue P5).
inline void assemble(WorkPlanes& w) {
    zelcolor::mergePlanes(w.p[5].data(), w.p[3].data(), w.p[4].data(), w.p[3].size(),
                          w.result.data());
}

// The whole pipeline: decode, interpolate, ColorProcess, orient, interleave.
inline void developPhoto(const RawPhoto& raw, WorkPlanes& w, const ColorParameter& cp) {
    decode(raw, w);
    interpolate(w, raw.width, raw.height, cp);
    colour(w, raw.width, raw.height, cp);
    orient(w, raw.width, raw.height);
    assemble(w);
}

// 64-bit FNV-1a of a byte run.
inline std::uint64_t checksum(const Bytes& bytes) {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (const unsigned char b : bytes) {
        hash = (hash ^ b) * 0x100000001B3ull;
    }
    return hash;
}

} // namespace scene

#endif
