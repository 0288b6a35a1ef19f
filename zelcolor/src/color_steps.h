// The building blocks of the colour pipeline, shared by ColorProcess, the tone operations and
// automatic white balance. None of them is exported: they work on planes of n samples (or
// width x height for the neighbourhood operations) that the caller owns.
//
// Every operation here reproduces its formula bit for bit. Where a sample's new value depends
// only on its own byte (a gamma, a lift, a gain, a levels stretch), the formula is evaluated
// once for each of the 256 byte values into a ByteCurve and the plane is mapped through it;
// that gives the very bytes the formula gives, since the formula is the same for every sample.
#ifndef ZELCOLOR_COLOR_STEPS_H
#define ZELCOLOR_COLOR_STEPS_H

#include "zelcolor_internal.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace zelcolor {

// The byte rule written so that the compiler can vectorise the loops that use it: clamp into
// 0..255 (a NaN giving 0), then truncate. It stores exactly the bytes storeByte stores.
inline unsigned char toByte(double v) {
    const double low = v > 0.0 ? v : 0.0;
    return static_cast<unsigned char>(static_cast<int>(low < 255.0 ? low : 255.0));
}

inline unsigned char toByte(float v) {
    const float low = v > 0.0f ? v : 0.0f;
    return static_cast<unsigned char>(static_cast<int>(low < 255.0f ? low : 255.0f));
}

// The byte rule for a value that is known to be finite and far inside the int range, as every
// formula with fixed coefficients over byte samples is: truncating first and clamping the
// integer then gives the same byte, and vectorises better still.
inline unsigned char toByteBounded(double v) {
    return storeByte(static_cast<int>(v));
}

// condition ? a : b, as a bitwise select. It is the same value in every case, NaNs and signed
// zeros included, but keeps both a and b computed unconditionally: the compiler would otherwise
// move a possibly trapping float operation into a branch and then refuse to vectorise it.
inline float pick(bool condition, float a, float b) {
    const std::uint32_t mask = 0u - static_cast<std::uint32_t>(condition);
    return std::bit_cast<float>((std::bit_cast<std::uint32_t>(a) & mask) |
                                (std::bit_cast<std::uint32_t>(b) & ~mask));
}

// A map from every byte value to its new value.
using ByteCurve = std::array<unsigned char, 256>;

// The curve that maps every byte to itself.
ByteCurve identityCurve();

// out[i] = curve[in[i]] for n samples; in and out may be the same plane.
void applyCurve(const unsigned char* in, unsigned char* out, std::size_t n, const ByteCurve& curve);

// The gamma curve: s becomes 255 x (s x 0.00392156862745098) raised to exponent, by the byte
// rule. 0.00392156862745098 is the double the pipeline has always used for 1 / 255.
ByteCurve GammaCurve(double exponent);

// GammaPlane: the gamma curve on every sample of the plane; nothing at all when the exponent is
// exactly 1.0.
void GammaPlane(unsigned char* plane, std::size_t n, double exponent);

// The exponent that takes a plane of mean `mean` to the mean `target`:
// ln(target / 255) / ln(mean / 255).
double brightnessExponent(double target, double mean);

// Y, Cr and Cb of one pixel, as RgbToYcc computes them.
struct YccPixel {
    unsigned char y;
    unsigned char cr;
    unsigned char cb;
};

inline YccPixel yccOf(double r, double g, double b) {
    return {toByteBounded(0.299 * r + 0.587 * g + 0.114 * b),
            toByteBounded(0.5 * r - 0.419 * g - 0.081 * b + 128.0),
            toByteBounded(0.5 * b - (0.331 * g + 0.168 * r) + 128.0)};
}

// RgbToYcc: per pixel, in double precision, each stored by the byte rule,
//   Y = 0.299 R + 0.587 G + 0.114 B, Cb = 0.5 B - (0.331 G + 0.168 R) + 128,
//   Cr = 0.5 R - 0.419 G - 0.081 B + 128.
// Returns the mean of the stored Y bytes (0 when n is 0). No two of the planes may overlap.
double RgbToYcc(const unsigned char* red, const unsigned char* green, const unsigned char* blue,
                unsigned char* y, unsigned char* cr, unsigned char* cb, std::size_t n);

// RgbToYcc returning the sum of the stored Y bytes instead of their mean: sums of parts of a
// plane add up to the sum of the whole in any order.
std::uint64_t RgbToYccSum(const unsigned char* red, const unsigned char* green,
                          const unsigned char* blue, unsigned char* y, unsigned char* cr,
                          unsigned char* cb, std::size_t n);

// R, G and B of one pixel, as YccToRgb computes them.
struct RgbPixel {
    unsigned char r;
    unsigned char g;
    unsigned char b;
};

inline RgbPixel rgbOf(int cr, int y, int cb) {
    const double luma = y;
    const double dr = cr - 128;
    const double db = cb - 128;
    return {toByteBounded(luma + 1.402 * dr), toByteBounded(luma - 0.344 * db - 0.714 * dr),
            toByteBounded(luma + 1.772 * db)};
}

// YccToRgb: per pixel, each stored by the byte rule,
//   R = Y + 1.402 (Cr - 128), G = Y - 0.344 (Cb - 128) - 0.714 (Cr - 128),
//   B = Y + 1.772 (Cb - 128). No two of the planes may overlap.
void YccToRgb(const unsigned char* cr, const unsigned char* y, const unsigned char* cb,
              unsigned char* red, unsigned char* green, unsigned char* blue, std::size_t n);

