/*
 * zelcolor: the camera image library.
 *
 * Decodes the camera's compressed raw blocks, rebuilds full colour planes from the sensor
 * mosaic, corrects them with a colour parameter set, adjusts tone, and flips, turns and
 * resizes pixel buffers.
 *
 * Conventions shared by every function:
 * - A plane is width x height bytes, one unsigned 8-bit sample per pixel, rows back to back
 *   without padding, row 0 first in memory.
 * - An interleaved buffer is width x height x 3 bytes, three samples per pixel, pixels back to
 *   back without row padding.
 * - All sizes are 32-bit signed integers; a width or height of 0 or less means there is
 *   nothing to do and leaves every output untouched.
 * - Computed samples are stored by the byte rule: above 255 gives 255, below 0 gives 0, any
 *   other value is truncated toward zero (254.9 gives 254).
 * - Buffer sizes are trusted, not checked: callers pass buffers of at least the sizes given.
 * - Ownership: buffers passed in stay the caller's, except where a function says it releases
 *   its source. Every buffer that crosses this interface in either direction (the sources that
 *   Y_Stretch and Y_StretchRGB release, and the buffers that Y_Stretch, Y_StretchRGB and
 *   Y_LoadFile return) is allocated with malloc and released with free.
 * - No function throws. Failure is reported by a 0 or null result; DpcmDeCompress, Y_LoadFile
 *   and Y_SaveFile also report through the library's message hook (standard error by default).
 * - The library is used from one thread at a time; DpcmDeCompress is not re-entrant.
 * - ColorProcess and ColorProcessA keep, for each calling thread, the hue and saturation
 *   results of the (Cr, Cb) pairs they have met, for as long as the hue and saturation tables
 *   stay the same (about 256 KiB, released when the thread ends). It saves work on the next
 *   photo and never changes a result.
 */
#ifndef ZELCOLOR_H
#define ZELCOLOR_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(ZELCOLOR_BUILD)
#define ZELCOLOR_API __attribute__((visibility("default")))
#else
#define ZELCOLOR_API
#endif

/* ---- Raw decoding ------------------------------------------------------------------------ */

/*
 * Decodes one DPCM-compressed block into a plane of width x height samples.
 * block:  the compressed codes, read most significant bit first; it must hold all
 *         width x height codes (its length is not passed).
 * plane:  output, width x height bytes, written row after row.
 * width:  samples per row; height: rows.
 * Result: always 1. If the very first code cannot be decoded, or the decoder's two row buffers
 *         cannot be allocated, the message "Error DeCompress" goes to the message hook and
 *         nothing is written.
 * The decoder reads only the bytes that hold the width x height codes, never one beyond.
 * The block's size is trusted: a block that ends before its last code is read past its end.
 * A caller that cannot vouch for the codes (bytes from a line or a file) passes a buffer of at
 * least ZELCOLOR_DPCM_MAX_BLOCK_BYTES(width, height) bytes, the received bytes followed by
 * zeros, and the decoder then stays inside it whatever the bytes are.
 */
ZELCOLOR_API int DpcmDeCompress(const unsigned char* block, unsigned char* plane, int width,
                                int height);

/*
 * The sizes of a DPCM block for a plane of width x height samples (both at least 1), in bytes.
 * Every code is 2 to 12 bits long, so the codes of the whole plane take at least
 * ZELCOLOR_DPCM_MIN_BLOCK_BYTES and at most ZELCOLOR_DPCM_MAX_BLOCK_BYTES bytes: a buffer of
 * the largest size holds any block for that plane, and DpcmDeCompress never reads beyond it.
 * Both are evaluated in size_t (exact for any plane of up to 2^60 samples).
 */
#define ZELCOLOR_DPCM_MIN_CODE_BITS 2
#define ZELCOLOR_DPCM_MAX_CODE_BITS 12
#define ZELCOLOR_DPCM_MIN_BLOCK_BYTES(width, height)                                               \
    (((size_t)(width) * (size_t)(height)*ZELCOLOR_DPCM_MIN_CODE_BITS + 7) / 8)
