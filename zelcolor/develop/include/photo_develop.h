// Photo development: the stages that turn a camera photo's three raw blocks into a 24-bit
// picture (decode, interpolate, colour, orient, interleave), and the run that chains them.
// Plain C++ over the image library; no link, progress or cancel inside any stage. A caller
// that moves a progress bar or dispatches window events between stages does it in the
// DevelopHost it passes to the run.
//
// Planes follow the library's conventions (zelcolor.h): one byte per sample, rows back to
// back, row 0 first. The photo's blocks are the green half-plane ((width / 2) x height
// samples) and the red and blue quarter-planes ((width / 2) x (height / 2) samples each).
#ifndef ZELCOLOR_PHOTO_DEVELOP_H
#define ZELCOLOR_PHOTO_DEVELOP_H

#include "color_parameter.h"
#include "photo_shape.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// ---- The colour choices of a photo's light mode ---------------------------------------------

// The white-balance entry of a photo's mode byte: 0 N, 1 F, 2 H, 3 L, 4 B, and 16..20 as 0..4.
// Any other mode uses the N entry.
WhiteBalanceEntry whiteBalanceEntryForMode(int lightMode);
WhiteBalancePair whiteBalanceForMode(const ColorParameter& params, int lightMode);
// The brightness target of ColorProcess: bulbAveBright for mode 4 only, aveBright for every
// other mode (20 included).
double brightnessTargetForMode(const ColorParameter& params, int lightMode);

