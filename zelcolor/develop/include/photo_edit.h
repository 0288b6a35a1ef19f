// Photo edits: the user's turns, flips and tone changes of a developed picture, and the shrunk
// copy the Brightness & Gamma dialog previews them on. Plain C++ over the image library; the edit
// commands, the dialog's state (the model's dialogs), the tests and the benchmark all call these.
//
// Pictures here are interleaved buffers (zelcolor.h): width x height x 3 bytes, blue, green,
// red, rows back to back (a 24-bit bitmap whose width is a multiple of 4 has no row padding).
#ifndef ZELCOLOR_PHOTO_EDIT_H
#define ZELCOLOR_PHOTO_EDIT_H

#include "color_parameter.h"
#include "photo_shape.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace develop {

// ---- Turns and flips ------------------------------------------------------------------------

// The library's geometric operation a turn or flip runs on each plane.
enum class PlaneEdit { RotateRight90, RotateLeft90, Rotate180, FlipVertical, FlipHorizontal };

// The plane-wise worker: splits `src` (a x b pixels) into its three planes, runs `edit` on each
// with the sizes (a, b) (for the quarter turns the destination's width and height), and
// interleaves the three results into `dst` (a x b pixels, not overlapping src). Six work planes
// are allocated and freed. Result: false, with dst untouched, when they cannot be had.
bool editPlanes(const std::uint8_t* src, std::uint8_t* dst, int a, int b, PlaneEdit edit);

// The same edits straight on an interleaved picture of width x height pixels whose rows are
// rowBytes apart (padded rows are fine; the padding is left alone), giving the same pixels as
// editPlanes without any work plane. The flips and the half turn run in place; any other edit
// leaves the picture as it is.
void turnPixelsInPlace(std::uint8_t* pixels, std::size_t rowBytes, int width, int height,
                       PlaneEdit edit);
// A quarter turn (RotateRight90 or RotateLeft90) of the width x height picture `src` (rows
// srcRowBytes apart) into `dst`, height x width pixels in rows dstRowBytes apart, not
// overlapping src; dst's row padding is not written.
void turnPixelsQuarter(const std::uint8_t* src, std::size_t srcRowBytes, std::uint8_t* dst,
                       std::size_t dstRowBytes, int width, int height, PlaneEdit edit);

// ---- Brightness, gamma, white balance and sharpening -----------------------------------------

// What the Brightness & Gamma dialog hands back on OK: all zero when it opens.
struct BrightnessGammaSettings {
    int brightness = 0; // ZULLIGHT level, -100..100
    int gamma = 0;      // ZULGAMMA level, -100..100
    bool balanceChecked = false;
    int sharpenTimes = 0;
    bool operator==(const BrightnessGammaSettings&) const = default;
};

// The sharpening values of the colour parameter set.
struct SharpenValues {
    float threshold = 0;
    float factor = 0;
    float addUp = 0;
};
SharpenValues sharpenValues(const ColorParameter& params);

// Bright on a picture, in place: ZULLIGHT with the brightness, ZULGAMMA with the gamma,
// AutoWhiteBalance when balanceChecked, then SharpenImage sharpenTimes times.
void applyBrightnessGamma(std::uint8_t* pixels, int width, int height,
                          const BrightnessGammaSettings& settings, const SharpenValues& sharpen);

// The dialog's preview of a picture: each plane shrunk with Y_Stretch (any-width flag 0) to
// previewWidth x previewHeight and merged. Empty when a size is unusable or memory runs out.
std::vector<std::uint8_t> shrinkForPreview(const std::uint8_t* pixels, int width, int height,
                                           int previewWidth, int previewHeight);

} // namespace develop

#endif
