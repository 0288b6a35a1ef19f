// The colour parameter record: every setting of the colour processing, the print settings and
// the two background choices. Its first 528 bytes are, byte for byte, the settings file.
#ifndef ZELCOLOR_COLOR_PARAMETER_H
#define ZELCOLOR_COLOR_PARAMETER_H

#include <cstddef>
#include <cstdint>

// One white-balance pair: the gains applied to blue and red for one light mode.
struct WhiteBalancePair {
    // Blue comes first, so the default pair {0.91f, 1.03f} of entry F lowers blue and raises red.
    float blue;
    float red;
};

// The order, width and gaps of the fields are the file format, so a field moved, widened or
// inserted before yPercent would shift the bytes of those after it. The defaults below are listed
// by position and must follow the same order.
struct ColorParameter {
    // Indexed by WhiteBalanceEntry: F, N, L, H, B.
    WhiteBalancePair whiteBalance[5];
    // Five pairs of two 4-byte floats come before this, 5 * 8 = 40 bytes, hence offset 0x028.
    float maxLimit;
    float minLimit;
    float tranLimit;
    std::int32_t noProcess;
    float gainG;
    float gainR;
    float gainB;
    std::int32_t smooth;
    // interpolateMosaic evens out the green samples only when this is exactly 1; with another
    // value it goes straight to interpolating green.
    std::int32_t fixG;
    std::int32_t yLow1;
    std::int32_t yHigh1;
    std::int32_t yLow2;
    std::int32_t yHigh2;
    float edgeFactor;
    float edgeThreshold;
    float edgeAddUp;
    // Handed to the green interpolation alone; the red and blue steps work from their samples and
    // the full green plane.
    float tranGTFactor;
    // Fills 0x06C to 0x06F so that the doubles start at 0x070, a multiple of 8. As a named member
    // it holds that offset even where the platform aligns doubles to 4, and the defaults can set
    // its bytes to 0.
    std::uint8_t unused1[4];
    double gammaG;
    double gammaR;
    double gammaB;
    double indexGamma;
    // The brightness target brightnessTargetForMode returns for light modes other than 4.
    double aveBright;
    // Replaces aveBright as the target when the light mode is 4.
    double bulbAveBright;
    double bulbIdxGamma;
    float edgeTPara;
    // Same purpose as unused1: the float before it ends at 0x0AC, and the hue table starts at
    // 0x0B0.
    std::uint8_t unused2[4];
    // Eighteen doubles take 144 bytes (0x90), so this table runs from 0x0B0 to 0x140 and the
    // saturation table from there to 0x1D0. Another entry count would move everything behind them.
    double hue[18];
    double saturation[18];
    std::int32_t printSettings[4];
    std::int32_t photoBackground;
    std::int32_t indexBackground;
    double yBase;
    double yMaxGain;
    float sharpenFactor;
    float sharpenThreshold;
    float sharpenAddUp;
    std::int32_t sharpenCount;
    std::int32_t yUp;
    // Brings the file part to its full 528 bytes: yUp ends at 0x20C, and four more bytes reach
    // 0x210.
    std::uint8_t unused3[4];
    // Not part of the file: always the default.
    double yPercent;
};

// The order of the white-balance pairs in the record.
enum WhiteBalanceEntry { WbF = 0, WbN = 1, WbL = 2, WbH = 3, WbB = 4 };

// Bytes of the record that make up the settings file.
inline constexpr std::size_t kColorParameterFileBytes = 528;

