#include "color_reference.h"
#include "color_test_pictures.h"
#include "zelcolor_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// ---- The estimate written out step by step, block planes and all ---------------------------

struct PlainBlock {
    int qLo, qHi, iLo, iHi;
    double f;
    int mB, mR, meanR, meanG, meanB, Q, I;
    bool excluded;
};

int plainQ(int db, int dr) {
    return static_cast<int>(0.41 * db + 0.48 * dr);
}
int plainI(int db, int dr) {
    return static_cast<int>(-0.27 * db + 0.74 * dr);
}

bool plainCentre(const std::vector<PlainBlock>& blocks, int& qm, int& im) {
    double sq = 0, si = 0, sf = 0;
    int count = 0;
    for (const PlainBlock& b : blocks) {
        if (!b.excluded) {
            sq += b.Q * b.f;
            si += b.I * b.f;
            sf += b.f;
            ++count;
        }
    }
    if (count < 5) {
        return false;
    }
    qm = static_cast<int>(sq / sf);
    im = static_cast<int>(si / sf);
    return true;
}

int plainAutoWhiteBalance(Bytes& pixels, int width, int height) {
    int N = 0, bw = 0, bh = 0;
    if (width == 1024 && height == 768) {
        N = 16, bw = 64, bh = 48;
    } else if (width == 800 && height == 600) {
        N = 10, bw = 80, bh = 60;
    } else if (width == 640 && height == 480) {
        N = 10, bw = 64, bh = 48;
    } else if (width == 320 && height == 240) {
        N = 10, bw = 32, bh = 24;
    } else if (width == 128 && height == 96) {
        N = 16, bw = 8, bh = 6;
    } else {
        return 0;
    }
    const std::size_t n = static_cast<std::size_t>(width) * height;
    Bytes B(n), G(n), R(n);
    for (std::size_t j = 0; j < n; ++j) {
        B[j] = pixels[3 * j];
        G[j] = pixels[3 * j + 1];
        R[j] = pixels[3 * j + 2];
    }
    std::vector<PlainBlock> blocks;
    for (int br = 0; br < N; ++br) {
        for (int bc = 0; bc < N; ++bc) {
            const std::size_t m = static_cast<std::size_t>(bw) * bh;
            Bytes r(m), g(m), b(m), y(m), cr(m), cb(m);
            for (int row = 0; row < bh; ++row) {
                for (int col = 0; col < bw; ++col) {
                    const std::size_t src = static_cast<std::size_t>(br * bh + row) * width +
                                            static_cast<std::size_t>(bc * bw + col);
                    const std::size_t dst = static_cast<std::size_t>(row * bw + col);
                    r[dst] = R[src];
                    g[dst] = G[src];
                    b[dst] = B[src];
                }
            }
            reference::rgbToYcc(r.data(), g.data(), b.data(), y.data(), cr.data(), cb.data(), m);
            unsigned sumY = 0;
            for (unsigned char v : y) {
                sumY += v;
            }
            const unsigned meanY = sumY / static_cast<unsigned>(m);
            const double t = (static_cast<double>(meanY) - 100) / (255 - 100);
            PlainBlock blk{};
            blk.qLo = -static_cast<int>(15 * t + 5);
            blk.qHi = static_cast<int>(15 * t + 5);
            blk.iLo = static_cast<int>(7 * t - 10);
            blk.iHi = static_cast<int>(80 * t + 30);
            blk.excluded = meanY < 100;
            long count = 0, sdb = 0, sdr = 0, sr = 0, sg = 0, sb = 0;
            for (std::size_t k = 0; k < m; ++k) {
                const int db = b[k] - y[k], dr = r[k] - y[k];
                const int q = plainQ(db, dr), i = plainI(db, dr);
                if (q >= blk.qLo && q <= blk.qHi && i >= blk.iLo && i <= blk.iHi) {
                    ++count;
                    sdb += db;
                    sdr += dr;
                    sr += r[k];
                    sg += g[k];
                    sb += b[k];
                }
            }
            if (count > 0) {
                blk.f = static_cast<double>(count) / static_cast<double>(m);
                blk.mB = static_cast<int>(sdb / count);
                blk.mR = static_cast<int>(sdr / count);
                blk.meanR = static_cast<int>(sr / count);
                blk.meanG = static_cast<int>(sg / count);
                blk.meanB = static_cast<int>(sb / count);
            } else {
                blk.f = 0;
                blk.mB = blk.mR = 250;
                blk.meanR = blk.meanG = blk.meanB = 0;
            }
            blk.Q = plainQ(blk.mB, blk.mR);
            blk.I = plainI(blk.mB, blk.mR);
            blocks.push_back(blk);
        }
    }
    for (PlainBlock& b : blocks) {
        if (!b.excluded &&
            (b.Q < b.qLo || b.Q > b.qHi || b.I < b.iLo || b.I > b.iHi || b.f < 0.1)) {
            b.excluded = true;
        }
    }
    int qm = 0, im = 0;
    if (!plainCentre(blocks, qm, im)) {
        return 0;
    }
    for (PlainBlock& b : blocks) {
        if (!b.excluded && (qm - b.Q) * (qm - b.Q) + (im - b.I) * (im - b.I) > 400) {
            b.excluded = true;
        }
    }
    if (!plainCentre(blocks, qm, im)) {
        return 0;
    }
    int best = -1, bestD = 0;
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        const PlainBlock& b = blocks[k];
        const int d = (qm - b.Q) * (qm - b.Q) + (im - b.I) * (im - b.I);
        if (!b.excluded && (best < 0 || d < bestD)) {
            best = static_cast<int>(k);
            bestD = d;
        }
    }
    const PlainBlock near = blocks[static_cast<std::size_t>(best)];
    for (PlainBlock& b : blocks) {
        if (!b.excluded && (near.Q - b.Q) * (near.Q - b.Q) + (near.I - b.I) * (near.I - b.I) > 25) {
            b.excluded = true;
        }
    }
    double sr = 0, sg = 0, sb = 0, sf = 0;
    for (const PlainBlock& b : blocks) {
        if (!b.excluded) {
            sr += b.meanR * b.f;
            sg += b.meanG * b.f;
            sb += b.meanB * b.f;
            sf += b.f;
        }
    }
    const double Rm = sr / sf, Gm = sg / sf, Bm = sb / sf;
    double kr = 1, kb = 1;
    for (int round = 0; round < 5; ++round) {
        kb = Bm == 0 ? 1 : (0.299 * kr * Rm + 0.587 * Gm) / (0.886 * Bm);
        kr = Rm == 0 ? 1 : (0.114 * kb * Bm + 0.587 * Gm) / (0.701 * Rm);
    }
    kr = kr < 0.3 ? 0.3 : (kr > 3.0 ? 3.0 : kr);
    kb = kb < 0.3 ? 0.3 : (kb > 3.0 ? 3.0 : kb);
    for (std::size_t j = 0; j < n; ++j) {
        pixels[3 * j] = reference::store(B[j] * kb);
        pixels[3 * j + 2] = reference::store(R[j] * kr);
    }
    return 1;
}

