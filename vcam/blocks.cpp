// The data blocks the camera sends, and how a block is cut into packets.
#include "blocks.h"

#include "wire_format.h"

namespace vcam {

Bytes buildIndexBlock(const std::vector<Photo>& photos) {
    Bytes block;
    block.reserve(photos.size() * wire::kIndexRecordBytes);
    for (const Photo& photo : photos) {
        block.push_back(photo.mode);
        block.insert(block.end(), photo.thumbnail.begin(), photo.thumbnail.end());
    }
    return block;
}

std::array<Bytes, 3> buildPhotoBlocks(const Photo& photo) {
    // Modes below 16 are DPCM-coded, from 16 on the samples are 6-bit packed.
    const bool packed = photo.mode >= 16;
    const Bytes* planes[3] = {&photo.green, &photo.red, &photo.blue};
    const int heights[3] = {kSensorHeight, kSensorHeight / 2, kSensorHeight / 2};
    std::array<Bytes, 3> blocks;
    for (int k = 0; k < 3; ++k) {
        if (packed) {
            blocks[k] = packSixBits(planes[k]->data(), planes[k]->size());
        } else {
            blocks[k] = dpcmCompress(planes[k]->data(), kHalfWidth, heights[k]).bytes;
        }
    }
    return blocks;
}

std::size_t packetCount(std::size_t size) {
    return (size + wire::kPacketDataBytes - 1) / wire::kPacketDataBytes;
}

Bytes buildPacket(const Bytes& block, std::size_t index) {
    const std::size_t offset = index * wire::kPacketDataBytes;
    if (offset >= block.size()) {
        return {};
    }
    const std::size_t remaining = block.size() - offset;
    const auto first = block.begin() + static_cast<std::ptrdiff_t>(offset);
    if (remaining < wire::kPacketDataBytes) {
        return Bytes(first, block.end()); // the final short packet carries no check byte
    }
    Bytes packet(first, first + wire::kPacketDataBytes);
    packet.push_back(wire::checkByte(packet.data(), wire::kPacketDataBytes));
    return packet;
}

} // namespace vcam
