// The camera's 6-bit packing against the program's unpacker (zelcolor's Y_InsertGap).
#include "blocks.h"
#include "zelcolor.h"

#include <gtest/gtest.h>

#include <random>

namespace vcam {
namespace {

// Sends samples through packSixBits and back through Y_InsertGap, so the packer is judged by the
// unpacker that has to read its blocks, while one fixed example pins the bytes themselves. The
// round trips go through unpack, which fills the plane with 0xAA first. No expected sample has its
// low two bits set, so a sample the unpacker leaves unwritten shows up as a mismatch.
Bytes unpack(const Bytes& block, int width, int height) {
    Bytes plane(static_cast<std::size_t>(width) * height, 0xAA);
    Y_InsertGap(block.data(), plane.data(), width, height);
    return plane;
}

TEST(Packing, GivesTheUnpackersExample) {
    // 252, 0, 252, 0 are the six-bit values 63, 0, 63, 0: bytes FC 0F C0.
    const std::uint8_t samples[4] = {252, 0, 252, 0};
    // The bits 111111 000000 111111 000000 regroup as 11111100 00001111 11000000, the first sample
    // in the highest bits.
    EXPECT_EQ(packSixBits(samples, 4), (Bytes{0xFC, 0x0F, 0xC0}));
}

TEST(Packing, EveryByteValueComesBackWithItsLowTwoBitsCleared) {
    Bytes samples(256);
    for (int v = 0; v < 256; ++v) {
        samples[v] = static_cast<std::uint8_t>(v);
    }
    const Bytes plane = unpack(packSixBits(samples.data(), samples.size()), 16, 16);
    for (int v = 0; v < 256; ++v) {
        EXPECT_EQ(plane[v], v & 0xFC) << v;
    }
}

TEST(Packing, SizesAndRoundTripsForCountsThatDoNotFillWholeBytes) {
    struct Case {
        int width, height;
        std::size_t bytes;
    };
    // Sizes are the bits rounded up once for the block, not for each row: 7 x 3 is 21 samples, 126
    // bits, 16 bytes, where separate rows would take 18.
    const Case cases[] = {
        {1, 1, 1},         {2, 1, 2},  {3, 1, 3},          {4, 1, 3},
        {5, 1, 4},         {7, 3, 16}, {320, 480, 115200}, // a packed photo's green half-plane
        {320, 240, 57600},                                 // a quarter-plane
    };
    std::mt19937 random(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Bytes samples(static_cast<std::size_t>(c.width) * c.height);
        for (auto& s : samples) {
            s = static_cast<std::uint8_t>(random() & 0xFF);
        }
        const Bytes block = packSixBits(samples.data(), samples.size());
        ASSERT_EQ(block.size(), c.bytes);
        // The padding bits of the last byte are 0.
        const std::size_t usedBits = samples.size() * 6 % 8;
        // Five samples use 30 bits, so 6 bits of the last byte are taken and the mask is 0x03.
        // With 0 left over the mask would cover real data.
        if (usedBits) {
            EXPECT_EQ(block.back() & (0xFF >> usedBits), 0);
        }
        const Bytes plane = unpack(block, c.width, c.height);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            ASSERT_EQ(plane[i], samples[i] & 0xFC) << i;
        }
    }
}

} // namespace
} // namespace vcam