#define ZELCOLOR_DPCM_MAX_BLOCK_BYTES(width, height)                                               \
    (((size_t)(width) * (size_t)(height)*ZELCOLOR_DPCM_MAX_CODE_BITS + 7) / 8)

/*
 * Unpacks a block of 6-bit samples (most significant bit first, no padding, four samples in
 * three bytes) into width x height bytes, each the 6-bit value times 4 (0..252).
 * block: at least (width x height x 6 + 7) / 8 bytes; plane: width x height bytes.
 */
ZELCOLOR_API void Y_InsertGap(const unsigned char* block, unsigned char* plane, int width,
                              int height);

/* ---- Colour interpolation ---------------------------------------------------------------- */

/*
 * Rebuilds the full green plane from the green half-plane of the sensor mosaic with an
 * edge-directed rule.
 * half:  green half-plane, (width / 2) x height bytes.
 * plane: output, width x height bytes.
 * width, height: the photo's size, both even and at least 2.
 * threshold: the direction threshold (the parameter set's tranGTFactor).
 */
ZELCOLOR_API void TranGG(const unsigned char* half, unsigned char* plane, int width, int height,
                         float threshold);

/*
 * Rebuild the full red (TranRR) or blue (TranBB) plane from its quarter-plane and the full
 * green plane, by colour ratios.
 * quarter: (width / 2) x (height / 2) bytes; plane: output, width x height bytes;
 * green: the full green plane made by TranGG, width x height bytes.
 */
ZELCOLOR_API void TranRR(const unsigned char* quarter, unsigned char* plane, int width, int height,
                         const unsigned char* green);
ZELCOLOR_API void TranBB(const unsigned char* quarter, unsigned char* plane, int width, int height,
                         const unsigned char* green);

/* ---- Colour processing ------------------------------------------------------------------- */

/*
 * The colour correction pipeline: gains and white balance, per-channel gamma, brightness
 * gamma toward a target mean, edge enhancement, chroma suppression, optional chroma
 * smoothing, hue and saturation correction, levels stretch, brightness lift and sharpening.
 * gin, rin, bin:    interpolated green, red and blue planes, width x height bytes each; used as
 *                   working space and left holding intermediate data.
 * gout, rout, bout: output planes, width x height bytes each, holding the result on return.
 * The 32 parameters follow in the order of the colour parameter set's use (floats unless
 * marked): channel gains G, R, B; white-balance red gain, blue gain; gammas G, R, B (double);
 * target mean (double); edge threshold, factor, add-up, direction threshold; yLow1, yHigh1,
 * yLow2, yHigh2 (int); smooth (int, 1 = on); hue and saturation tables (18 doubles each, read
 * only); maxLimit, minLimit, tranLimit, noProcess (int); yBase, yMaxGain (double), yUp (int),
 * yPercent (double); sharpenCount (int), sharpen threshold, factor, add-up.
 * No temporary plane is needed (the brightness lift is searched on the luminance histogram).
 * The hue and saturation step keeps a lookup table of 65536 entries for each calling thread,
 * reused while the hue and saturation tables stay the same and freed when the thread ends;
 * without it the same bytes are computed pixel by pixel, so the call cannot fail. A few small
 * working arrays (sums and histograms) live on the stack.
 */
ZELCOLOR_API void ColorProcess(unsigned char* gin, unsigned char* rin, unsigned char* bin,
                               unsigned char* gout, unsigned char* rout, unsigned char* bout,
                               int width, int height, float gainG, float gainR, float gainB,
                               float wbRed, float wbBlue, double gammaG, double gammaR,
                               double gammaB, double targetMean, float edgeThreshold,
                               float edgeFactor, float edgeAddUp, float edgeTPara, int yLow1,
                               int yHigh1, int yLow2, int yHigh2, int smooth, const double* hue,
                               const double* saturation, float maxLimit, float minLimit,
                               float tranLimit, int noProcess, double yBase, double yMaxGain,
                               int yUp, double yPercent, int sharpenCount, float sharpenThreshold,
                               float sharpenFactor, float sharpenAddUp);

