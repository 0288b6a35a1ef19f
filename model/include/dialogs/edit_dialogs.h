// The records of the photo edit commands' dialogs, and their rules as plain functions: Resize
// (" Resize Image") chooses one of four sizes; Brightness & Gamma opens on the request below and
// returns the levels, the white balance and the sharpening passes the user confirmed
// (photo_edit.h), its controls' rules being brightness_gamma_dialog.h.
#ifndef LUMETTA_EDIT_DIALOGS_H
#define LUMETTA_EDIT_DIALOGS_H

#include "photo_edit.h"

#include <QSize>
#include <array>
#include <cstdint>

// ---- Resize

// The four sizes of the dialog, in the order of its radio buttons.
inline constexpr std::array<QSize, 4> kResizeSizes = {QSize(1024, 768), QSize(800, 600),
                                                      QSize(640, 480), QSize(320, 240)};

struct ResizeRecord {
    // The chosen radio button, an index into kResizeSizes: " 640 x 480" when it opens.
    int choice = 2;
    bool operator==(const ResizeRecord&) const = default;
};

// The target (TW, TH) of a choice; the first size for a choice out of range.
QSize resizeTarget(const ResizeRecord& record);
// The size a photo is resampled to: the target as it is for an upright photo (quarterTurns 0 or
// 2), its width and height swapped for one turned on its side, so that it stays upright.
QSize resizedSize(QSize target, std::int32_t quarterTurns);
// True when the photo is left as it is: its width equals the target's width or its height the
// target's height.
bool resizeLeavesAsIs(QSize photo, QSize target);

// ---- Brightness & Gamma

// What the dialog opens on: the current photo's pixels (width x height x 3 bytes, owned by the
// caller, null when the photo is not in memory), its quarter turns for the preview's shape and
// the parameter set's sharpening values.
struct BrightnessGammaRequest {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::int32_t quarterTurns = 0;
    develop::SharpenValues sharpen;
};

#endif