// ---- Test pictures ------------------------------------------------------------------------

Bytes uniform(int w, int h, int r, int g, int b) {
    Bytes pixels(static_cast<std::size_t>(w) * h * 3);
    for (std::size_t j = 0; j < pixels.size(); j += 3) {
        pixels[j] = static_cast<unsigned char>(b);
        pixels[j + 1] = static_cast<unsigned char>(g);
        pixels[j + 2] = static_cast<unsigned char>(r);
    }
    return pixels;
}

// A checkerboard of two colours, (r1, g1, b1) on the even squares.
Bytes checkerboard(int w, int h, const int first[3], const int second[3]) {
    Bytes pixels(static_cast<std::size_t>(w) * h * 3);
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const int* c = (row + col) % 2 == 0 ? first : second;
            unsigned char* p = pixels.data() + (static_cast<std::size_t>(row) * w + col) * 3;
            p[0] = static_cast<unsigned char>(c[2]);
            p[1] = static_cast<unsigned char>(c[1]);
            p[2] = static_cast<unsigned char>(c[0]);
        }
    }
    return pixels;
}

// A photo-like grey scene under a colour cast, with a band of strongly coloured objects and
// (when twoLights) its right third under a different cast.
Bytes castScene(int w, int h, std::uint32_t seed, double level, double redCast, double blueCast,
                bool twoLights) {
    const Bytes luma = pictures::photo(w, h, seed, level, 0.8);
    const Bytes grain = pictures::noise(static_cast<std::size_t>(w) * h, seed + 1, 0, 6);
    Bytes pixels(static_cast<std::size_t>(w) * h * 3);
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const std::size_t j = static_cast<std::size_t>(row) * w + col;
            double r = luma[j] * redCast, g = luma[j], b = luma[j] * blueCast;
            if (twoLights && col > 2 * w / 3) {
                r = luma[j] * 0.85;
                b = luma[j] * 1.2;
            }
            if (row > h / 3 && row < h / 2) {
                r = 220, g = 40 + grain[j] * 10, b = 60; // saturated objects
            }
            pixels[3 * j] = reference::store(b + grain[j]);
            pixels[3 * j + 1] = reference::store(g);
            pixels[3 * j + 2] = reference::store(r - grain[j]);
        }
    }
    return pixels;
}

