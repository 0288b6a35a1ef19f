// The DPCM decoder written the straightforward way: a bit reader that knows the block's length,
// the code tree built from the library's code table, and the predictor with all four
// single-precision weights. The library's decoder is held against it. Beside it, an encoder
// from the table of codes, to write test blocks.
#ifndef ZELCOLOR_TESTS_DPCM_REFERENCE_H
#define ZELCOLOR_TESTS_DPCM_REFERENCE_H

#include "zelcolor_internal.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace reference {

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

inline std::unique_ptr<TreeNode> buildTree() {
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

inline bool walkTree(const TreeNode* node, OracleBitReader& reader, int& difference) {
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
inline OracleResult oracleDecode(const unsigned char* block, std::size_t length,
                                 unsigned char* plane, int width, int height) {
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

inline const std::map<int, std::string>& codes() {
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
inline std::vector<unsigned char> encode(const std::vector<int>& differences, bool pad = false) {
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

inline std::vector<int> randomDifferences(std::mt19937& random, std::size_t count) {
    static const std::vector<int> all = {-2,  6,  2,   -6, 11,  -11, 20,
                                         -20, 45, -45, 90, -90, 180, -180};
    std::uniform_int_distribution<std::size_t> pick(0, all.size() - 1);
    std::vector<int> differences(count);
    for (int& d : differences) {
        d = all[pick(random)];
    }
    return differences;
}

} // namespace reference

#endif
