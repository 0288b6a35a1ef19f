// The stages of photo development (zelcolor/develop/src/*.cpp), each against the plain form
// of its step on small fixtures.
#include "develop_reference.h"
#include "photo_develop.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Plane = std::vector<unsigned char>;

// The generator is passed by reference, so successive planes in a test continue one sequence and
// differ from each other.
Plane randomPlane(std::mt19937& random, std::size_t size, int low = 0, int high = 255) {
    std::uniform_int_distribution<int> value(low, high);
    Plane plane(size);
    for (unsigned char& s : plane) {
        // Values are drawn as int and then narrowed, because the standard distribution is not
        // defined for character types.
        s = static_cast<unsigned char>(value(random));
    }
    return plane;
}

TEST(DevelopDecode, DpcmBlockEqualsThePlainDecoderAndReportsAShortBlock) {
    std::mt19937 random(3);
    const int halfWidth = 6;
    const int rows = 5;
    const std::vector<unsigned char> block =
        reference::encode(reference::randomDifferences(random, halfWidth * rows));
    Plane expected(halfWidth * rows, 0);
    reference::oracleDecode(block.data(), block.size(), expected.data(), halfWidth, rows);
    // The plain decoder's plane starts at 0 and this one at 0xEE, so a sample that neither decoder
    // writes still shows as a difference.
    Plane samples(halfWidth * rows, 0xEE);
    EXPECT_TRUE(
        develop::decodeDpcmBlock(block.data(), block.size(), samples.data(), halfWidth, rows));
    EXPECT_EQ(samples, expected);

    // Half the block: the plane is not filled whole, and nothing past the block is read.
    const std::vector<unsigned char> half(block.begin(), block.begin() + block.size() / 2);
    Plane partial(halfWidth * rows, 0xEE);
    // Only the return value is checked here; what a short block leaves in the plane is not fixed
    // by this test.
    EXPECT_FALSE(
        develop::decodeDpcmBlock(half.data(), half.size(), partial.data(), halfWidth, rows));
}

TEST(DevelopDecode, PackedBlockEqualsThePlainUnpackingAndRefusesAShortBlock) {
    std::mt19937 random(4);
    const int halfWidth = 5;
    const int rows = 3; // 15 samples: 90 bits, 12 bytes
    // 90 bits are 11.25 bytes, so the twelfth byte is needed although only its first quarter
    // counts.
    const Plane block = randomPlane(random, 12);
    Plane samples(halfWidth * rows, 0xEE);
    EXPECT_TRUE(develop::unpackBlock(block.data(), block.size(), samples.data(), halfWidth, rows));
    EXPECT_EQ(samples, reference::oracleInsertGap(block, samples.size()));

    Plane untouched(halfWidth * rows, 0xEE);
    // The vector still holds 12 bytes; the length passed is what makes the block short. 11 bytes
    // are 88 bits, two short of the 90 needed.
    EXPECT_FALSE(develop::unpackBlock(block.data(), 11, untouched.data(), halfWidth, rows));
    // Unlike the DPCM case, a refusal must leave the plane as it was, so the length has to be
    // checked before the first sample is written.
    EXPECT_EQ(untouched, Plane(halfWidth * rows, 0xEE));
}

