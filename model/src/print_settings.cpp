// The print settings inside the colour parameter record, and their repair.
#include "print_settings.h"

#include <cmath>
#include <cstring>

// Moves the print settings into and out of the colour parameter record and repairs values out of
// range. They take four slots there: top margin, left margin, paper mode and position. The margins
// are stored as the bits of a float, which needs the equal sizes asserted here. Reading repairs
// nothing; that is left to sanitizedPrintSettings.
static_assert(sizeof(float) == sizeof(std::int32_t));

PrintSettings printSettingsOf(const ColorParameter& params) {
    PrintSettings settings;
    // Copies the bits; a plain assignment would convert the slot's integer value to a float.
    std::memcpy(&settings.printTopMargin, &params.printSettings[0], sizeof(float));
    std::memcpy(&settings.printLeftMargin, &params.printSettings[1], sizeof(float));
    settings.printPaperMode = params.printSettings[2];
    settings.printPosition = params.printSettings[3];
    return settings;
}

void storePrintSettings(ColorParameter& params, const PrintSettings& settings) {
    std::memcpy(&params.printSettings[0], &settings.printTopMargin, sizeof(float));
    std::memcpy(&params.printSettings[1], &settings.printLeftMargin, sizeof(float));
    params.printSettings[2] = settings.printPaperMode;
    params.printSettings[3] = settings.printPosition;
}

namespace {

// NaN fails both comparisons, so it is replaced like a margin out of range.
float validMargin(float margin) {
    return margin >= kMinPrintMargin && margin <= kMaxPrintMargin ? margin : 0.0f;
}

} // namespace

PrintSettings sanitizedPrintSettings(const PrintSettings& settings) {
    PrintSettings valid = settings;
    valid.printTopMargin = validMargin(settings.printTopMargin);
    valid.printLeftMargin = validMargin(settings.printLeftMargin);
    // Each field is repaired by itself, so a bad paper mode does not cost the user good margins.
    if (settings.printPaperMode < PaperA4 || settings.printPaperMode > PaperOther) {
        valid.printPaperMode = PaperA4;
    }
    if (settings.printPosition < 0 || settings.printPosition >= kA4Positions) {
        valid.printPosition = 0;
    }
    return valid;
}
