// Decode: the three raw blocks into the mosaic's sample sets, DPCM-coded or 6-bit packed.
#include "photo_develop.h"
#include "zelcolor_program.h"

namespace develop {

bool decodeDpcmBlock(const std::uint8_t* block, std::size_t length, std::uint8_t* samples,
                     int halfWidth, int rows) {
    const long written = zelcolor::DpcmDeCompressBlock(block, length, samples, halfWidth, rows);
    return written == static_cast<long>(halfWidth) * rows;
}

bool unpackBlock(const std::uint8_t* block, std::size_t length, std::uint8_t* samples,
                 int halfWidth, int rows) {
    // Four samples in three bytes: 6 bits each, the last byte partly filled.
    const std::size_t needed = (static_cast<std::size_t>(halfWidth) * rows * 6 + 7) / 8;
    if (length < needed) {
        return false;
    }
    Y_InsertGap(block, samples, halfWidth, rows);
    return true;
}

} // namespace develop
