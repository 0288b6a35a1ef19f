// The download's whole photo pipeline (decode, interpolate, ColorProcess, orient, interleave)
// over a fixed scene, pinned by checksums of every stage's output. The checksums were taken
// from the library before any of its kernels was made faster; a faster kernel that changed a
// single byte of any stage would change them.
#include "color_parameter.h"
#include "photo_scene.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct StageSums {
    std::uint64_t decoded;      // P0..P2 after DpcmDeCompress
    std::uint64_t interpolated; // P3..P5 after FixG, TranGG, TranRR, TranBB
    std::uint64_t coloured;     // P0..P2 after ColorProcess
    std::uint64_t result;       // the interleaved blue, green, red pixels
};

std::uint64_t sumOfPlanes(const scene::WorkPlanes& w, int first, std::size_t n) {
    scene::Bytes all;
    for (int k = first; k < first + 3; ++k) {
        all.insert(all.end(), w.p[k].begin(), w.p[k].begin() + static_cast<std::ptrdiff_t>(n));
    }
    return scene::checksum(all);
}

StageSums runStages(int width, int height, const ColorParameter& cp) {
    const scene::RawPhoto raw = scene::makeRawPhoto(width, height);
    scene::WorkPlanes w(width, height);
    const std::size_t n = static_cast<std::size_t>(width) * height;
    StageSums sums{};
    scene::decode(raw, w);
    // The decoded sample sets are half and quarter planes.
    {
        scene::Bytes all(w.p[0].begin(), w.p[0].begin() + static_cast<std::ptrdiff_t>(n / 2));
        all.insert(all.end(), w.p[1].begin(), w.p[1].begin() + static_cast<std::ptrdiff_t>(n / 4));
        all.insert(all.end(), w.p[2].begin(), w.p[2].begin() + static_cast<std::ptrdiff_t>(n / 4));
        sums.decoded = scene::checksum(all);
    }
    scene::interpolate(w, width, height, cp);
    sums.interpolated = sumOfPlanes(w, 3, n);
    scene::colour(w, width, height, cp);
    sums.coloured = sumOfPlanes(w, 0, n);
    scene::orient(w, width, height);
    scene::assemble(w);
    sums.result = scene::checksum(w.result);
    return sums;
}

ColorParameter variedParameters() {
    ColorParameter cp = kDefaultColorParameter;
    cp.fixG = 0;
    cp.smooth = 0;
    cp.sharpenCount = 2;
    cp.gammaG = 0.8;
    cp.gammaR = 1.2;
    cp.tranGTFactor = 8.0f;
    cp.hue[3] = -12.0;
    cp.saturation[5] = 0.7;
    cp.yBase = 180.0;
    return cp;
}

TEST(PhotoPipeline, EveryStageKeepsItsBytesOnTheFixedScene) {
    struct Case {
        const char* what;
        int width;
        int height;
        ColorParameter parameters;
        StageSums expected;
    };
    const Case cases[] = {
        {"640 x 480, defaults",
         640,
         480,
         kDefaultColorParameter,
         {0xcdba9f579b9ecbcdull, 0x9348518c49c2f6e3ull, 0xfbfa22f0d8f738faull,
          0xa0c52244b469307eull}},
        {"640 x 480, varied settings",
         640,
         480,
         variedParameters(),
         {0xcdba9f579b9ecbcdull, 0xf2c9a0bc02a83baeull, 0x9ab188f1b9f20a48ull,
          0x6379cb3d74841564ull}},
        {"1024 x 768, defaults",
         1024,
         768,
         kDefaultColorParameter,
         {0x1187e9f06f0558c8ull, 0x9d5e90e92533d44aull, 0x5c4fd603a9df2265ull,
          0x9cc0cf4b67085d7dull}},
        {"130 x 98, defaults",
         130,
         98,
         kDefaultColorParameter,
         {0xa8652aaf1ccfdb75ull, 0x155663ce90f9fb3full, 0x637e2614aad1faaaull,
          0x5c523e52ea7e929eull}},
    };
    for (const Case& c : cases) {
        const StageSums sums = runStages(c.width, c.height, c.parameters);
        EXPECT_EQ(sums.decoded, c.expected.decoded) << c.what;
        EXPECT_EQ(sums.interpolated, c.expected.interpolated) << c.what;
        EXPECT_EQ(sums.coloured, c.expected.coloured) << c.what;
        EXPECT_EQ(sums.result, c.expected.result) << c.what;
    }
}

} // namespace
