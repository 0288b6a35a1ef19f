// CDibImage and the .bmp file: Read, Write and Save.
#include "dib_image.h"

#include "bitmap_format.h"
#include "model_internal.h"
#include "save_file.h"

#include <QIODevice>
#include <cstdlib>
#include <cstring>

using namespace bitmap_format;
using namespace model_internal;

namespace {

// Reads exactly n bytes, or reports failure.
bool readExactly(QIODevice& file, void* to, qint64 n) {
    qint64 done = 0;
    auto* out = static_cast<char*>(to);
    while (done < n) {
        const qint64 got = file.read(out + done, n - done);
        if (got <= 0) {
            return false;
        }
        done += got;
    }
    return true;
}

bool writeExactly(QIODevice& file, const void* from, qint64 n) {
    return file.write(static_cast<const char*>(from), n) == n;
}

bool isReadableBitCount(int bitCount) {
    switch (bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        return true;
    default:
        return false;
    }
}

} // namespace

bool CDibImage::Read(QIODevice& file) {
    // Whatever happens, a partially read image is never kept.
    freeHeader();
    freeBits();
    if (!file.isOpen() || !file.isReadable() || file.isSequential()) {
        return false;
    }

    // Offsets in the file header count from where the bitmap starts.
    const qint64 start = file.pos();
    const qint64 deviceSize = file.size();

    std::uint8_t fileHeader[kFileHeaderBytes];
    if (!readExactly(file, fileHeader, kFileHeaderBytes) ||
        loadLe16(fileHeader + file_header::kType) != kTypeBm) {
        return false;
    }
    std::uint8_t info[kInfoHeaderBytes];
    if (!readExactly(file, info, kInfoHeaderBytes)) {
        return false;
    }

    // Only what this class can hold and draw is accepted: a header of at least 40 bytes, an
    // uncompressed bottom-up bitmap with a positive size and a real bit count. Top-down
    // (negative height) and compressed files are refused rather than misread.
    const InfoHeader fields = loadInfoHeader(info);
    const std::uint32_t infoSize = fields.headerBytes;
    const std::int32_t w = fields.width;
    const std::int32_t h = fields.height;
    const int bitCount = fields.bitCount;
    if (infoSize < kInfoHeaderBytes || w <= 0 || h <= 0 || !isReadableBitCount(bitCount) ||
        fields.compression != kBiRgb) {
        return false;
    }

    // A longer header (the later BMP versions) keeps its colour table after all of its bytes.
    // Only the first 40 are kept, so the header block says 40.
    const int entries = colorTableEntries(bitCount);
    const long long tableOffset = static_cast<long long>(kFileHeaderBytes) + infoSize;
    const long long tableBytes = static_cast<long long>(kPaletteEntryBytes) * entries;
    const long long pixelOffset = loadLe32(fileHeader + file_header::kOffBits);
    const long long pixelCount = multiplySaturated(RowBytes(w, bitCount), h);

    // Everything must lie inside the device before anything is allocated, so a header that
    // claims 60000 x 60000 pixels in a 100-byte file fails here.
    const long long available = deviceSize - start;
    if (tableOffset + tableBytes > available || pixelOffset > available ||
        pixelCount > available - pixelOffset) {
        return false;
    }

    const int blockBytes = kInfoHeaderBytes + static_cast<int>(tableBytes);
    auto* block = static_cast<std::uint8_t*>(std::malloc(blockBytes));
    if (block == nullptr) {
        return false;
    }
    std::memcpy(block, info, kInfoHeaderBytes);
    storeLe32(block + info_header::kSize, kInfoHeaderBytes);
    if (entries > 0 && (!file.seek(start + tableOffset) ||
                        !readExactly(file, block + kInfoHeaderBytes, tableBytes))) {
        std::free(block);
        return false;
    }

    auto* pixels = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(pixelCount)));
    if (pixels == nullptr || !file.seek(start + pixelOffset) ||
        !readExactly(file, pixels, pixelCount)) {
        std::free(pixels);
        std::free(block);
        return false;
    }
    header = block;
    bits = pixels;
    return true;
}

bool CDibImage::Write(QIODevice& file) const {
    if (header == nullptr || bits == nullptr) {
        return false;
    }
    const int entries = ColorTableEntries();
    const long long pixelCount = pixelBytes();
    const long long offBits =
        kFileHeaderBytes + kInfoHeaderBytes + static_cast<long long>(kPaletteEntryBytes) * entries;
    const long long fileSize = offBits + pixelCount;
    if (width() <= 0 || height() <= 0 || fileSize > 0xFFFFFFFFLL) {
        return false; // not describable in a .bmp file header
    }

    std::uint8_t fileHeader[kFileHeaderBytes] = {};
    storeLe16(fileHeader + file_header::kType, kTypeBm);
    storeLe32(fileHeader + file_header::kSize, static_cast<std::uint32_t>(fileSize));
    storeLe32(fileHeader + file_header::kOffBits, static_cast<std::uint32_t>(offBits));
    return writeExactly(file, fileHeader, kFileHeaderBytes) &&
           writeExactly(file, header, headerBytes()) && writeExactly(file, bits, pixelCount);
}

FileResult CDibImage::Save(const QString& path) const {
    if (header == nullptr || bits == nullptr) {
        return FileResult::failure(QStringLiteral("There is no image to save to %1").arg(path));
    }
    // The bitmap replaces any old file by the one rule of save_file.h.
    return saveFileReplacing(path, [this](QIODevice& file) { return Write(file); });
}
