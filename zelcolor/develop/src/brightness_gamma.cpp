// Bright and the Brightness & Gamma dialog's state: its controls kept in step and its preview.
#include "photo_edit.h"
#include "worker_pool.h"
#include "zelcolor_program.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>

namespace develop {

// The braces fill SharpenValues by position, so the order must stay that of its declaration:
// threshold, factor, addUp.
SharpenValues sharpenValues(const ColorParameter& params) {
    return {params.sharpenThreshold, params.sharpenFactor, params.sharpenAddUp};
}

// Each step works on the pixels the one before left behind, so the order shapes the result: the
// balance is measured on the already toned picture, and sharpening comes last.
void applyBrightnessGamma(std::uint8_t* pixels, int width, int height,
                          const BrightnessGammaSettings& settings, const SharpenValues& sharpen) {
    ZULLIGHT(pixels, width, height, settings.brightness);
    ZULGAMMA(pixels, width, height, settings.gamma);
    if (settings.balanceChecked) {
        AutoWhiteBalance(pixels, width, height);
    }
    // One working area for all the passes, the bands of each pass on the module's workers.
    PoolSweeps sweeps(true);
    zelcolor::sharpenImageTimes(pixels, width, height, sharpen.threshold, sharpen.factor,
                                sharpen.addUp, settings.sharpenTimes, &sweeps);
}

std::vector<std::uint8_t> shrinkForPreview(const std::uint8_t* pixels, int width, int height,
                                           int previewWidth, int previewHeight) {
    // Returning an empty vector is how a missing photo reaches the dialog, where hasPreview() then
    // gives false.
    if (pixels == nullptr || width <= 0 || height <= 0) {
        return {};
    }
    // The factors are widened before multiplying, so the product is not computed in int.
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const std::size_t previewCount =
        static_cast<std::size_t>(previewWidth) * static_cast<std::size_t>(previewHeight);
    // Y_Stretch takes over a malloc'd plane and returns a new one.
    unsigned char* planes[3] = {nullptr, nullptr, nullptr};
    for (auto*& plane : planes) {
        plane = static_cast<unsigned char*>(std::malloc(count));
    }
    std::vector<std::uint8_t> preview;
    // If one allocation failed, the work is skipped and the loop at the end frees whatever was
    // obtained; free accepts null.
    if (planes[0] != nullptr && planes[1] != nullptr && planes[2] != nullptr) {
        zelcolor::splitPlanes(pixels, count, planes[0], planes[1], planes[2]);
        bool shrunk = true;
        for (auto*& plane : planes) {
            unsigned char* small = Y_Stretch(plane, width, height, previewWidth, previewHeight, 0);
            if (small == nullptr) {
                shrunk = false;
                break;
            }
            // The slot now holds the shrunk plane, so the final loop releases that one and the
            // merge reads previewCount bytes from it.
            plane = small;
        }
        if (shrunk) {
            preview.resize(previewCount * 3);
            zelcolor::mergePlanes(planes[0], planes[1], planes[2], previewCount, preview.data());
        }
    }
    for (auto* plane : planes) {
        std::free(plane);
    }
    return preview;
}

namespace {

// The dialog's integer reading of an edit: optional blanks, an optional sign, digits, optional
// blanks. nullopt for anything else.
std::optional<long> readInteger(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
    // The number starts here, sign included, because strtol must see the sign while the digit
    // count below must not.
    const std::size_t start = at;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        ++at;
    }
    const std::size_t digits = at;
    // At most nine digits are taken, which fits even a 32-bit long. A tenth digit stays unread and
    // fails the end-of-text test below. The cast keeps isdigit defined for bytes above 127.
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0 &&
           at - digits < 9) {
        ++at;
    }
    // Empty text, blanks alone or a bare sign end here.
    if (at == digits) {
        return std::nullopt;
    }
    const long value = std::strtol(text.c_str() + start, nullptr, 10);
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
    // Leftover characters refuse the whole text: "12 " gives 12, but "12a" and "1 2" give nullopt.
    if (at != text.size()) {
        return std::nullopt;
    }
    return value;
}

// Maps an edit's id to its place in edit_; slots 0 and 1 also index track_ and upDown_. An id
// other than the two level edits falls to slot 2, the sharpen count.
int editSlot(int editId) {
    switch (editId) {
    case BrightnessGammaDialog::kBrightnessEdit:
        return 0;
    case BrightnessGammaDialog::kGammaEdit:
        return 1;
    default:
        return 2;
    }
}

} // namespace

BrightnessGammaDialog::BrightnessGammaDialog(const std::uint8_t* pixels, int width, int height,
                                             int quarterTurns, const SharpenValues& sharpen)
    : sharpen_(sharpen) {
    // Masking with 3 also handles negative turns: -1 becomes 3, which is odd, so the preview is 96
    // x 128.
    const bool sideways = (quarterTurns & 3) % 2 == 1;
    previewWidth_ = sideways ? 96 : 128;
    previewHeight_ = sideways ? 128 : 96;
    source_ = shrinkForPreview(pixels, width, height, previewWidth_, previewHeight_);
    working_ = source_;
    applied_ = source_;
}

const std::string& BrightnessGammaDialog::editTextOf(int editId) const {
    return edit_[editSlot(editId)];
}

