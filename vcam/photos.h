// The virtual camera's sensor and its photos: the built-in scenes, the colour-check chart, the
// photo folder, the colour gains it reports and the exposure that inverts the program's
// development.
#ifndef LUMETTA_VCAM_PHOTOS_H
#define LUMETTA_VCAM_PHOTOS_H

#include "bytes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vcam {

inline constexpr int kSensorWidth = 640;
inline constexpr int kSensorHeight = 480;
inline constexpr int kHalfWidth = kSensorWidth / 2; // samples per row of every sample set
inline constexpr int kMaxPhotos = 32;
inline constexpr int kDefaultPhotoCount = 6;

// A picture as the camera sees it before its sensor samples it: width x height pixels, three
// bytes each in the order red, green, blue, top row first, no row padding.
struct RgbImage {
    int width = 0;
    int height = 0;
    Bytes rgb;
};

// One stored photo: its mode byte and its sensor data as the three sample sets of the mosaic,
// plus the 64 x 48 grey index picture. All planes are row 0 first.
struct Photo {
    std::uint8_t mode = 0;
    std::string label; // scene or file name, for the log
    Bytes green;       // half-plane, kHalfWidth x kSensorHeight
    Bytes red;         // quarter-plane, kHalfWidth x kSensorHeight / 2
    Bytes blue;        // quarter-plane, kHalfWidth x kSensorHeight / 2
    Bytes thumbnail;   // kIndexWidth x kIndexHeight grey samples
};

// Samples a 640 x 480 picture the way the sensor does. The lens turns the scene a half turn on
// the sensor (the program stores rows bottom row first and mirrors every photo and index picture
// back), so sensor row r, column c holds picture row 479 - r, column 639 - c. The mosaic, row 0
// first: even rows G B G B ..., odd rows R G R G ...
//   green [r][j] at row r, column 2j (r even) or 2j + 1 (r odd);
//   red   [k][j] at row 2k + 1, column 2j;   blue [k][j] at row 2k, column 2j + 1.
// The thumbnail is the picture's luminance (0.299 R + 0.587 G + 0.114 B), turned the same
// way and averaged over 10 x 10 blocks. picture must be 640 x 480.
Photo photoFromPicture(const RgbImage& picture, std::uint8_t mode, std::string label);

// The mode byte of the built-in scenes and of pictures without a mode in their name: photo i
// (0-based) gets modes[i % modes.size()] when modes is not empty, else the default mix
// 0, 20, 4, 7, 16, 1, 17, 2, 18, 3, 19, 21 (repeating).
std::uint8_t modeForPhoto(const std::vector<int>& modes, int index);

// The built-in scene number n (0-based), 640 x 480, the same on every run: colour charts,
// gradients and shapes, varied by n. sceneName gives its name for the log.
RgbImage generateScene(int n);
std::string sceneName(int n);

// count built-in scenes (0..kMaxPhotos) laid out as photos, modes as in modeForPhoto; with
// `chart`, every one is the colour-check chart.
std::vector<Photo> builtinPhotos(int count, const std::vector<int>& modes, bool chart = false);

// The colour-check chart, 640 x 480: six grey steps side by side across the upper half and six
// saturated patches (red, yellow, green, cyan, blue, magenta) across the lower half, each patch
// a 106 x 240 rectangle (the last column 110 wide), no borders. The colour check measures the
// developed photo against it.
struct ChartPatch {
    const char* name;
    int x0, y0, x1, y1; // the patch's pixels, x0 <= x < x1, y0 <= y < y1, top row 0
    std::uint8_t red, green, blue;
    bool neutral;
};
inline constexpr int kChartPatchCount = 12;
extern const std::array<ChartPatch, kChartPatchCount> kChartPatches;
RgbImage colourCheckChart();

// The mode a picture's file name asks for: a last name part "m<decimal 0..255>" before the
// extension, as in "harbour.m20.jpg". Nothing when the name carries none.
std::optional<int> modeFromFileName(const std::string& fileName);

// Loads the BMP and JPEG pictures of a folder (extensions .bmp, .jpg, .jpeg in any case),
// sorted by file name, at most maxCount (at most kMaxPhotos); each is scaled to cover 640 x 480
// keeping its shape, the middle cut out. Modes: the explicit list when given, else the file
// name's mode, else 0. Fails with a reason when the folder cannot be read or a picture in it
// cannot be decoded; notes carries what the user should know (pictures left out).
struct FolderLoad {
    bool ok = false;
    std::vector<Photo> photos;
    std::string error;
    std::vector<std::string> notes;
};
FolderLoad loadPhotoFolder(const std::string& folder, const std::vector<int>& modes, int maxCount);

// The gains, in hundredths (0.95 is 95), each 0..999.
struct Gains {
    int green = 95;
    int red = 102;
    int blue = 110;
};
inline constexpr Gains kDefaultGains{};
inline constexpr Gains kBadGains{95, 151, 110}; // red 1.51, just past the plausible range

// Takes the photo's green, red and blue sample sets through the inverse of what the program's
// development multiplies them by: the reported gains, and for red and blue the white-balance
// pair of the photo's mode in the default settings, truncations included; all three aimed at
// the scene's level times the smallest product, so a grey of the scene develops to a grey and
// no sample is raised. Red and blue are aimed 2 levels higher against the colour pipeline's
// chroma truncation. Packed photos get samples their 6-bit coding carries whole. Gains of 0
// change nothing. The index picture is the scene's own luminance and is left as it is.
void exposeForDevelopment(Photo& photo, const Gains& gains);

} // namespace vcam

#endif