// The settings of EdgeEnhance: threshold a, factor b, add-up c, direction threshold T.
struct EdgeSettings {
    float threshold;
    float factor;
    float addUp;
    float direction;
};

// EdgeEnhance, in single precision: lap = 4b v - b (up + left + right + down), a neighbour
// outside the plane being v itself; where the picture has an edge in one direction only and
// |lap| >= |a|, v gains a clipped part of lap (see color_edge.cpp). in and out must differ.
void EdgeEnhance(const unsigned char* in, unsigned char* out, int width, int height,
                 const EdgeSettings& settings);

// EdgeEnhance of the rows rowBegin .. rowEnd - 1 of out only, reading the rows next to them from
// in: the rows of a plane done in any number of such parts are the rows of EdgeEnhance.
void EdgeEnhanceRows(const unsigned char* in, unsigned char* out, int width, int height,
                     int rowBegin, int rowEnd, const EdgeSettings& settings);

// The luminance bands in which SuppressChroma fades colour out.
struct ChromaBands {
    int yLow1;
    int yHigh1;
    int yLow2;
    int yHigh2;
};

// SuppressChroma: fades Cr and Cb toward 128 where the luminance y (from `luma`) lies below
// yHigh1 or above yLow2, and sets them to 128 below yLow1 and above yHigh2.
void SuppressChroma(const unsigned char* luma, unsigned char* cr, unsigned char* cb, std::size_t n,
                    const ChromaBands& bands);

// SmoothChroma: out = 0.112 (v - 128) + 0.111 (sum of the eight neighbours' n - 128) + 128,
// a neighbour outside the plane being v itself. in and out must differ.
void SmoothChroma(const unsigned char* in, unsigned char* out, int width, int height);

// SmoothChroma of the rows rowBegin .. rowEnd - 1 of out only.
void SmoothChromaRows(const unsigned char* in, unsigned char* out, int width, int height,
                      int rowBegin, int rowEnd);

// HueSaturation: turns each (Cr, Cb) point by hue[k] degrees and scales its radius by
// saturation[k], k being the 20-degree hue sector it lies in. Tables of 18 entries.
void HueSaturation(unsigned char* cr, unsigned char* cb, std::size_t n, const double* hue,
                   const double* saturation);

// The new (Cr, Cb) of one chroma point under HueSaturation, packed as Cr << 8 | Cb.
unsigned hueSaturationOf(int cr, int cb, const double* hue, const double* saturation);

// The settings of StretchLevels.
struct LevelSettings {
    float maxLimit;
    float minLimit;
    float tranLimit;
    int noProcess;
};

// The outcome of the levels analysis: whether to stretch, and the two curves.
struct LevelCurves {
    bool stretch;
    ByteCurve green;      // (g - low) x scale
    ByteCurve redAndBlue; // 0 below low, else (s - low) x scale
};

// Finds the levels of a green histogram (256 bins, n samples) and builds the curves.
LevelCurves levelCurves(const std::size_t* greenHistogram, std::size_t n,
                        const LevelSettings& settings);

// The 256-bin histogram of a plane.
void histogram(const unsigned char* plane, std::size_t n, std::size_t* bins);

// StretchLevels: takes the levels low and high from the green histogram and stretches all
// three planes from low..high to 0..255 (details in color_levels.cpp).
void StretchLevels(unsigned char* green, unsigned char* red, unsigned char* blue, std::size_t n,
                   const LevelSettings& settings);

// The lift curve: s (1 + u) + 255 u when u > 0, s (1 + u) when u < 0, s when u is 0.
ByteCurve LiftCurve(double u);

// LiftPlane: the lift curve from in into out (which may be the same plane).
void LiftPlane(const unsigned char* in, unsigned char* out, std::size_t n, double u);

// The settings of the brightness lift of the pipeline's step 12.
struct LiftSettings {
    double yBase;
    double yMaxGain;
    int yUp;
    double yPercent;
};

// LiftTowardBase: when the plane's mean lies below yBase, lifts it by
// u = min(yBase / mean, yMaxGain + 1) - 1, lowered by 0.02 at a time until at most the share
// yPercent of the lifted samples lies above yUp. A negative yPercent counts as 0, and the
// search ends at a lift of -1 (every sample 0) at the latest.
void LiftTowardBase(unsigned char* luma, std::size_t n, double mean, const LiftSettings& settings);

// The curve LiftTowardBase maps a plane through, found from the plane's histogram (256 bins, n
// samples) and mean; false when the plane is left as it is (n is 0, or the mean is not below
// yBase).
bool liftTowardBaseCurve(const std::size_t* bins, std::size_t n, double mean,
                         const LiftSettings& settings, ByteCurve& curve);

// The settings of SharpenPass: threshold t, factor f, add-up m.
struct SharpenSettings {
    float threshold;
    float factor;
    float addUp;
};

// SharpenPass, in single precision: r = 4f v - f (up + left + right + down), a neighbour
// outside the plane counting as 0; v stays below |t|, gains r below |m|, else gains m with the
// sign of r. in and out must differ.
void SharpenPass(const unsigned char* in, unsigned char* out, int width, int height,
                 const SharpenSettings& settings);

// SharpenPass of the rows rowBegin .. rowEnd - 1 of out only.
void SharpenPassRows(const unsigned char* in, unsigned char* out, int width, int height,
                     int rowBegin, int rowEnd, const SharpenSettings& settings);
// The same rows written into `band`, whose row 0 is row rowBegin (rowEnd - rowBegin rows).
void SharpenPassBand(const unsigned char* in, unsigned char* band, int width, int height,
                     int rowBegin, int rowEnd, const SharpenSettings& settings);

} // namespace zelcolor

#endif
