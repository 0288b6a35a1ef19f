// Reading the camera's three colour-correction gains (green, red, blue).
#ifndef LUMETTA_COLOR_GAINS_H
#define LUMETTA_COLOR_GAINS_H

#include "serial_link.h"

#include <cstddef>
#include <cstdint>
#include <optional>

// The gains used when the camera gives no plausible values; the parameter set's own defaults.
inline constexpr float kDefaultGainG = 0.86f;
inline constexpr float kDefaultGainR = 1.04f;
inline constexpr float kDefaultGainB = 1.15f;

// Every gain must lie between these, both included.
inline constexpr float kGainLow = 0.5f;
inline constexpr float kGainHigh = 1.5f;

struct ColorGains {
    float green;
    float red;
    float blue;
};

// The gains of one reply of count bytes: the record starts at the first 0xFF, and each gain
// is units + tenths * 0.1 + hundredths * 0.01 of three plain digits. Empty when the reply has
// no 0xFF or fewer than nine bytes after it.
std::optional<ColorGains> parseColorGains(const std::uint8_t* reply, std::size_t count);

// Whether all three gains lie in [kGainLow, kGainHigh].
bool plausibleGains(const ColorGains& gains);

// Asks the camera for its gains, up to five times until all three are plausible, and falls
// back to the defaults when they never are. False only when the link is not open; the
// out-values are then left untouched.
bool GetColorGains(SerialLink& link, float& green, float& red, float& blue);

#endif