TEST(DevelopInterpolate, EqualsFixGAndThePlainInterpolations) {
    std::mt19937 random(5);
    const int w = 8;
    const int h = 6;
    for (int fixG : {0, 1}) {
        SCOPED_TRACE(fixG);
        ColorParameter params = kDefaultColorParameter;
        params.fixG = fixG;
        params.tranGTFactor = 12.0f;
        // Odd green rows darker, so that FixG has a correction to make.
        Plane green = randomPlane(random, w / 2 * h, 60, 200);
        for (int r = 1; r < h; r += 2) {
            for (int j = 0; j < w / 2; ++j) {
                green[r * (w / 2) + j] = static_cast<unsigned char>(green[r * (w / 2) + j] / 2);
            }
        }
        // Red and blue are quarter-planes of 4 x 3 = 12 samples, while green is a half-plane of 4
        // x 6 = 24.
        Plane red = randomPlane(random, w / 2 * h / 2);
        Plane blue = randomPlane(random, w / 2 * h / 2);

        // The plain form works on a copy taken before interpolateMosaic runs, since that call may
        // change green in place.
        Plane plainGreen = green;
        if (fixG == 1) {
            reference::fixG(plainGreen.data(), w / 2, h);
        }
        const Plane fullGreen = reference::oracleTranGG(plainGreen, w, h, params.tranGTFactor);
        // Red and blue are both interpolated with the full green plane, so green has to be
        // finished first, and an error in it would spread to the other two.
        const Plane fullRed = reference::oracleTranRR(reference::Mosaic{w, h, red, fullGreen});
        const Plane fullBlue = reference::oracleTranBB(reference::Mosaic{w, h, blue, fullGreen});

        Plane g(w * h, 0xEE), r(w * h, 0xEE), b(w * h, 0xEE);
        std::uint8_t* const samples[3] = {green.data(), red.data(), blue.data()};
        std::uint8_t* const full[3] = {g.data(), r.data(), b.data()};
        develop::interpolateMosaic(samples, full, w, h, params);
        // The caller's green samples are part of the result: with fixG at 1 they must hold the
        // corrected values, and with 0 they must be unchanged.
        EXPECT_EQ(green, plainGreen);
        EXPECT_EQ(g, fullGreen);
        EXPECT_EQ(r, fullRed);
        EXPECT_EQ(b, fullBlue);
    }
}

TEST(DevelopColour, PassesEverySettingAndTheModeChoiceByName) {
    std::mt19937 random(6);
    const int w = 16;
    const int h = 12;
    // Every setting away from its default, so that two settings swapped in the call show.
    ColorParameter params = kDefaultColorParameter;
    params.gainG = 0.9f;
    params.gainR = 1.1f;
    params.gainB = 1.2f;
    params.gammaG = 0.95;
    params.gammaR = 1.05;
    params.gammaB = 0.9;
    params.edgeThreshold = 12.0f;
    params.edgeFactor = 0.8f;
    params.edgeAddUp = 16.0f;
    params.edgeTPara = 25.0f;
    params.yLow1 = 10;
    params.yHigh1 = 35;
    params.yLow2 = 220;
    params.yHigh2 = 245;
    params.maxLimit = 0.99f;
    params.minLimit = 0.01f;
    params.tranLimit = 40.0f;
    params.noProcess = 30;
    params.yBase = 120.0;
    params.yMaxGain = 0.3;
    params.yUp = 240;
    // Two passes send the luminance to the other plane and back, so both directions of the
    // exchange are used.
    params.sharpenCount = 2;
    params.sharpenThreshold = 12.0f;
    params.sharpenFactor = 0.6f;
    params.sharpenAddUp = 8.0f;
    // The two gains differ from each other, so exchanging red and blue would change the result.
    const develop::ModeChoice choice{{0.85f, 1.2f}, 150.0};

    Plane in[3];
    for (Plane& plane : in) {
        // Levels from 20 to 160 average about 90, which keeps the mean luminance below the target
        // of 150, so the gamma step that depends on the target runs.
        plane = randomPlane(random, w * h, 20, 160);
    }
    // The reference pipeline uses its input planes as working space, so it gets copies and leaves
    // in intact for the call under test.
    Plane plain[3] = {in[0], in[1], in[2]};
    Plane plainOut[3] = {Plane(w * h), Plane(w * h), Plane(w * h)};
    // The expected side also builds its settings with colourSettings, so this test checks how they
    // are handed on, not how the record is turned into settings.
    reference::colorProcess(plain[0].data(), plain[1].data(), plain[2].data(), plainOut[0].data(),
                            plainOut[1].data(), plainOut[2].data(), w, h,
                            zelcolor::colourSettings(params, choice.balance, choice.target));

    Plane out[3] = {Plane(w * h), Plane(w * h), Plane(w * h)};
    std::uint8_t* const inPlanes[3] = {in[0].data(), in[1].data(), in[2].data()};
    std::uint8_t* const outPlanes[3] = {out[0].data(), out[1].data(), out[2].data()};
    develop::colourProcess(inPlanes, outPlanes, w, h, params, choice);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(out[c], plainOut[c]) << "colour " << c;
    }
}

