// Which values of the colour parameter record the program can use. A damaged TARN.CFG can hold
// anything; the fields it holds outside these limits are replaced by their defaults when it is
// loaded, so a photo is always developed, printed and shown with values that make sense and
// the development always ends.
#ifndef LUMETTA_COLOR_PARAMETER_CHECK_H
#define LUMETTA_COLOR_PARAMETER_CHECK_H

#include "color_parameter.h"

#include <QStringList>

#include <cstdint>

// The backgrounds a parameter set chooses by number: BK00 to BK24.
inline constexpr int kBackgroundCount = 25;

// Keeps a stored background number inside the table: 0 to 24 stay as they are; anything else
// (a damaged TARN.CFG) becomes fallback, the field's default, rather than the nearest end of
// the table, because a wild number says nothing about which picture was meant.
std::int32_t backgroundNumber(std::int32_t stored, std::int32_t fallback);

// The limits:
// - every single and double precision field (gains, limits, gammas, targets, edge, hue,
//   saturation, lift and sharpening values, the two print margins) is a finite number;
// - gammaG, gammaR and gammaB are above 0 (a gamma of 0 or below has no curve);
// - indexGamma, aveBright, bulbAveBright and bulbIdxGamma are target means from 0 to 255;
// - sharpenCount is at most 30, the most the Brightness & Gamma dialog accepts, so the
//   sharpening passes always end, however the threshold and factor make each pass change the
//   picture; a larger count is lowered to 30 (not reset), and a count of 0 or less, which runs
//   no pass, is kept as it is;
// - photoBackground and indexBackground are 0 to 24 (BK00 to BK24);
// - the print settings are those the PRINT PARAMETER dialog can store: margins 0 to 100
//   inches, paper mode 0 to 2, position 0 to 7 (sanitizedPrintSettings of print_settings.h).
// Every other field may hold any value (the operations take any integer there); the unused
// gaps are never looked at.
//
// Replaces each field outside its limits (each element, for the arrays) by its default, lowers
// sharpenCount to its cap, and returns the names of the fields changed, in record order, each
// once; empty when the record was usable as it was, which leaves it untouched byte for byte.
// *changes, when given, gets one line per field changed saying what was done
// ("gammaG reset to its default", "sharpenCount lowered from 45 to 30").
QStringList replaceUnusableColorParameters(ColorParameter& params, QStringList* changes = nullptr);

#endif