// A 640 x 480 picture of 10 x 10 uniform blocks of 64 x 48, block k (in block-row,
// block-column order) of colour colours[k] = {r, g, b}.
Bytes blockPicture(const std::vector<std::array<int, 3>>& colours) {
    Bytes pixels(640 * 480 * 3);
    for (int row = 0; row < 480; ++row) {
        for (int col = 0; col < 640; ++col) {
            const auto& c = colours[static_cast<std::size_t>((row / 48) * 10 + col / 64)];
            unsigned char* p = pixels.data() + (static_cast<std::size_t>(row) * 640 + col) * 3;
            p[0] = static_cast<unsigned char>(c[2]);
            p[1] = static_cast<unsigned char>(c[1]);
            p[2] = static_cast<unsigned char>(c[0]);
        }
    }
    return pixels;
}

// Colours whose points in the Q-I plane are (0, 0), (0, 15), (0, 16) and (0, 45), each
// inside its own block's rectangle.
constexpr std::array<int, 3> kGreyPoint0{180, 180, 180};
constexpr std::array<int, 3> kWarmPoint15{190, 171, 157};
constexpr std::array<int, 3> kWarmPoint16{184, 165, 150};
constexpr std::array<int, 3> kWarmPoint45{213, 158, 120};

const int kSizes[][2] = {{1024, 768}, {800, 600}, {640, 480}, {320, 240}, {128, 96}};

// ---- Tests --------------------------------------------------------------------------------

TEST(AutoWhiteBalance, MatchesThePlainEstimateOnScenesOfEverySize) {
    struct Scene {
        const char* what;
        double level, redCast, blueCast;
        bool twoLights;
    } scenes[] = {
        {"warm light", 170, 1.12, 0.85, false}, {"cool light", 150, 0.9, 1.1, false},
        {"two lights", 160, 1.1, 0.9, true},    {"strong cast", 140, 1.3, 0.7, false},
        {"dim scene", 80, 1.1, 0.9, false},
    };
    int corrected = 0, failed = 0;
    std::uint32_t seed = 1300;
    for (const auto& size : kSizes) {
        for (const Scene& s : scenes) {
            const std::string what =
                std::string(s.what) + " " + std::to_string(size[0]) + "x" + std::to_string(size[1]);
            Bytes actual =
                castScene(size[0], size[1], seed++, s.level, s.redCast, s.blueCast, s.twoLights);
            Bytes expected = actual;
            const Bytes before = actual;
            const int result = AutoWhiteBalance(actual.data(), size[0], size[1]);
            EXPECT_EQ(result, plainAutoWhiteBalance(expected, size[0], size[1])) << what;
            EXPECT_EQ(actual, expected) << what;
            if (result == 0) {
                EXPECT_EQ(actual, before) << what;
                ++failed;
            } else {
                EXPECT_NE(actual, before) << what;
                ++corrected;
            }
        }
    }
    // The scenes reach both outcomes of the estimate.
    EXPECT_GT(corrected, 0);
    EXPECT_GT(failed, 0);
}

