// The camera's DPCM raw decoder and its bit reader.
//
// Each sample is coded as a prefix code for its difference from a prediction made from the
// samples already decoded. The codes come from the tree described by DpcmCodeTable (at most 12
// bits, most significant bit first, no alignment between codes or rows). Instead of walking the
// tree one bit at a time, the decoder looks the next 12 bits up in a table, built at compile
// time by walking that same tree for every 12-bit pattern, which gives the difference and the
// code's length at once.
#include "zelcolor.h"
#include "zelcolor_internal.h"
#include "zelcolor_program.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace zelcolor {
namespace {

constexpr int kMaxCodeBits = 12;
constexpr int kTableNodes = 28;

struct CodeEntry {
    std::int16_t difference;
    std::uint8_t length;
};

using CodeLookup = std::array<CodeEntry, 1u << kMaxCodeBits>;

// Builds the code tree from DpcmCodeTable (push each entry; an inner node first pops its right
// child, then its left child) and decodes every 12-bit window with it: from the root, a 1 bit
// goes to the left child and a 0 bit to the right child, until a leaf is reached. A tree deeper
// than 12 bits or a malformed table fails the check below and stops the compilation.
constexpr CodeLookup buildCodeLookup() {
    struct Node {
        int left = -1;
        int right = -1;
        std::int32_t value = 0;
    };
    std::array<Node, kTableNodes> nodes{};
    std::array<int, kTableNodes> stack{};
    int depth = 0;
    int count = 0;
    for (int i = 0; DpcmCodeTable[i] != kDpcmTableEnd; ++i) {
        Node node;
        node.value = DpcmCodeTable[i];
        if (node.value == kDpcmInnerNode) {
            node.right = stack.at(--depth);
            node.left = stack.at(--depth);
        }
        nodes.at(count) = node;
        stack.at(depth++) = count;
        ++count;
    }
    const int root = stack.at(--depth);

    CodeLookup lookup{};
    for (unsigned window = 0; window < lookup.size(); ++window) {
        int node = root;
        int length = 0;
        while (nodes.at(node).left >= 0 || nodes.at(node).right >= 0) {
            const bool bit = ((window >> (kMaxCodeBits - 1 - length)) & 1u) != 0;
            node = bit ? nodes.at(node).left : nodes.at(node).right;
            ++length;
            if (length > kMaxCodeBits) {
                return CodeLookup{}; // rejected by the check below
            }
        }
        lookup[window] = {static_cast<std::int16_t>(nodes.at(node).value),
                          static_cast<std::uint8_t>(length)};
    }
    return lookup;
}

constexpr CodeLookup kCodeLookup = buildCodeLookup();

constexpr bool everyWindowDecodes(const CodeLookup& lookup) {
    for (const CodeEntry& entry : lookup) {
        if (entry.length == 0 || entry.length > kMaxCodeBits) {
            return false;
        }
    }
    return true;
}
static_assert(everyWindowDecodes(kCodeLookup), "DpcmCodeTable must give a full tree of codes");

// The shortest and longest codes, which zelcolor.h's block sizes are made of.
constexpr int codeLengthBound(const CodeLookup& lookup, bool longest) {
    int bound = longest ? 0 : kMaxCodeBits;
    for (const CodeEntry& entry : lookup) {
        bound = longest ? std::max(bound, int{entry.length}) : std::min(bound, int{entry.length});
    }
    return bound;
}
static_assert(codeLengthBound(kCodeLookup, true) == ZELCOLOR_DPCM_MAX_CODE_BITS &&
                  codeLengthBound(kCodeLookup, false) == ZELCOLOR_DPCM_MIN_CODE_BITS,
              "zelcolor.h's DPCM block sizes must match the code table");

// Reads codes from a block, most significant bit first. Bits wait left-aligned in a 64-bit
// accumulator; below them the accumulator holds 0 or, after a word fetch, the very bits that
// follow in the block. A byte is fetched only when the code being read needs bits beyond those
// waiting: a lookup on the window yields a length that fits the waiting bits exactly when the
// whole code is among them, because the codes are prefix-free (whatever bits stand below the
// waiting ones). So the reader fetches exactly the bytes that hold the codes it returns and
// never reads past them, even when the block's length is unknown. When the length is known
// (eagerEnd), bytes up to it are fetched ahead, eight at a time while eight remain, which
// saves the extra round on most codes and most of the fetches.
class CodeReader {
public:
    CodeReader(const unsigned char* block, std::size_t length, std::size_t eagerEnd)
        : block_(block), length_(length), eagerEnd_(eagerEnd) {}