// The offsets below add up only with these sizes. A mismatch in this or a later check stops the
// build, before a settings file could be read into the wrong fields.
static_assert(sizeof(float) == 4 && sizeof(double) == 8);
static_assert(offsetof(ColorParameter, whiteBalance) == 0x000);
static_assert(offsetof(ColorParameter, maxLimit) == 0x028);
static_assert(offsetof(ColorParameter, minLimit) == 0x02C);
static_assert(offsetof(ColorParameter, tranLimit) == 0x030);
static_assert(offsetof(ColorParameter, noProcess) == 0x034);
static_assert(offsetof(ColorParameter, gainG) == 0x038);
static_assert(offsetof(ColorParameter, gainR) == 0x03C);
static_assert(offsetof(ColorParameter, gainB) == 0x040);
static_assert(offsetof(ColorParameter, smooth) == 0x044);
static_assert(offsetof(ColorParameter, fixG) == 0x048);
static_assert(offsetof(ColorParameter, yLow1) == 0x04C);
static_assert(offsetof(ColorParameter, yHigh1) == 0x050);
static_assert(offsetof(ColorParameter, yLow2) == 0x054);
static_assert(offsetof(ColorParameter, yHigh2) == 0x058);
static_assert(offsetof(ColorParameter, edgeFactor) == 0x05C);
static_assert(offsetof(ColorParameter, edgeThreshold) == 0x060);
static_assert(offsetof(ColorParameter, edgeAddUp) == 0x064);
static_assert(offsetof(ColorParameter, tranGTFactor) == 0x068);
static_assert(offsetof(ColorParameter, unused1) == 0x06C);
static_assert(offsetof(ColorParameter, gammaG) == 0x070);
static_assert(offsetof(ColorParameter, gammaR) == 0x078);
static_assert(offsetof(ColorParameter, gammaB) == 0x080);
static_assert(offsetof(ColorParameter, indexGamma) == 0x088);
static_assert(offsetof(ColorParameter, aveBright) == 0x090);
static_assert(offsetof(ColorParameter, bulbAveBright) == 0x098);
static_assert(offsetof(ColorParameter, bulbIdxGamma) == 0x0A0);
static_assert(offsetof(ColorParameter, edgeTPara) == 0x0A8);
static_assert(offsetof(ColorParameter, unused2) == 0x0AC);
static_assert(offsetof(ColorParameter, hue) == 0x0B0);
static_assert(offsetof(ColorParameter, saturation) == 0x140);
static_assert(offsetof(ColorParameter, printSettings) == 0x1D0);
static_assert(offsetof(ColorParameter, photoBackground) == 0x1E0);
static_assert(offsetof(ColorParameter, indexBackground) == 0x1E4);
static_assert(offsetof(ColorParameter, yBase) == 0x1E8);
static_assert(offsetof(ColorParameter, yMaxGain) == 0x1F0);
static_assert(offsetof(ColorParameter, sharpenFactor) == 0x1F8);
static_assert(offsetof(ColorParameter, sharpenThreshold) == 0x1FC);
static_assert(offsetof(ColorParameter, sharpenAddUp) == 0x200);
static_assert(offsetof(ColorParameter, sharpenCount) == 0x204);
static_assert(offsetof(ColorParameter, yUp) == 0x208);
static_assert(offsetof(ColorParameter, unused3) == 0x20C);
static_assert(offsetof(ColorParameter, yPercent) == 0x210);
// Ties the file length to the layout: the first field outside the file starts exactly where the
// file ends, so copying 528 bytes into a record leaves yPercent as it was.
static_assert(offsetof(ColorParameter, yPercent) == kColorParameterFileBytes);
// 528 bytes of file and one 8-byte double make 536, which leaves no room for padding at the end.
static_assert(sizeof(ColorParameter) == 536);

// The defaults of every field; the unused gaps are 0.
inline constexpr ColorParameter kDefaultColorParameter = {
    {{0.91f, 1.03f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}},
    0.997f,
    0.003f,
    50.0f,
    50,
    0.86f,
    1.04f,
    1.15f,
    1,
    1,
    15,
    30,
    225,
    240,
    1.0f,
    15.0f,
    20.0f,
    20.0f,
    {0, 0, 0, 0},
    1.0,
    1.0,
    1.0,
    130.0,
    130.0,
    0.0,
    0.0,
    20.0f,
    {0, 0, 0, 0},
    {5, 8, 10, 10, 8, 5, 3, 0, -3, -5, -8, -10, -10, -8, -5, -3, 0, 3},
    {1.1, 1.0, 1.1, 1.2, 1.4, 1.5, 1.4, 1.3, 1.1, 1.0, 0.9, 0.8, 0.8, 0.9, 1.0, 1.1, 1.2, 1.2},
    {0, 0, 0, 0},
    5,
    8,
    130.0,
    0.2,
    0.5f,
    15.0f,
    10.0f,
    1,
    245,
    {0, 0, 0, 0},
    0.04,
};

#endif
