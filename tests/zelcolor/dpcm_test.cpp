#include "dpcm_reference.h"
#include "message_capture.h"
#include "zelcolor.h"
#include "zelcolor_internal.h"
#include "zelcolor_program.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using reference::buildTree;
using reference::OracleBitReader;
using reference::oracleDecode;
using reference::OracleResult;
using reference::TreeNode;
using reference::walkTree;

using reference::codes;
using reference::encode;
using reference::randomDifferences;

// A heap copy of exactly the given bytes, so that AddressSanitizer catches any read past them.
std::unique_ptr<unsigned char[]> exactCopy(const std::vector<unsigned char>& bytes) {
    auto copy = std::make_unique<unsigned char[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), copy.get());
    return copy;
}

std::vector<unsigned char> decode(const std::vector<unsigned char>& block, int width, int height) {
    std::vector<unsigned char> plane(static_cast<std::size_t>(width) * height, 0xAA);
    auto exact = exactCopy(block);
    EXPECT_EQ(DpcmDeCompress(exact.get(), plane.data(), width, height), 1);
    return plane;
}

// ---- Tests ---------------------------------------------------------------------------------

TEST(DpcmDeCompress, WorkedExample) {
    EXPECT_EQ(decode({0x93, 0x00}, 2, 2), (std::vector<unsigned char>{2, 8, 0, 0}));
}

TEST(DpcmDeCompress, FirstCodePlus180GivesFirstSample180) {
    EXPECT_EQ(decode({0xFF, 0xE0}, 1, 1), (std::vector<unsigned char>{180}));
}

TEST(DpcmDeCompress, TreeFromCodeTableGivesEveryCodeItsDifference) {
    // A leading +45 or +180 keeps the second sample inside 0..255, so it shows the difference
    // itself.
    for (const auto& [difference, bits] : codes()) {
        SCOPED_TRACE(bits);
        const int lead = difference > 0 ? 45 : 180;
        auto plane = decode(encode({lead, difference}), 2, 1);
        EXPECT_EQ(plane[0], lead);
        EXPECT_EQ(plane[1], lead + difference);
    }
}

struct ReconstructionCase {
    const char* name;
    int width;
    int height;
    std::vector<int> differences;
    std::vector<unsigned char> expected;
};

TEST(DpcmDeCompress, ReconstructionRules) {
    const ReconstructionCase cases[] = {
        // v = -2, -4, 2: the clamped bytes are 0, but the prediction keeps -4.
        {"below zero predicts from the unclamped value", 3, 1, {-2, -2, 6}, {0, 0, 2}},
        // v = 180, 360, 180.
        {"above 255 predicts from the unclamped value", 3, 1, {180, 180, -180}, {180, 255, 180}},
        // Row 1 starts from -6 (above), then averages -12 (above) and -4 (left) to -8.
        {"later rows use the unclamped row above", 2, 2, {-6, -6, 2, 20}, {0, 0, 0, 12}},
        // Row 1: 31, then trunc(0.5 x -34 + 0.5 x 31) = trunc(-1.5) = -1, and -1 + 2 = 1.
        {"average truncates toward zero", 2, 2, {11, -45, 20, 2}, {11, 0, 31, 1}},
        // Each single sample is predicted from the one above: 2, 8, 6, 17.
        {"width 1 predicts from above", 1, 4, {2, 6, -2, 11}, {2, 8, 6, 17}},
        // Row 1: 90 + 2; then (0 + 92) / 2 - 2 = 44; then (180 + 44) / 2 + 6 = 118.
        {"prediction uses the sample above the next position",
         3,
         2,
         {90, -90, 180, 2, -2, 6},
         {90, 0, 180, 92, 44, 118}},
    };
    for (const ReconstructionCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode(encode(c.differences), c.width, c.height), c.expected);
    }
}

TEST(DpcmDeCompress, NothingToDoForEmptySizes) {
    MessageCapture capture;
    unsigned char plane[4] = {7, 7, 7, 7};
    const unsigned char block[] = {0x93, 0x00};
    EXPECT_EQ(DpcmDeCompress(block, plane, 0, 2), 1);
    EXPECT_EQ(DpcmDeCompress(block, plane, 2, 0), 1);
    EXPECT_EQ(DpcmDeCompress(block, plane, -1, -1), 1);
    EXPECT_EQ(zelcolor::DpcmDeCompressBlock(block, 2, plane, 0, 2), 0);
    for (unsigned char sample : plane) {
        EXPECT_EQ(sample, 7);
    }
    EXPECT_TRUE(capture.received().empty());
}

TEST(DpcmDeCompressBlock, CompleteBlockDecodesEverySample) {
    MessageCapture capture;
    const unsigned char block[] = {0x93, 0x00};
    unsigned char plane[4] = {};
    EXPECT_EQ(zelcolor::DpcmDeCompressBlock(block, 2, plane, 2, 2), 4);
    EXPECT_EQ(std::vector<unsigned char>(plane, plane + 4),
              (std::vector<unsigned char>{2, 8, 0, 0}));
    EXPECT_TRUE(capture.received().empty());
}