    // Stores the next difference; false when the block ends before the code does.
    bool next(int& difference) {
        if (sure_ == 0) {
            fetchAhead();
        }
        if (sure_ > 0) {
            // A word fetch left at least 56 bits waiting, enough for four codes of at most 12.
            --sure_;
            const CodeEntry entry = kCodeLookup[bits_ >> (64 - kMaxCodeBits)];
            bits_ <<= entry.length;
            available_ -= entry.length;
            difference = entry.difference;
            return true;
        }
        for (;;) {
            const CodeEntry entry = kCodeLookup[bits_ >> (64 - kMaxCodeBits)];
            if (entry.length <= available_) {
                bits_ <<= entry.length;
                available_ -= entry.length;
                difference = entry.difference;
                return true;
            }
            if (position_ >= length_) {
                return false;
            }
            fetchByte();
        }
    }

private:
    // The codes that surely lie among the waiting bits after a word fetch.
    static constexpr int kSureCodes = 56 / kMaxCodeBits;

    // Fetches the bytes before eagerEnd: a big-endian word of eight while eight remain (the
    // whole bytes that fit below the waiting bits are counted, at least 56 bits waiting then;
    // the rest of the word stands below them as the bits that follow), else byte by byte.
    void fetchAhead() {
        if (eagerEnd_ >= 8 && position_ <= eagerEnd_ - 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, block_ + position_, sizeof word);
            if constexpr (std::endian::native == std::endian::little) {
                word = __builtin_bswap64(word);
            }
            bits_ |= word >> available_;
            const int bytes = (63 - available_) >> 3;
            position_ += static_cast<std::size_t>(bytes);
            available_ += 8 * bytes;
            sure_ = kSureCodes;
            return;
        }
        while (available_ <= 56 && position_ < eagerEnd_) {
            fetchByte();
        }
    }

    void fetchByte() {
        bits_ |= static_cast<std::uint64_t>(block_[position_++]) << (56 - available_);
        available_ += 8;
    }

    const unsigned char* block_;
    std::size_t length_;
    std::size_t eagerEnd_;
    std::size_t position_ = 0;
    std::uint64_t bits_ = 0;
    int sure_ = 0;
    int available_ = 0;
};

// The prediction of the next sample in every row after the first: the single-precision
// average 0.5 x above + 0.5 x left of the next position, truncated toward zero (the
// above-left and above-right weights are 0, so those terms only ever add a signed zero and are
// left out; -1.5 gives -1).
inline std::int32_t averagePrediction(std::int32_t above, std::int32_t left) {
    return static_cast<std::int32_t>(0.5f * static_cast<float>(above) +
                                     0.5f * static_cast<float>(left));
}

// The same prediction in integer arithmetic: (above + left) / 2, which truncates toward zero
// too. The two agree while both values lie below 2^23 in magnitude: each converts to a float
// exactly, each half is exact, and their sum, a multiple of 0.5 below 2^23, is exact as well.
inline std::int32_t averagePredictionExact(std::int32_t above, std::int32_t left) {
    return (above + left) / 2;
}