/*
 * ColorProcess in place: g, r, b (width x height bytes each) are processed and hold the
 * result on return. Three temporary planes are allocated and freed.
 * Result: 1, or 0 (nothing changed) when a plane pointer is null or a temporary cannot be had.
 */
ZELCOLOR_API int ColorProcessA(unsigned char* g, unsigned char* r, unsigned char* b, int width,
                               int height, float gainG, float gainR, float gainB, float wbRed,
                               float wbBlue, double gammaG, double gammaR, double gammaB,
                               double targetMean, float edgeThreshold, float edgeFactor,
                               float edgeAddUp, float edgeTPara, int yLow1, int yHigh1, int yLow2,
                               int yHigh2, int smooth, const double* hue, const double* saturation,
                               float maxLimit, float minLimit, float tranLimit, int noProcess,
                               double yBase, double yMaxGain, int yUp, double yPercent,
                               int sharpenCount, float sharpenThreshold, float sharpenFactor,
                               float sharpenAddUp);

/* Multiplies every sample of the plane (width x height bytes) by gain, in single precision. */
ZELCOLOR_API void ProcessWhiteBalance(unsigned char* plane, int width, int height, float gain);

/*
 * Evens out the two kinds of green site: adds the rounded mean difference between the even
 * and the odd rows of the green half-plane (width x height bytes, height even) to the rows
 * with the smaller sum (the even rows when the sums are equal), saturating at 255.
 * Result: the correction that was added; 0, with nothing changed, when width is 0 or less or
 * height is less than 2.
 */
ZELCOLOR_API int FixG(unsigned char* half, int width, int height);

/* ---- Tone -------------------------------------------------------------------------------- */

/*
 * Brightens a plane (width x height bytes) toward a target mean with a gamma curve when its
 * integer mean (sum / (width x height), truncated) is below the target: every sample s becomes
 * 255 x (s x 0.00392156862745098) raised to ln(target / 255) / ln(mean / 255). Otherwise, and
 * when the integer mean is 0, the plane is left alone.
 */
ZELCOLOR_API void IndexGamma(unsigned char* plane, int width, int height, double target);

/*
 * Gamma by level (-100..100) on an interleaved buffer (width x height x 3 bytes); positive
 * levels brighten. Every sample s becomes 255 x (s / 255) raised to 1 / c, with
 * c = (7 L + 100) x 0.01 for L > 0 and (-0.99 L - 100) x (-0.01) for L < 0. The buffer is
 * changed in place; no temporary is allocated.
 * Result: 1 (also for level 0 or a size of 0 or less, which change nothing), or 0 (nothing
 *         changed) when pixels is null.
 */
ZELCOLOR_API int ZULGAMMA(unsigned char* pixels, int width, int height, int level);

/*
 * Lift by level (-100..100) on an interleaved buffer: with u = L x 0.01, every sample s becomes
 * s (1 + u) + 255 u when u > 0 and s (1 + u) when u < 0. In place, no temporary; results as
 * ZULGAMMA.
 */
ZELCOLOR_API int ZULLIGHT(unsigned char* pixels, int width, int height, int level);

/* ---- Geometry ---------------------------------------------------------------------------- */

/*
 * Mirror or half-turn a plane of width x height bytes from src into dst (no overlap).
 * Horizontal: (r, c) -> (r, W-1-c); vertical: (r, c) -> (H-1-r, c); half turn: both.
 */
ZELCOLOR_API void ImageFlipHorizontal(const unsigned char* src, unsigned char* dst, int width,
                                      int height);
ZELCOLOR_API void ImageFlipVertical(const unsigned char* src, unsigned char* dst, int width,
                                    int height);
