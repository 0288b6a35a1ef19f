/*
 * Walks the chunks of a RIFF block held in memory without copying them: the spans handed out point
 * into the caller's bytes, which must outlive them. Each successful read shortens the unread rest,
 * while a header or size that does not fit marks the reader damaged, after which it yields nothing
 * more. Opening a form and finding a chunk each start a fresh reader, so neither depends on an
 * earlier lookup.
 */
#include "riff_reader.h"

#include "views_private.h"

namespace {

constexpr std::size_t kChunkHeaderBytes = 8;
constexpr std::size_t kListTypeBytes = 4;

} // namespace

bool RiffReader::next(RiffChunk& chunk) {
    if (damaged_ || rest_.empty()) {
        return false;
    }
    if (rest_.size() < kChunkHeaderBytes) {
        damaged_ = true;
        return false;
    }
    const FourCC id = readLe32(rest_, 0);
    const std::uint32_t size = readLe32(rest_, 4);
    const std::size_t available = rest_.size() - kChunkHeaderBytes;
    // The size is checked against what follows the header, so the subspan stays inside the block:
    // with 20 bytes left, 12 fits and 13 is damage.
    if (size > available) {
        damaged_ = true;
        return false;
    }
    std::span<const std::uint8_t> data = rest_.subspan(kChunkHeaderBytes, size);
    RiffChunk read;
    read.id = id;
    if (id == kRiffId || id == kListId) {
        if (data.size() < kListTypeBytes) {
            damaged_ = true;
            return false;
        }
        read.listType = readLe32(data, 0);
        read.body = data.subspan(kListTypeBytes);
    } else {
        read.body = data;
    }
    // Chunks start on even offsets: an odd-sized chunk is followed by one pad byte, which the
    // last chunk of a file sometimes lacks.
    std::size_t consumed = kChunkHeaderBytes + size;
    if ((size & 1U) != 0 && consumed < rest_.size()) {
        ++consumed;
    }
    rest_ = rest_.subspan(consumed);
    chunk = read;
    return true;
}

bool openRiffForm(std::span<const std::uint8_t> file, FourCC formType, RiffChunk& form) {
    RiffReader reader(file);
    RiffChunk first;
    if (!reader.next(first) || first.id != kRiffId || first.listType != formType) {
        return false;
    }
    form = first;
    return true;
}

bool findChunk(std::span<const std::uint8_t> listBody, FourCC id, FourCC listType,
               RiffChunk& found) {
    RiffReader reader(listBody);
    RiffChunk chunk;
    // The first match wins, even if damage follows it; false means either the end or damage came
    // first.
    while (reader.next(chunk)) {
        if (chunk.id == id && (listType == 0 || chunk.listType == listType)) {
            found = chunk;
            return true;
        }
    }
    return false;
}
