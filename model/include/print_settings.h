// The four print settings: which paper layout the photo page uses, where an A4 print sits, and
// the margins of the Other layout. They live inside the colour parameter record at 0x1D0, so
// they are saved in TARN.CFG: two single-precision margins, then two 32-bit integers.
#ifndef LUMETTA_PRINT_SETTINGS_H
#define LUMETTA_PRINT_SETTINGS_H

#include "color_parameter.h"

#include <cstdint>

// printPaperMode values.
enum PaperMode : std::int32_t { PaperA4 = 0, PaperA6 = 1, PaperOther = 2 };

// A4 positions 0..7: column = position mod 2 (0 left, 1 right), row = position div 2 (0 top).
inline constexpr std::int32_t kA4Positions = 8;
// The margins the PRINT PARAMETER dialog accepts, in inches.
inline constexpr float kMinPrintMargin = 0.0f;
inline constexpr float kMaxPrintMargin = 100.0f;

// The value record of the PRINT PARAMETER dialog and of the photo page.
struct PrintSettings {
    float printTopMargin = 0.0f;  // inches, Other paper mode
    float printLeftMargin = 0.0f; // inches, Other paper mode
    std::int32_t printPaperMode = PaperA4;
    std::int32_t printPosition = 0;

    friend bool operator==(const PrintSettings&, const PrintSettings&) = default;
};

// The settings as stored in the record (the margins are the float bit patterns of the first two
// slots), exactly as read: not range-checked.
PrintSettings printSettingsOf(const ColorParameter& params);
// Stores the four settings into the record; nothing else changes.
void storePrintSettings(ColorParameter& params, const PrintSettings& settings);

// Settings a damaged TARN.CFG may hold are replaced field by field with the defaults: a paper
// mode outside 0..2 prints in A4 paper mode, a position outside 0..7 is the top-left one, and a
// margin that is not a number or lies outside 0..100 inches is 0. Valid fields are kept.
PrintSettings sanitizedPrintSettings(const PrintSettings& settings);

#endif
