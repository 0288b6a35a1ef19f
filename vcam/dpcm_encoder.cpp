// The camera's DPCM coder: each sample becomes the prefix code of the difference between the
// sample and a prediction from the samples already coded, exactly as the program's decoder
// predicts them, so that decoding rebuilds the coder's own reconstruction bit for bit.
#include "blocks.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace vcam {

// The decoder's code tree, code by code (bits in sending order). The table order is the
// tie-break order below: shorter codes first.
const std::array<DpcmCode, kDpcmCodeCount> kDpcmCodes = {{
    {-2, 0b00, 2},
    {+6, 0b01, 2},
    {+2, 0b10, 2},
    {-6, 0b110, 3},
    {+11, 0b1110, 4},
    {-11, 0b11110, 5},
    {+20, 0b111110, 6},
    {-20, 0b1111110, 7},
    {+45, 0b11111110, 8},
    {-45, 0b111111110, 9},
    {+90, 0b1111111110, 10},
    {-90, 0b11111111110, 11},
    {+180, 0b111111111110, 12},
    {-180, 0b111111111111, 12},
}};

namespace {

// Bits most significant first, byte after byte, no alignment between codes or rows.
class BitWriter {
public:
    explicit BitWriter(Bytes& out) : out_(out) {}
    void put(std::uint16_t bits, int length) {
        for (int i = length - 1; i >= 0; --i) {
            if (used_ == 0) {
                out_.push_back(0);
            }
            if ((bits >> i) & 1) {
                out_.back() |= static_cast<std::uint8_t>(0x80 >> used_);
            }
            used_ = (used_ + 1) % 8;
        }
    }

private:
    Bytes& out_;
    int used_ = 0; // bits used in the last byte
};

std::uint8_t clampToByte(int v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

// The code that brings the reconstruction p + d nearest the true sample. The decoder's output
// is clamped to 0..255, so nearness is judged on the clamped value first; among codes that tie
// there, the one whose unclamped value is nearest wins (so the reconstruction never wanders
// far past the byte range, where it would spoil the next predictions), then the shorter code.
const DpcmCode& bestCode(int p, int target) {
    const DpcmCode* best = &kDpcmCodes[0];
    int bestClamped = 1 << 30;
    int bestRaw = 1 << 30;
    for (const DpcmCode& code : kDpcmCodes) {
        const int v = p + code.difference;
        const int clamped = std::abs(clampToByte(v) - target);
        const int raw = std::abs(v - target);
        if (clamped < bestClamped || (clamped == bestClamped && raw < bestRaw)) {
            best = &code;
            bestClamped = clamped;
            bestRaw = raw;
        }
    }
    return *best;
}

// The decoder's prediction for the sample after column c of a row below the first: weights
// 0, 0.5, 0 and 0.5 for above-left, above, above-right and left of the next position, in
// single precision, truncated toward zero (an average of -1.5 gives -1). The above-right
// term is left out next to the row's end, as the decoder leaves it out.
int predictBelowFirstRow(const std::vector<int>& previous, int c, int width, int v) {
    const float kAboveLeft = 0.0f, kAbove = 0.5f, kAboveRight = 0.0f, kLeft = 0.5f;
    float p =
        kAboveLeft * static_cast<float>(previous[c]) + kAbove * static_cast<float>(previous[c + 1]);
    if (c + 2 < width) {
        p += kAboveRight * static_cast<float>(previous[c + 2]);
    }
    p += kLeft * static_cast<float>(v);
    return static_cast<int>(p);
}

} // namespace

DpcmEncoding dpcmCompress(const std::uint8_t* plane, int width, int height) {
    DpcmEncoding result;
    if (width <= 0 || height <= 0) {
        return result;
    }
    const std::size_t samples = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    result.decoded.resize(samples);
    result.bytes.reserve(samples / 4 + 1);
    BitWriter writer(result.bytes);

    // The decoder keeps the unclamped reconstruction of the previous and the current row.
    std::vector<int> previous(width, 0), current(width, 0);
    int p = 0;
    std::size_t at = 0;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c, ++at) {
            const DpcmCode& code = bestCode(p, plane[at]);
            writer.put(code.bits, code.length);
            const int v = p + code.difference;
            result.decoded[at] = clampToByte(v);
            current[c] = v;
            if (c == width - 1) {
                // The first sample of the next row is predicted from the one above it.
                std::swap(previous, current);
                std::fill(current.begin(), current.end(), 0);
                p = previous[0];
            } else if (r == 0) {
                p = v;
            } else {
                p = predictBelowFirstRow(previous, c, width, v);
            }
        }
    }
    return result;
}

} // namespace vcam