TEST(AutoWhiteBalance, UniformGreyKeepsItsColoursWithinOneStep) {
    Bytes pixels = uniform(640, 480, 180, 180, 180);
    ASSERT_EQ(AutoWhiteBalance(pixels.data(), 640, 480), 1);
    for (unsigned char s : pixels) {
        ASSERT_LE(std::abs(s - 180), 1);
    }
}

TEST(AutoWhiteBalance, WarmCastIsTakenTowardGrey) {
    Bytes pixels = uniform(640, 480, 200, 180, 150);
    ASSERT_EQ(AutoWhiteBalance(pixels.data(), 640, 480), 1);
    // kr below 1 and kb above 1 (about 0.90 and 1.20): red and blue close in on green.
    EXPECT_LT(pixels[2], 200);
    EXPECT_GT(pixels[0], 150);
    EXPECT_LE(std::abs(pixels[2] - 180), 2);
    EXPECT_LE(std::abs(pixels[0] - 180), 2);
    EXPECT_EQ(pixels[1], 180);
    EXPECT_EQ(Bytes(pixels.begin(), pixels.begin() + 3),
              Bytes(pixels.end() - 3, pixels.end())); // every pixel alike
}

TEST(AutoWhiteBalance, PointsAndRangesTruncateTowardZero) {
    // (R, G, B) = (86, 107, 102): Y = 100.151, stored as 100, so every block has meanY 100,
    // t = 0, Q range -5..5 and I range -10..30. B - Y = 2 and R - Y = -14 give
    // q = 0.82 - 6.72 = -5.9 and i = -0.54 - 10.36 = -10.9, truncated toward zero to -5 and
    // -10: inside (rounded down they would be outside). Every pixel and every block is
    // accepted, and five rounds from kr = 1 give kr = 1.2441859 and kb = 1.0490190, just short
    // of 107 / 86 and 107 / 102: red 86 x kr = 106.99999 and blue 102 x kb = 106.99994.
    Bytes pixels = uniform(640, 480, 86, 107, 102);
    ASSERT_EQ(AutoWhiteBalance(pixels.data(), 640, 480), 1);
    EXPECT_EQ(pixels, uniform(640, 480, 106, 107, 106));

    // (87, 108, 103): Y = 101.151, stored as 101, t = 1 / 155, and the I range starts at
    // 7t - 10 = -9.95, truncated toward zero to -9. The pixels' i of -10 lies outside, no pixel
    // is accepted, every block is excluded and the picture stays as it is.
    pixels = uniform(640, 480, 87, 108, 103);
    EXPECT_EQ(AutoWhiteBalance(pixels.data(), 640, 480), 0);
    EXPECT_EQ(pixels, uniform(640, 480, 87, 108, 103));
}

TEST(AutoWhiteBalance, OtherSizesAndPortraitFormsAreLeftUnchanged) {
    const int sizes[][2] = {{480, 640}, {96, 128}, {240, 320}, {640, 479}, {64, 48}, {0, 0}};
    for (const auto& size : sizes) {
        Bytes pixels = uniform(std::max(size[0], 1), std::max(size[1], 1), 200, 180, 150);
        const Bytes before = pixels;
        EXPECT_EQ(AutoWhiteBalance(pixels.data(), size[0], size[1]), 0) << size[0];
        EXPECT_EQ(pixels, before) << size[0];
    }
}

TEST(AutoWhiteBalance, DarkPictureFailsUnchanged) {
    Bytes pixels = uniform(640, 480, 90, 95, 100);
    const Bytes before = pixels;
    EXPECT_EQ(AutoWhiteBalance(pixels.data(), 640, 480), 0);
    EXPECT_EQ(pixels, before);
}

TEST(AutoWhiteBalance, TooFewGreyBlocksFailUnchanged) {
    // Four bright grey blocks in a dark picture: fewer than 5 take part.
    Bytes pixels = uniform(640, 480, 30, 30, 30);
    for (int row = 0; row < 48; ++row) {
        for (int col = 0; col < 4 * 64; ++col) {
            unsigned char* p = pixels.data() + (static_cast<std::size_t>(row) * 640 + col) * 3;
            p[0] = p[1] = p[2] = 200;
        }
    }
    const Bytes before = pixels;
    EXPECT_EQ(AutoWhiteBalance(pixels.data(), 640, 480), 0);
    EXPECT_EQ(pixels, before);
    // With a fifth block it works.
    for (int row = 0; row < 48; ++row) {
        for (int col = 4 * 64; col < 5 * 64; ++col) {
            unsigned char* p = pixels.data() + (static_cast<std::size_t>(row) * 640 + col) * 3;
            p[0] = p[1] = p[2] = 200;
        }
    }
    EXPECT_EQ(AutoWhiteBalance(pixels.data(), 640, 480), 1);
}