ZELCOLOR_API void ImageRotateRight180(const unsigned char* src, unsigned char* dst, int width,
                                      int height);

/*
 * Quarter turns from src into dst (no overlap). The sizes are the destination's: dstWidth is
 * the source height and dstHeight the source width. With bottom-up rows, Right90 turns the
 * picture clockwise as seen and Left90 counter-clockwise.
 */
ZELCOLOR_API void ImageRotateLeft90(const unsigned char* src, unsigned char* dst, int dstWidth,
                                    int dstHeight);
ZELCOLOR_API void ImageRotateRight90(const unsigned char* src, unsigned char* dst, int dstWidth,
                                     int dstHeight);

/*
 * In-place forms of the five operations above, with the same sizes. A temporary plane is
 * allocated and freed. After a quarter turn the plane has the new width.
 * Result: 1 (also when a size is 0 or less, which changes nothing), or 0 (plane untouched)
 *         when the plane is null or the temporary cannot be had.
 */
ZELCOLOR_API int ImageFlipHorizontalA(unsigned char* plane, int width, int height);
ZELCOLOR_API int ImageFlipVerticalA(unsigned char* plane, int width, int height);
ZELCOLOR_API int ImageRotateRight180A(unsigned char* plane, int width, int height);
ZELCOLOR_API int ImageRotateLeft90A(unsigned char* plane, int dstWidth, int dstHeight);
ZELCOLOR_API int ImageRotateRight90A(unsigned char* plane, int dstWidth, int dstHeight);

/*
 * Bilinear resize of a plane from sw x sh to dw x dh, without a half-pixel offset.
 * src: malloc'd plane of sw x sh bytes.
 * Result: a new malloc'd plane of dw x dh bytes that the caller frees; src has then been freed.
 *         Or null, and then src is untouched and still the caller's: when anyWidth is 0 and dw
 *         is not a multiple of 4, when src is null or a size is 0 or less, or when memory runs
 *         out.
 */
ZELCOLOR_API unsigned char* Y_Stretch(unsigned char* src, int sw, int sh, int dw, int dh,
                                      int anyWidth);

/*
 * Bilinear resize of an interleaved buffer from sw x sh to dw x dh pixels, each of the three
 * samples of a pixel resized as Y_Stretch resizes a plane.
 * src: malloc'd buffer of sw x sh x 3 bytes.
 * Result: a new malloc'd buffer of dw x dh x 3 bytes that the caller frees; src has then been
 *         freed. Or null, and then src is untouched and still the caller's: when dw is not a
 *         multiple of 4, when src is null or a size is 0 or less, or when memory runs out.
 */
ZELCOLOR_API unsigned char* Y_StretchRGB(unsigned char* src, int sw, int sh, int dw, int dh);

/* ---- Files ------------------------------------------------------------------------------- */

/*
 * Reads a whole regular file into a new malloc'd buffer of the file's length (at least one
 * byte, so an empty file still gives a buffer), which the caller frees.
 * Result: the buffer, or null with "Y_LoadFile Open File Error!!" sent to the message hook when
 *         the file cannot be opened or read (also for a null path or a folder).
 */
ZELCOLOR_API unsigned char* Y_LoadFile(const char* path);

/*
 * Writes length bytes of data as the file at path, replacing any file there. The bytes go to a
 * new file in the same folder, which is then renamed over path, so a failure at any point
 * leaves an existing file whole and no partial file behind. The new file keeps the old one's
 * permission bits; a symbolic link at path is followed and the file it names is replaced in its
 * own folder, the link staying as it is.
 * When the file cannot be written (a dangling link or a name that is not a regular file at path,
 * an old file that may not be written, a full disk; or path is null, length is negative, or data
 * is null with a positive length), "Y_SaveFile Open File Error!!" goes to the message hook and
 * nothing changes.
 */
ZELCOLOR_API void Y_SaveFile(const char* path, const unsigned char* data, int length);

#ifdef __cplusplus
}
#endif

#endif /* ZELCOLOR_H */