TEST(DevelopOrient, EveryOrientationEqualsTheCoordinateMaps) {
    // Width and height differ, so a quarter turn that fails to exchange them is noticed.
    const int w = 6;
    const int h = 4;
    Plane source[3];
    for (int c = 0; c < 3; ++c) {
        source[c].resize(w * h);
        for (int i = 0; i < w * h; ++i) {
            // The planes hold 0..23, 64..87 and 128..151. No value occurs twice, so a misplaced
            // sample or an exchanged plane cannot go unnoticed.
            source[c][i] = static_cast<unsigned char>(i + 64 * c);
        }
    }
    for (int turns = 0; turns < 8; ++turns) { // 4..7 are the same turns again
        for (bool flipH : {false, true}) {
            for (bool flipV : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << "turns " << turns << " flipH " << flipH << " flipV " << flipV);
                Plane a[3] = {source[0], source[1], source[2]};
                Plane b[3] = {Plane(w * h, 0xEE), Plane(w * h, 0xEE), Plane(w * h, 0xEE)};
                // The pointer arrays are not const, so orientPlanes can exchange buffers between
                // them. The result is therefore read through current below, not from a.
                std::uint8_t* current[3] = {a[0].data(), a[1].data(), a[2].data()};
                std::uint8_t* spare[3] = {b[0].data(), b[1].data(), b[2].data()};
                int width = w;
                int height = h;
                develop::orientPlanes(current, spare, width, height, {flipH, flipV, turns});
                for (int c = 0; c < 3; ++c) {
                    // orientPlane changes the size it is given, so every plane starts from fresh
                    // copies of w and h. With both flips false and no turn, a row 0..5 still comes
                    // out as 5..0, because flipH false means mirrored.
                    int plainWidth = w;
                    int plainHeight = h;
                    const Plane expected = reference::orientPlane(source[c], plainWidth,
                                                                  plainHeight, flipH, flipV, turns);
                    EXPECT_EQ(width, plainWidth);
                    EXPECT_EQ(height, plainHeight);
                    EXPECT_EQ(Plane(current[c], current[c] + w * h), expected) << "colour " << c;
                }
            }
        }
    }
}

TEST(DevelopInterleave, BlueGreenRedPerPixelWithZeroPadding) {
    // 3 pixels per row: 9 bytes used, 3 of padding.
    const Plane green = {1, 2, 3, 4, 5, 6};
    // The tens digit tells the planes apart: none for green, 1 for red and 2 for blue, with the
    // units giving the pixel.
    const Plane red = {11, 12, 13, 14, 15, 16};
    const Plane blue = {21, 22, 23, 24, 25, 26};
    const std::uint8_t* const planes[3] = {green.data(), red.data(), blue.data()};
    EXPECT_EQ(develop::pictureRowBytes(3), 12u);
    // Two rows of 12 bytes. The 0xEE fill makes padding that is never written show up, since the
    // expected padding is 0.
    Plane bits(24, 0xEE);
    develop::interleaveBgr(planes, 3, 2, bits.data());
    const Plane expected = {21, 1, 11, 22, 2, 12, 23, 3, 13, 0, 0, 0,
                            24, 4, 14, 25, 5, 15, 26, 6, 16, 0, 0, 0};
    EXPECT_EQ(bits, expected);
}

TEST(DevelopModeChoice, PairAndTargetOfTheModeByte) {
    ColorParameter params = kDefaultColorParameter;
    // The B and H pairs and the two targets all hold different values, so each expected number
    // points to one entry of the record.
    params.whiteBalance[WbB] = {0.8f, 1.25f};
    params.whiteBalance[WbH] = {0.95f, 1.08f};
    params.aveBright = 175.0;
    params.bulbAveBright = 95.0;
    const develop::ModeChoice bulb = develop::modeChoice(params, 4);
    EXPECT_EQ(bulb.balance.blue, 0.8f);
    EXPECT_EQ(bulb.balance.red, 1.25f);
    EXPECT_EQ(bulb.target, 95.0);
    // Mode 20 is packed B: the B pair, but the ordinary target.
    const develop::ModeChoice packedBulb = develop::modeChoice(params, 20);
    EXPECT_EQ(packedBulb.balance.red, 1.25f);
    EXPECT_EQ(packedBulb.target, 175.0);
    // Mode 18 takes its pair from the H entry, whose red gain of 1.08 differs from the 1.25 of B.
    EXPECT_EQ(develop::modeChoice(params, 18).balance.red, 1.08f);
    // 15 and 16 are the two sides of the boundary, so a comparison off by one would fail one of
    // these lines.
    EXPECT_FALSE(develop::isPackedMode(15));
    EXPECT_TRUE(develop::isPackedMode(16));
}

} // namespace
