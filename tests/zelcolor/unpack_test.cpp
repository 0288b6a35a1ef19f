/*
 * Checks the unpacking of 6-bit samples, stored back to back with the highest bit first, into one
 * byte each with the value in the upper six bits. A worked block and all 64 values are checked
 * directly, and random blocks are compared with a bit-by-bit reference. Buffers of exact size make
 * the tests sensitive to reads and writes past the end when the last group of samples is
 * incomplete.
 */
#include "unpack_reference.h"
#include "zelcolor.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace {

using reference::oracleInsertGap;

std::vector<unsigned char> insertGap(const std::vector<unsigned char>& block, int width,
                                     int height) {
    // Exactly sized heap copies: AddressSanitizer catches a read or write past either end.
    auto in = std::make_unique<unsigned char[]>(block.size());
    std::copy(block.begin(), block.end(), in.get());
    const std::size_t samples = static_cast<std::size_t>(width) * height;
    auto out = std::make_unique<unsigned char[]>(samples);
    Y_InsertGap(in.get(), out.get(), width, height);
    return std::vector<unsigned char>(out.get(), out.get() + samples);
}

TEST(Y_InsertGap, WorkedExample) {
    // The bits are 111111 000000 111111 000000; two 0 bits after each group give 252, 0, 252 and
    // 0.
    EXPECT_EQ(insertGap({0xFC, 0x0F, 0xC0}, 2, 2), (std::vector<unsigned char>{252, 0, 252, 0}));
}

TEST(Y_InsertGap, EverySixBitValueBecomesFourTimesIt) {
    // The values 0..63 packed back to back: 64 samples in 48 bytes.
    std::vector<unsigned char> block(48, 0);
    for (int v = 0; v < 64; ++v) {
        for (int b = 0; b < 6; ++b) {
            // Packs v from its highest bit down. For v = 5 (000101) bits 33 and 35 of the block
            // are set, which are 0x40 and 0x10 in byte 4; it unpacks to 20.
            if ((v >> (5 - b)) & 1) {
                const int bit = v * 6 + b;
                block[bit / 8] |= static_cast<unsigned char>(0x80 >> (bit % 8));
            }
        }
    }
    const auto plane = insertGap(block, 8, 8);
    for (int v = 0; v < 64; ++v) {
        EXPECT_EQ(plane[v], v * 4) << v;
    }
}

TEST(Y_InsertGap, MatchesTheBitByBitFormForEveryRemainder) {
    // Sample counts with every remainder modulo 4, from blocks of exactly the bytes they need.
    std::mt19937 random(3);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int width = 1; width <= 13; ++width) {
        for (int height = 1; height <= 7; ++height) {
            const std::size_t samples = static_cast<std::size_t>(width) * height;
            // Rounds the bits up to whole bytes: 5 samples need 30 bits, so 4 bytes.
            std::vector<unsigned char> block((samples * 6 + 7) / 8);
            for (unsigned char& b : block) {
                b = static_cast<unsigned char>(byte(random));
            }
            SCOPED_TRACE(testing::Message() << width << " x " << height);
            EXPECT_EQ(insertGap(block, width, height), oracleInsertGap(block, samples));
        }
    }
}

TEST(Y_InsertGap, EmptySizesLeaveThePlaneUntouched) {
    const unsigned char block[] = {0xFF, 0xFF, 0xFF};
    // Unpacked samples are multiples of 4, so a 9 cannot survive a write by chance.
    unsigned char plane[4] = {9, 9, 9, 9};
    Y_InsertGap(block, plane, 0, 4);
    Y_InsertGap(block, plane, 4, -1);
    for (unsigned char s : plane) {
        EXPECT_EQ(s, 9);
    }
}

} // namespace
