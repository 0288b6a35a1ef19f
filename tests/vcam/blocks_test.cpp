// The blocks the camera sends and how they are cut into packets.
#include "blocks.h"
#include "wire_format.h"

#include <gtest/gtest.h>

#include <numeric>

namespace vcam {
namespace {

TEST(Blocks, PacketsAreFullWhileTwoHundredBytesRemainThenShort) {
    struct Case {
        std::size_t size;
        std::vector<std::size_t> packets; // the length of each packet on the line
    };
    // A block of 450 bytes goes as 200 + 200 + 50: two packets of 201 with their check byte, then
    // 50 bare bytes. At exactly 400 no empty packet follows the two full ones.
    const Case cases[] = {
        {0, {}},         {1, {1}},          {199, {199}},          {200, {201}},
        {201, {201, 1}}, {400, {201, 201}}, {450, {201, 201, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        Bytes block(c.size);
        // The values wrap at 256, so bytes 200 apart differ and a repeated or swapped packet
        // cannot rebuild the block.
        std::iota(block.begin(), block.end(), std::uint8_t(3));
        ASSERT_EQ(packetCount(c.size), c.packets.size());
        Bytes rebuilt;
        for (std::size_t k = 0; k < c.packets.size(); ++k) {
            const Bytes packet = buildPacket(block, k);
            ASSERT_EQ(packet.size(), c.packets[k]) << k;
            if (packet.size() == wire::kFullPacketBytes) {
                // The data bytes and the check byte add up to 0xFF.
                const unsigned sum = std::accumulate(packet.begin(), packet.end(), 0u);
                // The first full packet holds 3 to 202, which sum to 20500, or 20 modulo 256, so
                // its check byte must be 235.
                EXPECT_EQ(sum % 256, 0xFFu);
                rebuilt.insert(rebuilt.end(), packet.begin(), packet.end() - 1);
            } else {
                rebuilt.insert(rebuilt.end(), packet.begin(), packet.end());
            }
        }
        EXPECT_EQ(rebuilt, block);
        // One index past the end yields an empty packet; for the empty block that is already index
        // 0.
        EXPECT_TRUE(buildPacket(block, c.packets.size()).empty());
    }
}

TEST(Blocks, IndexBlockIsOneRecordPerPhotoBackToBack) {
    std::vector<Photo> photos(3);
    for (int i = 0; i < 3; ++i) {
        // Mode and fill differ per photo, so records in the wrong order show.
        photos[i].mode = static_cast<std::uint8_t>(i * 10);
        photos[i].thumbnail.assign(64 * 48, static_cast<std::uint8_t>(100 + i));
    }
    const Bytes block = buildIndexBlock(photos);
    ASSERT_EQ(block.size(), 3 * wire::kIndexRecordBytes);
    for (int i = 0; i < 3; ++i) {
        const std::size_t at = i * wire::kIndexRecordBytes;
        EXPECT_EQ(block[at], i * 10);
        EXPECT_EQ(block[at + 1], 100 + i);
        // The thumbnail's last byte, at offset 64 * 48 = 3072 after the mode byte.
        EXPECT_EQ(block[at + wire::kIndexRecordBytes - 1], 100 + i);
    }
    EXPECT_TRUE(buildIndexBlock({}).empty());
}

TEST(Blocks, PhotoBlocksAreDpcmBelowMode16AndPackedFrom16) {
    // 15 is the last DPCM mode; below, only the mode changes, so it alone picks the coding.
    Photo photo = photoFromPicture(generateScene(2), 15, "shapes");
    std::array<Bytes, 3> blocks = buildPhotoBlocks(photo);
    EXPECT_EQ(blocks[0], dpcmCompress(photo.green.data(), 320, 480).bytes);
    EXPECT_EQ(blocks[1], dpcmCompress(photo.red.data(), 320, 240).bytes);
    EXPECT_EQ(blocks[2], dpcmCompress(photo.blue.data(), 320, 240).bytes);
    photo.mode = 16;
    blocks = buildPhotoBlocks(photo);
    EXPECT_EQ(blocks[0], packSixBits(photo.green.data(), photo.green.size()));
    // 320 x 240 samples at six bits each: 76800 * 6 / 8 = 57600 bytes.
    EXPECT_EQ(blocks[1].size(), 57600u);
    EXPECT_EQ(blocks[2], packSixBits(photo.blue.data(), photo.blue.size()));
}

} // namespace
} // namespace vcam
