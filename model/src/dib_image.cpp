// CDibImage's lifetime and header: Create, SetHeader and the field accessors.
#include "dib_image.h"

#include "bitmap_format.h"
#include "model_internal.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

using namespace bitmap_format;
using namespace model_internal;

namespace {

// The header values Create and SetHeader write (the colour table is zeroed).
void fillHeader(std::uint8_t* block, int bitCount, int width, int height, int entries) {
    // The block must hold the info header and all its colour entries. Clearing it first wipes the
    // old colour table when SetHeader reuses a block.
    std::memset(block, 0,
                CDibImage::kInfoHeaderBytes +
                    kPaletteEntryBytes * static_cast<std::size_t>(entries));
    const qsizetype rowBytes = CDibImage::RowBytes(width, bitCount);
    // A negative height counts as 0 rows here, though the header keeps it as given. The product
    // saturates instead of overflowing.
    const long long sizeImage = multiplySaturated(rowBytes, height > 0 ? height : 0);
    InfoHeader fields;
    fields.headerBytes = CDibImage::kInfoHeaderBytes;
    fields.width = width;
    fields.height = height;
    fields.planes = 1;
    fields.bitCount = static_cast<std::uint16_t>(bitCount);
    fields.compression = kBiRgb;
    // A size beyond 32 bits cannot be stored; such an image cannot be written either.
    fields.imageBytes = sizeImage <= 0xFFFFFFFFLL ? static_cast<std::uint32_t>(sizeImage) : 0;
    fields.xPelsPerMeter = 2835;
    fields.yPelsPerMeter = 2835;
    fields.colorsUsed = static_cast<std::uint32_t>(entries);
    fields.colorsImportant = static_cast<std::uint32_t>(entries);
    storeInfoHeader(block, fields);
}

// A requested 15 bits is stored as 16.
int storedBitCount(int bitCount) {
    // Create and SetHeader both convert before counting colours, so the block and the stored depth
    // agree.
    return bitCount == 15 ? 16 : bitCount;
}

} // namespace

std::uint64_t CDibImage::nextGeneration() {
    // Images are made and changed on the development's worker threads too.
    static std::atomic<std::uint64_t> count{0};
    // fetch_add returns the old value, so the first generation is 1. Relaxed order suffices
    // because only the uniqueness of the number matters.
    return count.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Sets up the header only; no pixel memory is allocated here.
CDibImage::CDibImage(int width, int height, int bitCount) {
    Create(bitCount, width, height);
}

CDibImage::CDibImage(QIODevice& file) {
    (void)Read(file);
}

CDibImage::~CDibImage() {
    freeHeader();
    freeBits();
    releaseDrawCache();
}

// Clearing the pointer makes a second call harmless, as std::free ignores null, and makes the
// accessors report an empty image.
void CDibImage::freeHeader() {
    std::free(header);
    header = nullptr;
    pixelsChanged();
}

void CDibImage::freeBits() {
    std::free(bits);
    bits = nullptr;
    pixelsChanged();
}

// Replaces the header and leaves the pixel block alone, so the caller must supply pixels that fit
// the new size. The old header goes first; if malloc fails, the accessors return 0.
void CDibImage::Create(int bitCount, int width, int height) {
    freeHeader();
    const int stored = storedBitCount(bitCount);
    const int entries = colorTableEntries(stored);
    auto* block =
        static_cast<std::uint8_t*>(std::malloc(kInfoHeaderBytes + kPaletteEntryBytes * entries));
    if (block == nullptr) {
        return; // out of memory: the image stays empty
    }
    fillHeader(block, stored, width, height, entries);
    header = block;
}

void CDibImage::SetHeader(int bitCount, int width, int height) {
    const int stored = storedBitCount(bitCount);
    const int entries = colorTableEntries(stored);
    // The block is reused only if the colour table keeps its length, since fillHeader would
    // otherwise write past its end or leave a wrong size.
    if (header == nullptr || entries != ColorTableEntries()) {
        Create(bitCount, width, height);
        return;
    }
    fillHeader(header, stored, width, height, entries);
    // The Create path signals the change through freeHeader; this path has to do it itself.
    pixelsChanged();
}

int CDibImage::ColorTableEntries() const {
    return header == nullptr ? 0 : colorTableEntries(bitCount());
}

qsizetype CDibImage::RowBytes(int width, int bitCount) {
    return static_cast<qsizetype>(rowBytes(width, bitCount));
}

qsizetype CDibImage::RowBytes() const {
    return header == nullptr ? 0 : RowBytes(width(), bitCount());
}

// Without a header the answer is 0, as in the other accessors, so callers can ask an empty image.
int CDibImage::width() const {
    return header == nullptr ? 0 : loadLeS32(header + info_header::kWidth);
}

int CDibImage::height() const {
    return header == nullptr ? 0 : loadLeS32(header + info_header::kHeight);
}

int CDibImage::bitCount() const {
    return header == nullptr ? 0 : loadLe16(header + info_header::kBitCount);
}

int CDibImage::headerBytes() const {
    return header == nullptr ? 0 : kInfoHeaderBytes + kPaletteEntryBytes * ColorTableEntries();
}

// A height of zero or below gives 0, so a negative one never yields a negative size.
qsizetype CDibImage::pixelBytes() const {
    const int h = height();
    return h <= 0 ? 0 : static_cast<qsizetype>(multiplySaturated(RowBytes(), h));
}

// Takes ownership: the block is later released with std::free, so it must come from malloc or its
// relatives.
void CDibImage::adoptBits(std::uint8_t* pixels) {
    // Adopting the block already held must do nothing, or freeBits would release the memory that
    // is about to be stored.
    if (pixels == bits) {
        return;
    }
    freeBits();
    bits = pixels;
}
