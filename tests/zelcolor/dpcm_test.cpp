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

// ---- The straightforward decoder, kept as the oracle ---------------------------------------

// Takes bits most significant first; a byte is fetched when the mask is back at 0x80. It knows
// the block's length and reports when the bits run out.
class OracleBitReader {
public:
    OracleBitReader(const unsigned char* input, std::size_t length)
        : input_(input), length_(length) {}

    bool readBit(bool& bit) {
        if (mask_ == 0x80) {
            if (position_ >= length_) {
                return false;
            }
            current_ = input_[position_++];
        }
        bit = (current_ & mask_) != 0;
        mask_ = static_cast<unsigned char>(mask_ >> 1);
        if (mask_ == 0) {
            mask_ = 0x80;
        }
        return true;
    }

private:
    const unsigned char* input_;
    std::size_t length_;
    std::size_t position_ = 0;
    unsigned char current_ = 0;
    unsigned char mask_ = 0x80;
};

struct TreeNode {
    std::unique_ptr<TreeNode> left;
    std::unique_ptr<TreeNode> right;
    int value = 0;
};

std::unique_ptr<TreeNode> buildTree() {
    std::vector<std::unique_ptr<TreeNode>> stack;
    for (int i = 0; zelcolor::DpcmCodeTable[i] != -10000; ++i) {
        auto node = std::make_unique<TreeNode>();
        node->value = zelcolor::DpcmCodeTable[i];
        if (node->value == 10000) {
            node->right = std::move(stack.back());
            stack.pop_back();
            node->left = std::move(stack.back());
            stack.pop_back();
        }
        stack.push_back(std::move(node));
    }
    auto root = std::move(stack.back());
    stack.pop_back();
    EXPECT_TRUE(stack.empty());
    return root;
}

bool walkTree(const TreeNode* node, OracleBitReader& reader, int& difference) {
    while (node->left || node->right) {
        bool bit = false;
        if (!reader.readBit(bit)) {
            return false;
        }
        node = bit ? node->left.get() : node->right.get();
    }
    difference = node->value;
    return true;
}

struct OracleResult {
    long written = 0;
    bool reported = false;
};

// The decoder exactly as described: zeroed row buffers swapped at the end of each row, and the
// predictor with all four single-precision weights.
OracleResult oracleDecode(const unsigned char* block, std::size_t length, unsigned char* plane,
                          int width, int height) {
    OracleResult result;
    if (width <= 0 || height <= 0) {
        return result;
    }
    auto root = buildTree();
    OracleBitReader reader(block, length);
    std::vector<int> previous(width, 0);
    std::vector<int> current(width, 0);
    int p = 0;
    for (int row = 0; row < height; ++row) {
        for (int c = 0; c < width; ++c) {
            int d = 0;
            if (!walkTree(root.get(), reader, d)) {
                result.reported = result.written == 0;
                return result;
            }
            int v = p + d;
            plane[result.written++] = static_cast<unsigned char>(v < 0 ? 0 : (v > 255 ? 255 : v));
            current[c] = v;
            if (c == width - 1) {
                previous = current;
                std::fill(current.begin(), current.end(), 0);
                p = previous[0];
            } else if (row == 0) {
                p = v;
            } else if (c == width - 2) {
                p = static_cast<int>(0.0f * static_cast<float>(previous[c]) +
                                     0.5f * static_cast<float>(previous[c + 1]) +
                                     0.5f * static_cast<float>(v));
            } else {
                p = static_cast<int>(0.0f * static_cast<float>(previous[c]) +
                                     0.5f * static_cast<float>(previous[c + 1]) +
                                     0.0f * static_cast<float>(previous[c + 2]) +
                                     0.5f * static_cast<float>(v));
            }
        }
    }
    return result;
}

// ---- An encoder from the table of codes, to write test blocks -------------------------------

const std::map<int, std::string>& codes() {
    static const std::map<int, std::string> table = {
        {-2, "00"},
        {6, "01"},
        {2, "10"},
        {-6, "110"},
        {11, "1110"},
        {-11, "11110"},
        {20, "111110"},
        {-20, "1111110"},
        {45, "11111110"},
        {-45, "111111110"},
        {90, "1111111110"},
        {-90, "11111111110"},
        {180, "111111111110"},
        {-180, "111111111111"},
    };
    return table;
}

// Packs the codes of the differences, most significant bit first; the last byte is padded
// with pad bits.
std::vector<unsigned char> encode(const std::vector<int>& differences, bool pad = false) {
    std::string bits;
    for (int d : differences) {
        bits += codes().at(d);
    }
    while (bits.size() % 8 != 0) {
        bits += pad ? '1' : '0';
    }
    std::vector<unsigned char> bytes(bits.size() / 8, 0);
    for (std::size_t i = 0; i < bits.size(); ++i) {
        if (bits[i] == '1') {
            bytes[i / 8] |= static_cast<unsigned char>(0x80 >> (i % 8));
        }
    }
    return bytes;
}

std::vector<int> randomDifferences(std::mt19937& random, std::size_t count) {
    static const std::vector<int> all = {-2,  6,  2,   -6, 11,  -11, 20,
                                         -20, 45, -45, 90, -90, 180, -180};
    std::uniform_int_distribution<std::size_t> pick(0, all.size() - 1);
    std::vector<int> differences(count);
    for (int& d : differences) {
        d = all[pick(random)];
    }
    return differences;
}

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

} // namespace
