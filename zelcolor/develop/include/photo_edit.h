// Photo edits: the user's turns, flips and tone changes of a developed picture, and the
// Brightness & Gamma dialog's state. Plain C++ over the image library; the edit commands, the
// dialog's form, the tests and the benchmark all call these.
//
// Pictures here are interleaved buffers (zelcolor.h): width x height x 3 bytes, blue, green,
// red, rows back to back (a 24-bit bitmap whose width is a multiple of 4 has no row padding).
#ifndef ZELCOLOR_PHOTO_EDIT_H
#define ZELCOLOR_PHOTO_EDIT_H

#include "color_parameter.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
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

// ---- The Brightness & Gamma dialog ----------------------------------------------------------

// A field whose text the dialog's range check refused: the edit's id and its range.
struct RangeRefusal {
    int editId = 0;
    int minimum = 0;
    int maximum = 0;
    bool operator==(const RangeRefusal&) const = default;
};

// The dialog's controls and preview, without widgets: the form turns each user action into one
// call here and then shows the controls' values and the working preview. Every opening starts
// at 0, 0, unchecked, 0.
class BrightnessGammaDialog final {
public:
    static constexpr int kBrightnessTrack = 1180;
    static constexpr int kBrightnessEdit = 1185;
    static constexpr int kBrightnessUpDown = 1184;
    static constexpr int kGammaTrack = 1189;
    static constexpr int kGammaEdit = 1190;
    static constexpr int kGammaUpDown = 1191;
    static constexpr int kSharpenEdit = 1209;
    static constexpr int kLevelMin = -100;
    static constexpr int kLevelMax = 100;
    static constexpr int kSharpenAcceptedMax = 30; // the range check of edit 1209
    static constexpr int kSharpenPressMax = 50;    // the Sharpen button counts no higher

    enum class Level { Brightness, Gamma };

    // pixels: the photo (width x height x 3 bytes, caller's, read only here), or null when the
    // photo is not in memory: then there is no preview and the controls change nothing of it.
    // The preview is 128 x 96, or 96 x 128 when quarterTurns is 1 or 3.
    BrightnessGammaDialog(const std::uint8_t* pixels, int width, int height, int quarterTurns,
                          const SharpenValues& sharpen);

    // Releasing track bar 1180 or 1189 at `position` (clamped to the range): the level, the
    // up-down and the edit follow, and the edit's change rebuilds the preview.
    std::optional<RangeRefusal> releaseTrackBar(Level level, int position);
    // An up-down click by `steps` (+1 up, -1 down; stops at the range's ends): the edit shows the
    // new position (and its change rebuilds the preview), the level and the track bar follow.
    std::optional<RangeRefusal> clickUpDown(Level level, int steps);
    // The user typed `text` into edit 1185 or 1190: all fields are read with their range checks;
    // the first refused one is returned and nothing further happens; otherwise the edited level's
    // track bar and up-down move to its value and the preview is rebuilt.
    std::optional<RangeRefusal> editText(int editId, const std::string& text);
    // The White Balance box, now `checked`: fields read, then white balance on the working
    // preview, or the last result without it back.
    std::optional<RangeRefusal> setBalance(bool checked);
    // Sharpen: one more pass, never above 50; edit 1209 shows the count (whose change reads the
    // fields, refusing a count above 30) and the preview is rebuilt.
    std::optional<RangeRefusal> pressSharpen();
    // OK: the fields' range checks; nullopt when the dialog may close with settings().
    std::optional<RangeRefusal> pressOk();

    const BrightnessGammaSettings& settings() const { return settings_; }
    int trackBar(Level level) const { return level == Level::Brightness ? track_[0] : track_[1]; }
    int upDown(Level level) const { return level == Level::Brightness ? upDown_[0] : upDown_[1]; }
    const std::string& editTextOf(int editId) const;

    // The preview: previewWidth x previewHeight pixels, rows as in the photo. Empty without a
    // photo.
    bool hasPreview() const { return !source_.empty(); }
    int previewWidth() const { return previewWidth_; }
    int previewHeight() const { return previewHeight_; }
    const std::vector<std::uint8_t>& working() const { return working_; }
    const std::vector<std::uint8_t>& source() const { return source_; }
    // How often the preview was rebuilt (the form repaints after each).
    int rebuilds() const { return rebuilds_; }

    // Rebuilding the preview: the source copied into the working preview, ZULLIGHT, ZULGAMMA,
    // SharpenImage sharpenTimes times; the result kept as the applied preview.
    void rebuildPreview();

private:
    int index(Level level) const { return level == Level::Brightness ? 0 : 1; }
    // Reads edits 1185, 1190 and 1209 in that order into the settings; stops at the first one
    // out of range (or not a number), which is returned.
    std::optional<RangeRefusal> readFields();
    // Writes `text` into an edit, as the form's change notification would follow.
    std::optional<RangeRefusal> editChanged(int editId);

    SharpenValues sharpen_;
    BrightnessGammaSettings settings_;
    int track_[2] = {0, 0};
    int upDown_[2] = {0, 0};
    std::string edit_[3] = {"0", "0", "0"};
    int previewWidth_ = 0;
    int previewHeight_ = 0;
    std::vector<std::uint8_t> source_;
    std::vector<std::uint8_t> working_;
    std::vector<std::uint8_t> applied_;
    int rebuilds_ = 0;
};

// The dialog's preview of a picture: each plane shrunk with Y_Stretch (any-width flag 0) to
// previewWidth x previewHeight and merged. Empty when a size is unusable or memory runs out.
std::vector<std::uint8_t> shrinkForPreview(const std::uint8_t* pixels, int width, int height,
                                           int previewWidth, int previewHeight);

} // namespace develop

#endif