namespace develop {

// The white-balance pair and brightness target one photo is coloured with.
struct ModeChoice {
    WhiteBalancePair balance;
    double target;
};

// The choice of a mode byte, by the two rules above.
ModeChoice modeChoice(const ColorParameter& params, int lightMode);

// Below mode 16 the blocks are DPCM-coded; from 16 on they hold 6-bit packed samples.
inline bool isPackedMode(int lightMode) {
    return lightMode >= 16;
}

// The three colours in the order of the blocks and of every plane triple below.
enum Colour { Green = 0, Red = 1, Blue = 2 };

// Rows of block k of a photo `height` rows high: all of them for green, half for red and blue.
inline int blockRows(int colour, int height) {
    return colour == Green ? height : height / 2;
}

// ---- Stages ---------------------------------------------------------------------------------

// How a development may use threads. Threaded, the three DPCM blocks decode side by side and
// every later stage runs in bands of rows (interpolation, ColorProcess, orientation,
// interleave), on the module's own worker threads (started on first use and kept, at most six
// threads with the caller); otherwise every stage runs on the calling thread. Both give the
// same bytes, and the host's turns come in the same order on the calling thread.
enum class DevelopThreads {
    // Threaded while the machine has cores to spare (its load average leaves at least one
    // whole core beside the caller's): on a machine whose cores are all busy, handing work to
    // threads that wait for a core costs more than it saves.
    WhenCoresAreFree,
    Always,
    Never,
};

struct DevelopOptions {
    DevelopThreads threads = DevelopThreads::WhenCoresAreFree;
};

// Decodes one DPCM block of `length` bytes into halfWidth x rows samples. The decoder is told
// the length, so a short block ends the decoding instead of being read past its end.
// Result: true when the plane was filled whole; false for a block that could not be decoded
// (the library has then reported "Error DeCompress" if not even the first code was read).
bool decodeDpcmBlock(const std::uint8_t* block, std::size_t length, std::uint8_t* samples,
                     int halfWidth, int rows);

// Unpacks one block of 6-bit samples (four in three bytes) into halfWidth x rows samples, each
// the 6-bit value times 4. Result: false, with nothing written, for a block shorter than the
// packed form of the plane.
bool unpackBlock(const std::uint8_t* block, std::size_t length, std::uint8_t* samples,
                 int halfWidth, int rows);

// Full width x height green, red and blue planes from the mosaic's sample sets: FixG on the
// green half-plane when params.fixG is 1 (so `samples[Green]` may change), then TranGG with
// params.tranGTFactor, TranRR and TranBB.
void interpolateMosaic(std::uint8_t* const samples[3], std::uint8_t* const full[3], int width,
                       int height, const ColorParameter& params);
// The same, each interpolation step in bands of row pairs on the module's workers when
// `options` allow threads: the same bytes.
void interpolateMosaic(std::uint8_t* const samples[3], std::uint8_t* const full[3], int width,
                       int height, const ColorParameter& params, const DevelopOptions& options);

// The colour pipeline (ColorProcess) from the interpolated planes `in` (used as working space)
// into `out`, every setting from `params`, the white-balance pair and target from `choice`.
void colourProcess(std::uint8_t* const in[3], std::uint8_t* const out[3], int width, int height,
                   const ColorParameter& params, const ModeChoice& choice);
// The same, in bands of rows on the module's workers when `options` allow threads: the same
// bytes in every plane.
void colourProcess(std::uint8_t* const in[3], std::uint8_t* const out[3], int width, int height,
                   const ColorParameter& params, const ModeChoice& choice,
                   const DevelopOptions& options);

// Mirrors (unless flipH), flips (when flipV) and turns a photo of width x height. Each step
// copies every colour from `current` into `spare`, after which the two triples trade places, so
// on return `current` holds the oriented planes and width and height are the oriented size.
void orientPlanes(std::uint8_t* current[3], std::uint8_t* spare[3], int& width, int& height,
                  const Orientation& orientation);
// The same, the mirror and the flip in bands of rows on the module's workers when `options`
// allow threads (the quarter turns on the calling thread): the same bytes.
void orientPlanes(std::uint8_t* current[3], std::uint8_t* spare[3], int& width, int& height,
                  const Orientation& orientation, const DevelopOptions& options);

// Bytes of one row of a 24-bit bottom-up picture: three per pixel, padded to 4.
inline std::size_t pictureRowBytes(int width) {
    return (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
}

// Blue, green, red per pixel into `bits` (pictureRowBytes(width) x height bytes), plane row 0
// as the picture's first row, the padding bytes 0.
void interleaveBgr(const std::uint8_t* const planes[3], int width, int height, std::uint8_t* bits);
// The same, in bands of rows on the module's workers when `options` allow threads.
void interleaveBgr(const std::uint8_t* const planes[3], int width, int height, std::uint8_t* bits,
                   const DevelopOptions& options);

// ---- The whole development ------------------------------------------------------------------

// The six work planes of one development: P0..P2 take the decoded samples and then the
// coloured planes, P3..P5 the interpolated ones; the orientation moves between the two triples.
class WorkPlanes final {
public:
    // Allocates six planes of `bytesPerPlane` bytes (at least width x height of the photo).
    // Result: false, with no plane held, when memory runs out.
    bool allocate(std::size_t bytesPerPlane);
    void release();
    std::uint8_t* plane(int k) const { return planes_[k].get(); }

private:
    std::unique_ptr<std::uint8_t[]> planes_[6];
};

// A photo's blocks as received, green, red, blue.
struct PhotoBlocks {
    const std::uint8_t* data[3] = {nullptr, nullptr, nullptr};
    std::size_t size[3] = {0, 0, 0};
};

// The points where the caller gets a turn, in the order a development reaches them.
enum class DevelopStep { DecodedGreen, DecodedRed, DecodedBlue, Interpolated, Coloured, Oriented };

// The caller's side of a development: told of each step done (the download moves its bar),
// given a turn between stages to dispatch window events, and asked whether Cancel was hit.
class DevelopHost {
public:
    virtual ~DevelopHost() = default;
    virtual void reached(DevelopStep step) = 0;
    virtual void dispatch() = 0;
    virtual bool cancelled() const = 0;
};

// Where a development stopped, numbered as the photo download's trace reports it ("Exit n").
enum class DevelopStop : int {
    None = 0,
    GreenBlock = 5, // decoding block k failed, or Cancel was seen while block k was decoded
    RedBlock = 6,
    BlueBlock = 7,
    BeforeRedBlock = 8, // packed only: Cancel seen before unpacking red, blue, or after blue
    BeforeBlueBlock = 9,
    Unpacked = 10,
    Interpolated = 11,
    Coloured = 12,
    Oriented = 13,
};

enum class DevelopFailure { None, Cancelled, Undecodable };

struct DevelopResult {
    DevelopFailure failure = DevelopFailure::None;
    DevelopStop stop = DevelopStop::None;
    int width = 0; // the picture's size, after the orientation
    int height = 0;
    bool ok() const { return failure == DevelopFailure::None; }
};

// Develops a photo into `bits` (pictureRowBytes(width) x height of the oriented size), on the
// caller's work planes (each at least width x height bytes). The stages, with the host's turns:
//   decode:      DPCM: the three blocks decoded first (side by side when threaded), then for
//                each block: dispatch, the library's "Error DeCompress" if its first code could
//                not be read, reached(Decoded k), then a cancel, or else a block not decoded
//                whole, stops at that block (so only that block's message is sent).
//                Packed: green unpacked, reached; red and blue each after a dispatch and a
//                cancel check; a dispatch and a cancel check after blue; a block too short for
//                its plane stops at that block.
//   interpolate, colour, orient: each followed by reached(its step), a dispatch and a cancel
//                check.
//   interleave into `bits`.
// A null host never cancels. `bits` is written only by a development that succeeds.
// Every turn and message comes on the calling thread, in this order, threaded or not.
DevelopResult developPhoto(const PhotoBlocks& blocks, const PhotoShape& shape,
                           const ColorParameter& params, WorkPlanes& planes, std::uint8_t* bits,
                           DevelopHost* host = nullptr);
DevelopResult developPhoto(const PhotoBlocks& blocks, const PhotoShape& shape,
                           const ColorParameter& params, WorkPlanes& planes, std::uint8_t* bits,
                           DevelopHost* host, const DevelopOptions& options);

// A developed picture in memory: rows of pictureRowBytes(width), bottom-up.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bits;
};

// developPhoto with its own work planes and picture, for callers that keep no planes. An
// empty picture (width 0) when the development fails or memory runs out.
Picture developPicture(const PhotoBlocks& blocks, const PhotoShape& shape,
                       const ColorParameter& params);

} // namespace develop

#endif
