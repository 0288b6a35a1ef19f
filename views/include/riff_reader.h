// One reader for RIFF containers, shared by the animated pointers (.ani) and the animation
// clip (.avi). It walks the chunks of a byte block that the caller owns and never reads outside
// it: a chunk whose size runs past the end of its parent is reported as damage, not followed.
#ifndef LUMETTA_RIFF_READER_H
#define LUMETTA_RIFF_READER_H

#include <cstddef>
#include <cstdint>
#include <span>

// A four-character code as it is stored in the file: the first character in the lowest byte.
using FourCC = std::uint32_t;

constexpr FourCC fourCC(const char (&code)[5]) {
    return static_cast<FourCC>(static_cast<unsigned char>(code[0])) |
           static_cast<FourCC>(static_cast<unsigned char>(code[1])) << 8 |
           static_cast<FourCC>(static_cast<unsigned char>(code[2])) << 16 |
           static_cast<FourCC>(static_cast<unsigned char>(code[3])) << 24;
}

inline constexpr FourCC kRiffId = fourCC("RIFF");
inline constexpr FourCC kListId = fourCC("LIST");

// One chunk. For a "RIFF" or "LIST" chunk, listType is its form or list type and body holds
// the chunks inside it; for any other chunk listType is 0 and body is its data. body points
// into the block handed to the reader and lives as long as that block.
struct RiffChunk {
    FourCC id = 0;
    FourCC listType = 0;
    std::span<const std::uint8_t> body;

    bool isList() const { return id == kRiffId || id == kListId; }
};

// Reads the chunks of one list body in order.
class RiffReader {
public:
    explicit RiffReader(std::span<const std::uint8_t> listBody) : rest_(listBody) {}

    // Reads the next chunk into chunk. Returns false at the end of the body, and also when the
    // next chunk is damaged (a header cut short, a size that runs past the body, a list too
    // short for its type); damaged() then tells which. A missing pad byte after the last chunk
    // is tolerated.
    bool next(RiffChunk& chunk);

    bool damaged() const { return damaged_; }

private:
    std::span<const std::uint8_t> rest_;
    bool damaged_ = false;
};

// Opens a whole RIFF file: the block must start with a "RIFF" chunk of the given form type whose
// size fits inside the block. Returns false for anything else; form then stays untouched.
bool openRiffForm(std::span<const std::uint8_t> file, FourCC formType, RiffChunk& form);

// Finds the first chunk with the given id (and, for lists, list type; 0 matches any) directly
// inside a list body. Returns false when there is none or when the body is damaged before it.
bool findChunk(std::span<const std::uint8_t> listBody, FourCC id, FourCC listType,
               RiffChunk& found);

#endif
