// The camera's DPCM coder against the program's decoder (zelcolor's DpcmDeCompress): what the
// coder sends decodes to exactly the reconstruction it tracked, and that reconstruction stays
// close to the original.
#include "blocks.h"
#include "zelcolor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>

namespace vcam {
namespace {

Bytes decode(const Bytes& block, int width, int height) {
    Bytes plane(static_cast<std::size_t>(width) * height, 0xAA);
    // The decoder is not told the length: zeros up to the largest block for the plane keep a
    // wrong encoder's short block from reading beyond the buffer (the comparison then fails
    // instead).
    Bytes padded = block;
    padded.resize(std::max(block.size(), ZELCOLOR_DPCM_MAX_BLOCK_BYTES(width, height)), 0);
    DpcmDeCompress(padded.data(), plane.data(), width, height);
    return plane;
}

int maxError(const Bytes& a, const Bytes& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    }
    return worst;
}

double meanError(const Bytes& a, const Bytes& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        sum += std::abs(int(a[i]) - int(b[i]));
    }
    return sum / static_cast<double>(a.size());
}

TEST(DpcmEncoder, EveryCodeDecodesToItsDifference) {
    // A first code of +90 puts the predictor at 90; with width 1 the second sample is then
    // predicted from the one above it, so it decodes to 90 + the code's difference.
    const DpcmCode& plus90 = kDpcmCodes[10];
    ASSERT_EQ(plus90.difference, 90);
    for (const DpcmCode& code : kDpcmCodes) {
        SCOPED_TRACE(code.difference);
        const std::uint32_t bits = (std::uint32_t(plus90.bits) << code.length) | code.bits;
        const std::uint32_t aligned = bits << (24 - plus90.length - code.length);
        const Bytes block = {std::uint8_t(aligned >> 16), std::uint8_t(aligned >> 8),
                             std::uint8_t(aligned)};
        const Bytes plane = decode(block, 1, 2);
        EXPECT_EQ(plane[0], 90);
        EXPECT_EQ(plane[1], std::clamp(90 + code.difference, 0, 255));
    }
}

TEST(DpcmEncoder, GivesTheDecodersWorkedExample) {
    // Width 2, height 2: +2, +6, -2, -6 decode to 2, 8, 0 and -2 (output 0); the coder picks -6
    // for the last sample because -2 clamped to 0 is exact, and sends bits 10 01 00 110.
    const std::uint8_t plane[4] = {2, 8, 0, 0};
    const DpcmEncoding encoding = dpcmCompress(plane, 2, 2);
    EXPECT_EQ(encoding.bytes, (Bytes{0x93, 0x00}));
    EXPECT_EQ(encoding.decoded, (Bytes{2, 8, 0, 0}));
}

struct PlaneCase {
    const char* name;
    int width;
    int height;
    std::function<int(int, int)> sample;
};

std::vector<PlaneCase> planeCases() {
    static std::mt19937 random(7);
    static std::vector<std::uint8_t> noise = [] {
        std::vector<std::uint8_t> values(320 * 480);
        for (auto& v : values) {
            v = static_cast<std::uint8_t>(random() & 0xFF);
        }
        return values;
    }();
    return {
        {"all zero", 320, 240, [](int, int) { return 0; }},
        {"all 255", 320, 240, [](int, int) { return 255; }},
        {"one column", 1, 50, [](int, int r) { return (r * 37) % 256; }},
        {"two columns", 2, 9, [](int c, int r) { return c ? 250 : r * 20; }},
        {"one row", 77, 1, [](int c, int) { return (c * 53) % 256; }},
        {"checkerboard 0 and 255", 31, 17, [](int c, int r) { return (c + r) % 2 ? 255 : 0; }},
        {"noise", 320, 480, [](int c, int r) { return noise[std::size_t(r) * 320 + c]; }},
        {"steep ramp", 320, 240, [](int c, int r) { return (c * 9 + r * 5) % 256; }},
    };
}

TEST(DpcmEncoder, DecodesToItsOwnReconstructionExactly) {
    for (const PlaneCase& test : planeCases()) {
        SCOPED_TRACE(test.name);
        Bytes plane(static_cast<std::size_t>(test.width) * test.height);
        for (int r = 0; r < test.height; ++r) {
            for (int c = 0; c < test.width; ++c) {
                plane[std::size_t(r) * test.width + c] =
                    static_cast<std::uint8_t>(test.sample(c, r));
            }
        }
        const DpcmEncoding encoding = dpcmCompress(plane.data(), test.width, test.height);
        EXPECT_EQ(decode(encoding.bytes, test.width, test.height), encoding.decoded);
    }
}