TEST(AutoWhiteBalance, OutlyingBlocksAreDroppedBeforeTheNearestBlockIsChosen) {
    // 55 grey blocks, 5 at I = 15 and 40 far out at I = 45. The first centre (I = 18) lies
    // nearest the I = 15 blocks, but the far ones are more than 20 from it and go first; the
    // second centre (I = 1) then picks a grey block, and the grey blocks set the gains.
    std::vector<std::array<int, 3>> colours(100, kGreyPoint0);
    for (int k = 55; k < 60; ++k) {
        colours[static_cast<std::size_t>(k)] = kWarmPoint15;
    }
    for (int k = 60; k < 100; ++k) {
        colours[static_cast<std::size_t>(k)] = kWarmPoint45;
    }
    Bytes pixels = blockPicture(colours);
    Bytes expected = pixels;
    ASSERT_EQ(AutoWhiteBalance(pixels.data(), 640, 480), 1);
    ASSERT_EQ(plainAutoWhiteBalance(expected, 640, 480), 1);
    EXPECT_EQ(pixels, expected);
    for (int k = 0; k < 3; ++k) {
        EXPECT_LE(std::abs(pixels[static_cast<std::size_t>(k)] - 180), 1); // grey stays grey
    }
}

TEST(AutoWhiteBalance, TieForTheNearestBlockGoesToTheFirst) {
    // Half the blocks at I = 0, half at I = 16: the centre (I = 8) is equally far from all of
    // them, and the first block, a grey one, decides which half sets the gains.
    std::vector<std::array<int, 3>> colours(100, kGreyPoint0);
    for (int k = 50; k < 100; ++k) {
        colours[static_cast<std::size_t>(k)] = kWarmPoint16;
    }
    Bytes pixels = blockPicture(colours);
    ASSERT_EQ(AutoWhiteBalance(pixels.data(), 640, 480), 1);
    for (int k = 0; k < 3; ++k) {
        EXPECT_LE(std::abs(pixels[static_cast<std::size_t>(k)] - 180), 1);
    }
    // Turned around, the warm half comes first and is made grey.
    std::reverse(colours.begin(), colours.end());
    pixels = blockPicture(colours);
    ASSERT_EQ(AutoWhiteBalance(pixels.data(), 640, 480), 1);
    EXPECT_LE(std::abs(pixels[0] - pixels[1]), 2);
    EXPECT_LE(std::abs(pixels[2] - pixels[1]), 2);
}

TEST(AutoWhiteBalance, GainsAreLimitedToTheRange) {
    // Dark, strongly cast pixels are accepted as grey (they lie near the origin of the Q-I
    // plane); bright saturated ones lift the block mean above 100 but are rejected.
    const int bright[3] = {255, 255, 0};
    const int lowBlue[3] = {30, 30, 5}; // kb would be about 6
    Bytes pixels = checkerboard(640, 480, lowBlue, bright);
    Bytes expected = pixels;
    ASSERT_EQ(AutoWhiteBalance(pixels.data(), 640, 480), 1);
    ASSERT_EQ(plainAutoWhiteBalance(expected, 640, 480), 1);
    EXPECT_EQ(pixels, expected);
    EXPECT_EQ(pixels[0], 15);          // blue 5 x 3.0
    const int highRed[3] = {20, 1, 1}; // kr would be about 0.1
    pixels = checkerboard(640, 480, highRed, bright);
    ASSERT_EQ(AutoWhiteBalance(pixels.data(), 640, 480), 1);
    EXPECT_EQ(pixels[2], 6);  // red 20 x 0.3
    EXPECT_EQ(pixels[5], 76); // red 255 x 0.3 = 76.5
}

} // namespace
