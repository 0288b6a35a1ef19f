// What the virtual camera sends: the DPCM and 6-bit encoders, the index and photo blocks, their
// packets, the gains record, and the dump of every block into a folder.
#ifndef LUMETTA_VCAM_BLOCKS_H
#define LUMETTA_VCAM_BLOCKS_H

#include "bytes.h"
#include "photos.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vcam {

// One prefix code of the camera's DPCM coding: the sample difference it carries, its bits in
// the low `length` bits of `bits`, first bit to send highest.
struct DpcmCode {
    int difference;
    std::uint16_t bits;
    int length;
};
inline constexpr std::size_t kDpcmCodeCount = 14;
extern const std::array<DpcmCode, kDpcmCodeCount> kDpcmCodes;

// The result of coding one plane: the code bits, most significant bit first, the last byte
// padded with 0 bits; and the plane the decoder rebuilds from them (its output bytes).
struct DpcmEncoding {
    Bytes bytes;
    Bytes decoded;
};

// Codes a plane of width x height samples (row 0 first) so that the camera's DPCM decoder
// rebuilds a close copy: for each sample the code whose difference brings the decoder's
// reconstruction nearest to it, predicting as the decoder does.
DpcmEncoding dpcmCompress(const std::uint8_t* plane, int width, int height);

// Packs count samples as their top six bits (value >> 2), most significant bit first, with no
// padding between samples; the last byte is padded with 0 bits. Result: (count * 6 + 7) / 8
// bytes.
Bytes packSixBits(const std::uint8_t* samples, std::size_t count);

// The index block: one record per photo, the mode byte then the 64 x 48 thumbnail.
Bytes buildIndexBlock(const std::vector<Photo>& photos);

// The three blocks of a photo, in sending order (green, red, blue): DPCM-coded for modes below
// 16, 6-bit packed from 16 on.
std::array<Bytes, 3> buildPhotoBlocks(const Photo& photo);

// Cuts a block into its packets: packet k holds bytes 200k.. of the block; while 200 or more
// remain it is a full packet (200 bytes and their check byte), otherwise the remaining bytes
// alone. packetCount is the number of packets of a block of `size` bytes.
std::size_t packetCount(std::size_t size);
Bytes buildPacket(const Bytes& block, std::size_t index);

// The 10-byte record answering CMD_GET_GAINS: 0xFF and the units, tenths and hundredths digit
// of green, red and blue.
std::array<std::uint8_t, 10> gainsRecord(const Gains& gains);

// Makes the --dump folder when it is missing and checks it: it must be a folder of this user's
// that others cannot write to, unless it has the sticky bit (as a shared /tmp has). Fails with
// a reason.
bool prepareDumpFolder(const std::string& folder, std::string& error);

// Writes a block into folder/name by way of a fresh temporary file (O_EXCL | O_NOFOLLOW, so
// nothing placed in the folder is written through) renamed over the old one, so a reader never
// sees half a block. The folder is checked as prepareDumpFolder checks it, at every write.
// Fails with a reason.
bool writeBlockFile(const std::string& folder, const std::string& name, const Bytes& block,
                    std::string& error);

} // namespace vcam

#endif