// Fields are stored one at a time, so a refusal keeps the values accepted before it. With "20" in
// brightness and "abc" in gamma, brightness becomes 20, gamma and the sharpen count keep their old
// settings, and gamma's refusal is returned.
std::optional<RangeRefusal> BrightnessGammaDialog::readFields() {
    struct Field {
        int id;
        int minimum;
        int maximum;
        int* member;
    };
    const Field fields[3] = {
        {kBrightnessEdit, kLevelMin, kLevelMax, &settings_.brightness},
        {kGammaEdit, kLevelMin, kLevelMax, &settings_.gamma},
        {kSharpenEdit, 0, kSharpenAcceptedMax, &settings_.sharpenTimes},
    };
    for (const Field& field : fields) {
        const std::optional<long> value = readInteger(edit_[editSlot(field.id)]);
        if (!value || *value < field.minimum || *value > field.maximum) {
            return RangeRefusal{field.id, field.minimum, field.maximum};
        }
        *field.member = static_cast<int>(*value);
    }
    return std::nullopt;
}

// The shared path after an edit's text changes. A refusal from any of the three edits returns
// early, leaving the preview and this level's controls as they were.
std::optional<RangeRefusal> BrightnessGammaDialog::editChanged(int editId) {
    if (std::optional<RangeRefusal> refused = readFields()) {
        return refused;
    }
    if (editId == kBrightnessEdit || editId == kGammaEdit) {
        const int k = editSlot(editId);
        const int value = k == 0 ? settings_.brightness : settings_.gamma;
        track_[k] = value;
        upDown_[k] = value;
    }
    rebuildPreview();
    return std::nullopt;
}

// The setting, up-down and text are written before the fields are read, so the level keeps its new
// value even if another edit is refused. Position 140 becomes 100.
std::optional<RangeRefusal> BrightnessGammaDialog::releaseTrackBar(Level level, int position) {
    const int k = index(level);
    const int value = std::clamp(position, kLevelMin, kLevelMax);
    track_[k] = value;
    (level == Level::Brightness ? settings_.brightness : settings_.gamma) = value;
    upDown_[k] = value;
    edit_[k] = std::to_string(value);
    return editChanged(k == 0 ? kBrightnessEdit : kGammaEdit);
}

std::optional<RangeRefusal> BrightnessGammaDialog::clickUpDown(Level level, int steps) {
    const int k = index(level);
    const int value = std::clamp(upDown_[k] + steps, kLevelMin, kLevelMax);
    upDown_[k] = value;
    edit_[k] = std::to_string(value);
    // The refusal is held back rather than returned at once, so that the setting and track bar
    // below still follow the up-down.
    std::optional<RangeRefusal> refused = editChanged(k == 0 ? kBrightnessEdit : kGammaEdit);
    (level == Level::Brightness ? settings_.brightness : settings_.gamma) = value;
    track_[k] = value;
    return refused;
}

std::optional<RangeRefusal> BrightnessGammaDialog::editText(int editId, const std::string& text) {
    if (editId != kBrightnessEdit && editId != kGammaEdit) {
        return std::nullopt; // edit 1209 is read-only
    }
    // The text is kept even when it is refused, so later reads refuse it again until it is
    // replaced.
    edit_[editSlot(editId)] = text;
    return editChanged(editId);
}

// A refusal does not stop the box: the flag and the working preview change anyway, and the refusal
// is returned afterwards.
std::optional<RangeRefusal> BrightnessGammaDialog::setBalance(bool checked) {
    std::optional<RangeRefusal> refused = readFields();
    settings_.balanceChecked = checked;
    if (hasPreview()) {
        if (checked) {
            // The balance touches working_ alone; applied_ keeps the unbalanced result that
            // unchecking copies back.
            AutoWhiteBalance(working_.data(), previewWidth_, previewHeight_);
        } else {
            working_ = applied_;
        }
    }
    return refused;
}

std::optional<RangeRefusal> BrightnessGammaDialog::pressSharpen() {
    // The count can pass what readFields accepts: the 31st press stores 31, shows it and returns a
    // refusal for edit 1209, yet the preview is still rebuilt with 31 passes.
    settings_.sharpenTimes = std::min(settings_.sharpenTimes + 1, kSharpenPressMax);
    // The dialog's state goes into its controls; the count's edit then reports its change.
    edit_[0] = std::to_string(settings_.brightness);
    // Rewriting the edits from the settings replaces any refused text with the last stored level.
    edit_[1] = std::to_string(settings_.gamma);
    edit_[2] = std::to_string(settings_.sharpenTimes);
    std::optional<RangeRefusal> refused = readFields();
    rebuildPreview();
    return refused;
}

// Reading the fields also stores them, so after nullopt settings() matches the text in the edits.
std::optional<RangeRefusal> BrightnessGammaDialog::pressOk() {
    return readFields();
}

// Starting again from source_ keeps adjustments from piling up: going from brightness 10 to 20
// applies 20 to the untouched preview, not to the one already at 10. The counter rises even
// without a photo.
void BrightnessGammaDialog::rebuildPreview() {
    ++rebuilds_;
    if (!hasPreview()) {
        return;
    }
    working_ = source_;
    std::uint8_t* pixels = working_.data();
    ZULLIGHT(pixels, previewWidth_, previewHeight_, settings_.brightness);
    ZULGAMMA(pixels, previewWidth_, previewHeight_, settings_.gamma);
    for (int i = 0; i < settings_.sharpenTimes; ++i) {
        SharpenImage(pixels, previewWidth_, previewHeight_, sharpen_.threshold, sharpen_.factor,
                     sharpen_.addUp);
    }
    // Kept before any white balance is applied, as setBalance needs an unbalanced copy to return
    // to.
    applied_ = working_;
}

} // namespace develop