// zelcolor.h's block sizes: a plane coded with nothing but the longest code (12 one bits,
// -180) fills ZELCOLOR_DPCM_MAX_BLOCK_BYTES exactly and one byte less is short; with nothing but
// the shortest ("00", -2) the same holds for ZELCOLOR_DPCM_MIN_BLOCK_BYTES.
TEST(DpcmBlockSizes, TheLongestAndShortestCodesFillTheBoundsExactly) {
    MessageCapture capture;
    const int sizes[][2] = {{1, 1}, {2, 2}, {3, 5}, {7, 1}, {1, 9}, {320, 240}};
    for (const auto& size : sizes) {
        const int width = size[0];
        const int height = size[1];
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const std::size_t samples = static_cast<std::size_t>(width) * height;
        struct Bound {
            std::size_t bytes;
            unsigned char fill;
        };
        for (const Bound bound : {Bound{ZELCOLOR_DPCM_MAX_BLOCK_BYTES(width, height), 0xFF},
                                  Bound{ZELCOLOR_DPCM_MIN_BLOCK_BYTES(width, height), 0x00}}) {
            const std::vector<unsigned char> block(bound.bytes, bound.fill);
            std::vector<unsigned char> plane(samples, 0xAA);
            auto exact = exactCopy(block);
            EXPECT_EQ(zelcolor::DpcmDeCompressBlock(exact.get(), block.size(), plane.data(), width,
                                                    height),
                      static_cast<long>(samples));
            EXPECT_LT(zelcolor::DpcmDeCompressBlock(exact.get(), block.size() - 1, plane.data(),
                                                    width, height),
                      static_cast<long>(samples));
        }
    }
}

// The trusted size at work: whatever bytes a buffer of ZELCOLOR_DPCM_MAX_BLOCK_BYTES holds,
// DpcmDeCompress, which is not told the length, reads nothing beyond it (AddressSanitizer
// watches the exact heap copy) and decodes as the form that knows the length.
TEST(DpcmBlockSizes, ABufferOfTheLargestSizeKeepsTheDecoderInsideWhateverItHolds) {
    MessageCapture capture;
    std::mt19937 random(29);
    for (int round = 0; round < 50; ++round) {
        const int width = 1 + static_cast<int>(random() % 40);
        const int height = 1 + static_cast<int>(random() % 30);
        std::vector<unsigned char> block(ZELCOLOR_DPCM_MAX_BLOCK_BYTES(width, height));
        for (unsigned char& byte : block) {
            // Mostly long codes, so that the decoder reaches deep into the buffer.
            byte = static_cast<unsigned char>(random() % 4 == 0 ? random() : 0xFF);
        }
        const std::size_t samples = static_cast<std::size_t>(width) * height;
        std::vector<unsigned char> bounded(samples, 0xAA);
        ASSERT_EQ(zelcolor::DpcmDeCompressBlock(block.data(), block.size(), bounded.data(), width,
                                                height),
                  static_cast<long>(samples));
        std::vector<unsigned char> unbounded(samples, 0xAA);
        auto exact = exactCopy(block);
        EXPECT_EQ(DpcmDeCompress(exact.get(), unbounded.data(), width, height), 1);
        EXPECT_EQ(unbounded, bounded) << width << " x " << height;
    }
}

TEST(DpcmDeCompressBlock, EmptyBlockReportsAndWritesNothing) {
    MessageCapture capture;
    std::vector<unsigned char> plane(6, 0xAA);
    EXPECT_EQ(zelcolor::DpcmDeCompressBlock(nullptr, 0, plane.data(), 3, 2), 0);
    EXPECT_EQ(plane, std::vector<unsigned char>(6, 0xAA));
    ASSERT_EQ(capture.received().size(), 1u);
    EXPECT_EQ(capture.received()[0], "Error DeCompress");
}

TEST(DpcmDeCompressBlock, IncompleteFirstCodeReportsAndWritesNothing) {
    MessageCapture capture;
    const std::vector<unsigned char> block = {0xFF}; // eight 1 bits of a 12-bit code
    auto exact = exactCopy(block);
    std::vector<unsigned char> plane(2, 0xAA);
    EXPECT_EQ(zelcolor::DpcmDeCompressBlock(exact.get(), 1, plane.data(), 2, 1), 0);
    EXPECT_EQ(plane, std::vector<unsigned char>(2, 0xAA));
    ASSERT_EQ(capture.received().size(), 1u);
    EXPECT_EQ(capture.received()[0], "Error DeCompress");
}

