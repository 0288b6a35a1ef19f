/*
 * The parts of zelcolor that only the program links: the program-only operations, the
 * length-aware DPCM entry and the message hook. None of these is exported by libzelcolor.so.
 */
#ifndef ZELCOLOR_PROGRAM_H
#define ZELCOLOR_PROGRAM_H

#include "color_parameter.h"
#include "zelcolor.h"

#include <cstddef>

extern "C" {

/*
 * Sharpens the luminance of an interleaved picture (width x height x 3 bytes, blue, green,
 * red): one sharpening pass over Y with the given threshold, factor and add-up, chroma kept.
 * One working plane of width x height bytes and a few rows are allocated and freed.
 * Result: 1 (also when a size is 0 or less, which changes nothing), or 0 with the picture
 *         unchanged when pixels is null or the working planes cannot be had.
 */
int SharpenImage(unsigned char* pixels, int width, int height, float threshold, float factor,
                 float addUp);

/*
 * Removes a colour cast from an interleaved picture (blue, green, red) of one of the sizes
 * 1024 x 768, 800 x 600, 640 x 480, 320 x 240 or 128 x 96 by scaling red and blue. Nothing is
 * allocated.
 * Result: 1 when the picture was corrected, 0 when it was left unchanged (another size, a null
 *         pixels pointer, or too few grey-looking blocks).
 */
int AutoWhiteBalance(unsigned char* pixels, int width, int height);
}

namespace zelcolor {

/*
 * DpcmDeCompress for a block of known length: decoding ends cleanly when the block's bits run
 * out. If the first code cannot be read (or the row buffers cannot be allocated), "Error
 * DeCompress" is reported and nothing is written; a later shortage leaves the rest of the plane
 * as it was.
 * Result: the number of samples written (width x height for a complete block).
 */
long DpcmDeCompressBlock(const unsigned char* block, std::size_t length, unsigned char* plane,
                         int width, int height);

/*
 * DpcmDeCompressBlock without the message, for decoding on another thread than the one the
 * message hook may run on: `failed` tells whether the decoding failed the way that reports
 * "Error DeCompress" (the first code unreadable, or no row buffers), and the caller sends the
 * message with reportDecompressFailure on its own thread, in its own order.
 */
long DpcmDeCompressBlockUnreported(const unsigned char* block, std::size_t length,
                                   unsigned char* plane, int width, int height, bool& failed);

// Sends "Error DeCompress" to the message hook.
void reportDecompressFailure();

// Receives the library's user messages ("Error DeCompress" and the two file errors).
using MessageHook = void (*)(const char* text);

// Installs the hook that shows the library's messages; null restores the default, which
// writes the text to standard error. Returns the previous hook.
MessageHook setMessageHook(MessageHook hook);

// Splits count interleaved pixels (three bytes each) into three planes of count bytes: the
// first, second and third byte of every pixel. No two of the buffers may overlap.
void splitPlanes(const unsigned char* pixels, std::size_t count, unsigned char* first,
                 unsigned char* second, unsigned char* third);

// The reverse of splitPlanes: interleaves three planes of count bytes into count pixels. No
// two of the buffers may overlap.
void mergePlanes(const unsigned char* first, const unsigned char* second,
                 const unsigned char* third, std::size_t count, unsigned char* pixels);

// TranGG, TranRR and TranBB for the row pairs pairBegin .. pairEnd - 1 only (rows 2k and
// 2k + 1 of the plane for pair k; a plane has height / 2 pairs). Each pair reads only the
// sample planes and, for red and blue, the full green plane, so the pairs of a plane done in
// any number of parts, in any order, give the plane of the whole call.
void TranGGPairs(const unsigned char* half, unsigned char* plane, int width, int height,
                 float threshold, int pairBegin, int pairEnd);
void TranRRPairs(const unsigned char* quarter, unsigned char* plane, int width, int height,
                 const unsigned char* green, int pairBegin, int pairEnd);
void TranBBPairs(const unsigned char* quarter, unsigned char* plane, int width, int height,
                 const unsigned char* green, int pairBegin, int pairEnd);

// Every setting of ColorProcess, by name, in the order of its arguments.
struct ColourSettings {
    float gainG;
    float gainR;
    float gainB;
    float wbRed;
    float wbBlue;
    double gammaG;
    double gammaR;
    double gammaB;
    double targetMean;
    float edgeThreshold;
    float edgeFactor;
    float edgeAddUp;
    float edgeTPara;
    int yLow1;
    int yHigh1;
    int yLow2;
    int yHigh2;
    int smooth;
    const double* hue;
    const double* saturation;
    float maxLimit;
    float minLimit;
    float tranLimit;
    int noProcess;
    double yBase;
    double yMaxGain;
    int yUp;
    double yPercent;
    int sharpenCount;
    float sharpenThreshold;
    float sharpenFactor;
    float sharpenAddUp;
};

// The settings ColorProcess takes from the colour parameter record, the white-balance pair and
// the brightness target being those of the photo's light mode. hue and saturation point into
// `params`, which must outlive the settings.
ColourSettings colourSettings(const ColorParameter& params, WhiteBalancePair balance,
                              double targetMean);

// One task of a sweep, task(k) for band k: a reference to a callable that outlives the sweep,
// made without allocating (so that the library's C entries can never fail for want of memory
// here, nor throw).
class SweepTask {
public:
    template <typename Callable>
    SweepTask(const Callable& callable) // NOLINT: converts like a function reference
        : object_(&callable),
          call_([](const void* object, int k) { (*static_cast<const Callable*>(object))(k); }) {}
    void operator()(int k) const { call_(object_, k); }

private:
    const void* object_;
    void (*call_)(const void*, int);
};

// Runs the tasks of one sweep: task(k) for k = 0 .. count - 1, in any order or side by side,
// returning when every one has finished. The library itself starts no threads; a caller that
// has some runs the tasks on them.
class SweepRunner {
public:
    virtual void run(int count, const SweepTask& task) = 0;

protected:
    ~SweepRunner() = default;
};

// The most bands ColorProcessInBands cuts a photo into.
inline constexpr int kMaxColourBands = 16;

// SharpenImage `times` times over, with one working area for every pass (the luminance plane
// and a row a band): the same pixels as that many calls. Each pass runs as two sweeps of up to
// kMaxColourBands bands of rows, handed to `sweeps` (in order on the calling thread when null);
// the bytes are the same for any order. Result as SharpenImage's (1 for times 0 or less, which
// changes nothing).
int sharpenImageTimes(unsigned char* pixels, int width, int height, float threshold, float factor,
                      float addUp, int times, SweepRunner* sweeps = nullptr);

/*
 * ColorProcess with the photo cut into `bands` bands of whole rows (at most one a row and
 * kMaxColourBands in all), each of
 * the pipeline's sweeps handed to `sweeps` as one task a band. Every plane holds the very bytes
 * ColorProcess gives, for any number of bands and whatever order the tasks run in. ColorProcess
 * itself is this with one band, run on the calling thread.
 */
void ColorProcessInBands(unsigned char* gin, unsigned char* rin, unsigned char* bin,
                         unsigned char* gout, unsigned char* rout, unsigned char* bout, int width,
                         int height, const ColourSettings& settings, int bands,
                         SweepRunner& sweeps);

} // namespace zelcolor

#endif