TEST(DpcmEncoder, FlatPlanesAtTheByteLimitsComeBackExactly) {
    // 0 and 255 are reached exactly through the clamp, and the reconstruction must not drift
    // away from them over a whole plane. The very first sample starts from a prediction of 0,
    // so 255 can only be reached in the second step (the largest difference is 180).
    for (const int value : {0, 255}) {
        SCOPED_TRACE(value);
        const Bytes plane(320 * 240, static_cast<std::uint8_t>(value));
        const DpcmEncoding encoding = dpcmCompress(plane.data(), 320, 240);
        Bytes decoded = decode(encoding.bytes, 320, 240);
        EXPECT_EQ(decoded[0], std::min(value, 180));
        decoded[0] = plane[0];
        EXPECT_EQ(decoded, plane);
    }
}

// The largest error of any sample but the first of the plane, which starts from a prediction
// of 0 and may be up to 75 off (255 with a first step of at most +180).
int maxErrorAfterFirst(const Bytes& decoded, const Bytes& original) {
    EXPECT_LE(std::abs(int(decoded[0]) - int(original[0])), 75);
    return maxError(Bytes(decoded.begin() + 1, decoded.end()),
                    Bytes(original.begin() + 1, original.end()));
}

TEST(DpcmEncoder, SceneSampleSetsDecodeExactlyAndTrackTheOriginal) {
    // Every sample set of the built-in scenes, with the bounds measured on them: the smooth
    // gradients stay within 2 everywhere, the grey steps (jumps of 17) within 4 and the rings
    // within 5; on scenes with hard edges a sample just past an edge may be up to 45 off (a jump
    // that falls halfway between the codes +90 and +180), and the mean stays below 2 everywhere.
    struct Bound {
        int kind; // scene number modulo 6
        int maxError;
    };
    const Bound bounds[] = {{0, 45}, {1, 2}, {2, 45}, {3, 4}, {4, 5}, {5, 45}};
    for (int n = 0; n < 12; ++n) {
        const Photo photo = photoFromPicture(generateScene(n), 0, sceneName(n));
        const Bytes* planes[3] = {&photo.green, &photo.red, &photo.blue};
        const int heights[3] = {kSensorHeight, kSensorHeight / 2, kSensorHeight / 2};
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(sceneName(n) + " set " + std::to_string(k));
            const DpcmEncoding encoding = dpcmCompress(planes[k]->data(), kHalfWidth, heights[k]);
            ASSERT_EQ(decode(encoding.bytes, kHalfWidth, heights[k]), encoding.decoded);
            EXPECT_LT(meanError(encoding.decoded, *planes[k]), 2.0);
            EXPECT_LE(maxErrorAfterFirst(encoding.decoded, *planes[k]), bounds[n % 6].maxError);
        }
    }
}

TEST(DpcmEncoder, TracksASmoothRampWithinTwoLevels) {
    // A gentle ramp in both directions: every difference from the prediction is small, so the
    // two-bit codes (+-2, +6) and the three-bit -6 keep every sample within 2 of the original.
    Bytes plane(320 * 480);
    for (int r = 0; r < 480; ++r) {
        for (int c = 0; c < 320; ++c) {
            plane[std::size_t(r) * 320 + c] = static_cast<std::uint8_t>((c + r) / 4);
        }
    }
    const DpcmEncoding encoding = dpcmCompress(plane.data(), 320, 480);
    const Bytes decoded = decode(encoding.bytes, 320, 480);
    EXPECT_EQ(decoded, encoding.decoded);
    EXPECT_LE(maxError(decoded, plane), 2);
}

TEST(DpcmEncoder, CatchesUpWithAStepWithinAFewSamples) {
    // A jump from 20 to 220 in the first row: +180 and then the smaller codes reach it, after
    // which the row is tracked within 2 again.
    Bytes plane(64, 20);
    std::fill(plane.begin() + 10, plane.end(), 220);
    const DpcmEncoding encoding = dpcmCompress(plane.data(), 64, 1);
    const Bytes decoded = decode(encoding.bytes, 64, 1);
    EXPECT_EQ(decoded, encoding.decoded);
    for (std::size_t i = 14; i < plane.size(); ++i) {
        EXPECT_LE(std::abs(int(decoded[i]) - int(plane[i])), 2) << i;
    }
}

TEST(DpcmEncoder, SendsShortCodesForAFlatPlane) {
    // A flat mid-grey plane costs about two bits a sample: the block is a quarter of the plane.
    const Bytes plane(320 * 480, 128);
    const DpcmEncoding encoding = dpcmCompress(plane.data(), 320, 480);
    EXPECT_LT(encoding.bytes.size(), plane.size() / 4 + 64);
}

TEST(DpcmEncoder, EmptyPlaneGivesAnEmptyBlock) {
    EXPECT_TRUE(dpcmCompress(nullptr, 0, 10).bytes.empty());
    EXPECT_TRUE(dpcmCompress(nullptr, 10, 0).bytes.empty());
}

} // namespace
} // namespace vcam