TEST(DpcmDeCompressBlock, ShortBlockStopsQuietlyAndKeepsTheRest) {
    struct ShortCase {
        const char* name;
        std::vector<unsigned char> block;
    };
    // 10 01 00 10 = +2 +6 -2 +2 fills exactly one byte; the second case adds eight bits of
    // an unfinished 12-bit code.
    const ShortCase cases[] = {
        {"block ends after a code", {0x92}},
        {"block ends inside a code", {0x92, 0xFF}},
    };
    for (const ShortCase& c : cases) {
        SCOPED_TRACE(c.name);
        MessageCapture capture;
        auto exact = exactCopy(c.block);
        std::vector<unsigned char> plane(6, 0xAA);
        EXPECT_EQ(zelcolor::DpcmDeCompressBlock(exact.get(), c.block.size(), plane.data(), 3, 2),
                  4);
        // Row 0: 2, 8, 6; row 1 starts from the 2 above: 4. The last two keep their bytes.
        EXPECT_EQ(plane, (std::vector<unsigned char>{2, 8, 6, 4, 0xAA, 0xAA}));
        EXPECT_TRUE(capture.received().empty());
    }
}

TEST(DpcmDeCompress, FastDecoderMatchesTheTreeWalkOnEncodedBlocks) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> size(1, 40);
    std::bernoulli_distribution coin;
    for (int trial = 0; trial < 1500; ++trial) {
        const int width = size(random);
        const int height = size(random);
        const auto block =
            encode(randomDifferences(random, std::size_t(width) * height), coin(random));
        SCOPED_TRACE(testing::Message() << width << " x " << height << ", trial " << trial);

        std::vector<unsigned char> expected(std::size_t(width) * height, 0x55);
        const OracleResult oracle =
            oracleDecode(block.data(), block.size(), expected.data(), width, height);
        ASSERT_EQ(oracle.written, long(width) * height);

        EXPECT_EQ(decode(block, width, height), expected);

        auto exact = exactCopy(block);
        std::vector<unsigned char> plane(std::size_t(width) * height, 0x55);
        EXPECT_EQ(
            zelcolor::DpcmDeCompressBlock(exact.get(), block.size(), plane.data(), width, height),
            oracle.written);
        EXPECT_EQ(plane, expected);
    }
}

TEST(DpcmDeCompressBlock, MatchesTheTreeWalkOnArbitraryBytesAndLengths) {
    // Every bit string is a sequence of codes (the tree is full), so random bytes make valid
    // but wild blocks; random lengths cut them anywhere, including before the first code.
    std::mt19937 random(77);
    std::uniform_int_distribution<int> size(1, 48);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int trial = 0; trial < 1500; ++trial) {
        const int width = size(random);
        const int height = size(random);
        const std::size_t full = (std::size_t(width) * height * 12 + 7) / 8;
        std::uniform_int_distribution<std::size_t> lengthPick(0, full);
        std::vector<unsigned char> block(lengthPick(random));
        for (unsigned char& b : block) {
            // Mostly 1 bits make long codes and large values; mostly 0 bits short codes.
            b = static_cast<unsigned char>(trial % 3 == 0 ? (byte(random) | 0xF0) : byte(random));
        }
        SCOPED_TRACE(testing::Message() << width << " x " << height << ", " << block.size()
                                        << " bytes, trial " << trial);

        std::vector<unsigned char> expected(std::size_t(width) * height, 0x33);
        const OracleResult oracle =
            oracleDecode(block.data(), block.size(), expected.data(), width, height);

        MessageCapture capture;
        auto exact = exactCopy(block.empty() ? std::vector<unsigned char>{0} : block);
        std::vector<unsigned char> plane(std::size_t(width) * height, 0x33);
        EXPECT_EQ(
            zelcolor::DpcmDeCompressBlock(exact.get(), block.size(), plane.data(), width, height),
            oracle.written);
        EXPECT_EQ(plane, expected);
        EXPECT_EQ(capture.received().size(), oracle.reported ? 1u : 0u);
    }
}

TEST(DpcmDeCompress, FullSizeGreenPlaneMatchesTheTreeWalk) {
    std::mt19937 random(5);
    const int width = 512;
    const int height = 768;
    const auto block = encode(randomDifferences(random, std::size_t(width) * height));
    std::vector<unsigned char> expected(std::size_t(width) * height);
    oracleDecode(block.data(), block.size(), expected.data(), width, height);
    EXPECT_EQ(decode(block, width, height), expected);
}

TEST(DpcmDeCompress, ValuesNearAndBeyondTwoToThe23MatchTheTreeWalk) {
    // A first row of +180 codes climbs to 180 x width; the second row averages it with its own
    // values. Below 46,603 samples a row (180 x (width + 2 x height) < 2^23) the decoder may
    // average in integers; a wider plane reaches values whose float halves round, where only
    // the single-precision form gives the camera's predictions.
    std::mt19937 random(23);
    for (const int width : {46000, 46598, 50000}) {
        for (const int sign : {1, -1}) {
            SCOPED_TRACE(testing::Message() << "width " << width << ", sign " << sign);
            std::vector<int> differences(static_cast<std::size_t>(width), 180 * sign);
            const std::vector<int> second = randomDifferences(random, std::size_t(width));
            differences.insert(differences.end(), second.begin(), second.end());
            const auto block = encode(differences);
            std::vector<unsigned char> expected(std::size_t(width) * 2, 0x11);
            ASSERT_EQ(oracleDecode(block.data(), block.size(), expected.data(), width, 2).written,
                      long(width) * 2);
            EXPECT_EQ(decode(block, width, 2), expected);
        }
    }
}

} // namespace