// Whether every reconstructed value of a width x height plane stays below 2^23 in magnitude,
// so that the integer prediction may stand in for the float one. A difference is at most 180:
// the first row reaches at most 180 x width; the first sample of a row is its upper
// neighbour plus at most 180, and an average of the row above (bounded by B) and the value
// just decoded (at most B + e) plus 180 exceeds B by at most e / 2 + 180, which never passes
// 360. So row r stays within 180 x width + 360 x r, below 180 x (width + 2 x height).
inline bool predictionFitsInteger(int width, int height) {
    constexpr std::int64_t kLargestDifference = 180;
    constexpr std::int64_t kExactFloatIntegers = std::int64_t{1} << 23;
    return kLargestDifference * (static_cast<std::int64_t>(width) + 2 * std::int64_t{height}) <
           kExactFloatIntegers;
}

// Reconstructs width x height samples from the codes. The row buffers keep the reconstructed
// values unclamped, and every prediction is made from them, never from the clamped bytes.
// Prediction: in the first row the left neighbour; the first sample of every later row the
// sample above it; elsewhere `predict` (above, left) of the next position.
// Returns the samples written; a failed first code (or row buffers not had) sets `failed` and
// writes nothing, a later one leaves the rest of the plane as it was.
template <typename Predict>
long reconstructWith(CodeReader& reader, unsigned char* plane, int width, int height,
                     Predict predict, bool& failed) {
    const std::size_t samples = planeSize(width, height);
    if (samples == 0) {
        return 0;
    }
    auto* rows = static_cast<std::int32_t*>(
        std::calloc(2 * static_cast<std::size_t>(width), sizeof(std::int32_t)));
    if (rows == nullptr) {
        failed = true;
        return 0;
    }
    std::int32_t* previous = rows;
    std::int32_t* current = rows + width;

    std::size_t written = 0;
    std::int32_t predictor = 0;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            int difference = 0;
            if (!reader.next(difference)) {
                failed = written == 0;
                std::free(rows);
                return static_cast<long>(written);
            }
            const std::int32_t value = predictor + difference;
            plane[written++] = storeByte(value);
            current[column] = value;
            if (column == width - 1) {
                std::swap(previous, current);
                predictor = previous[0];
            } else if (row == 0) {
                predictor = value;
            } else {
                predictor = predict(previous[column + 1], value);
            }
        }
    }
    std::free(rows);
    return static_cast<long>(written);
}

// The integer prediction wherever the plane's size bounds the values, the float one beyond.
long reconstruct(CodeReader& reader, unsigned char* plane, int width, int height, bool& failed) {
    failed = false;
    if (predictionFitsInteger(width, height)) {
        return reconstructWith(reader, plane, width, height, averagePredictionExact, failed);
    }
    return reconstructWith(reader, plane, width, height, averagePrediction, failed);
}

// The one message of a failed decoding.
void reportFailure(bool failed) {
    if (failed) {
        reportMessage("Error DeCompress");
    }
}

} // namespace

long DpcmDeCompressBlockUnreported(const unsigned char* block, std::size_t length,
                                   unsigned char* plane, int width, int height, bool& failed) {
    CodeReader reader(block, length, length);
    return reconstruct(reader, plane, width, height, failed);
}

long DpcmDeCompressBlock(const unsigned char* block, std::size_t length, unsigned char* plane,
                         int width, int height) {
    bool failed = false;
    const long written = DpcmDeCompressBlockUnreported(block, length, plane, width, height, failed);
    reportFailure(failed);
    return written;
}

void reportDecompressFailure() {
    reportFailure(true);
}

} // namespace zelcolor

extern "C" int DpcmDeCompress(const unsigned char* block, unsigned char* plane, int width,
                              int height) {
    // The block's length is not known here: the caller promises every code is in it, and the
    // reader fetches no byte beyond the last code it decodes.
    zelcolor::CodeReader reader(block, std::numeric_limits<std::size_t>::max(), 0);
    bool failed = false;
    zelcolor::reconstruct(reader, plane, width, height, failed);
    zelcolor::reportFailure(failed);
    return 1;
}
