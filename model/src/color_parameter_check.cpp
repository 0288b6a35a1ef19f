// The limits of the colour parameter record and the replacement of what lies outside them.
#include "color_parameter_check.h"

#include "print_settings.h"

#include <cmath>
#include <cstring>
#include <functional>

namespace {

// The largest sharpening count the Brightness & Gamma dialog accepts.
constexpr int kMostSharpenPasses = 30;

class Repair final {
public:
    Repair(ColorParameter& params, QStringList* changes) : params_(params), changes_(changes) {}

    // One field: replaced by its default when `usable` says no.
    template <typename T>
    void field(T ColorParameter::*member, const char* name, const std::function<bool(T)>& usable) {
        if (!usable(params_.*member)) {
            params_.*member = kDefaultColorParameter.*member;
            note(name);
        }
    }

    // A field lowered to the most it may hold, with what it held.
    void lowered(std::int32_t ColorParameter::*member, const char* name, std::int32_t most) {
        if (params_.*member > most) {
            const std::int32_t held = params_.*member;
            params_.*member = most;
            note(name, QStringLiteral("%1 lowered from %2 to %3")
                           .arg(QString::fromLatin1(name))
                           .arg(held)
                           .arg(most));
        }
    }

    // Each element of an array field on its own, the field named once.
    template <typename T, std::size_t N>
    void elements(T (ColorParameter::*member)[N], const char* name,
                  const std::function<bool(T)>& usable) {
        for (std::size_t k = 0; k < N; ++k) {
            // Elements are judged singly, so one bad value leaves its usable neighbours as they
            // were.
            if (!usable((params_.*member)[k])) {
                (params_.*member)[k] = (kDefaultColorParameter.*member)[k];
                note(name);
            }
        }
    }

    // Records that the field `name` was changed, and how (by default: to its default).
    void note(const char* name, const QString& change = QString()) {
        const QString text = QString::fromLatin1(name);
        if (!replaced_.contains(text)) {
            replaced_ << text;
            if (changes_ != nullptr) {
                changes_->append(change.isEmpty() ? text + QStringLiteral(" reset to its default")
                                                  : change);
            }
        }
    }

    QStringList replaced() const { return replaced_; }

private:
    ColorParameter& params_;
    QStringList* changes_;
    QStringList replaced_;
};

bool finiteFloat(float v) {
    return std::isfinite(v);
}
bool finiteDouble(double v) {
    return std::isfinite(v);
}
bool positiveGamma(double v) {
    return std::isfinite(v) && v > 0.0;
}
bool targetMean(double v) {
    return std::isfinite(v) && v >= 0.0 && v <= 255.0;
}
bool background(std::int32_t v) {
    return v >= 0 && v < kBackgroundCount;
}

} // namespace

std::int32_t backgroundNumber(std::int32_t stored, std::int32_t fallback) {
    return background(stored) ? stored : fallback;
}

QStringList replaceUnusableColorParameters(ColorParameter& params, QStringList* changes) {
    if (changes != nullptr) {
        changes->clear();
    }
    using P = ColorParameter;
    Repair r(params, changes);
    const std::function<bool(float)> finiteF = finiteFloat;
    const std::function<bool(double)> finiteD = finiteDouble;

    static const char* const kWhiteBalanceNames[5] = {
        "whiteBalance F", "whiteBalance N", "whiteBalance L", "whiteBalance H", "whiteBalance B"};
    for (int entry = 0; entry < 5; ++entry) {
        WhiteBalancePair& pair = params.whiteBalance[entry];
        if (!std::isfinite(pair.blue) || !std::isfinite(pair.red)) {
            pair = kDefaultColorParameter.whiteBalance[entry];
            r.note(kWhiteBalanceNames[entry]);
        }
    }
    r.field(&P::maxLimit, "maxLimit", finiteF);
    r.field(&P::minLimit, "minLimit", finiteF);
    r.field(&P::tranLimit, "tranLimit", finiteF);
    r.field(&P::gainG, "gainG", finiteF);
    r.field(&P::gainR, "gainR", finiteF);
    r.field(&P::gainB, "gainB", finiteF);
    r.field(&P::edgeFactor, "edgeFactor", finiteF);
    r.field(&P::edgeThreshold, "edgeThreshold", finiteF);
    r.field(&P::edgeAddUp, "edgeAddUp", finiteF);
    r.field(&P::tranGTFactor, "tranGTFactor", finiteF);
    const std::function<bool(double)> gamma = positiveGamma;
    r.field(&P::gammaG, "gammaG", gamma);
    r.field(&P::gammaR, "gammaR", gamma);
    r.field(&P::gammaB, "gammaB", gamma);
    const std::function<bool(double)> target = targetMean;
    r.field(&P::indexGamma, "indexGamma", target);
    r.field(&P::aveBright, "aveBright", target);
    r.field(&P::bulbAveBright, "bulbAveBright", target);
    r.field(&P::bulbIdxGamma, "bulbIdxGamma", target);
    r.field(&P::edgeTPara, "edgeTPara", finiteF);
    r.elements(&P::hue, "hue", finiteD);
    r.elements(&P::saturation, "saturation", finiteD);
    // The print settings, by the rules the print layouts use for a damaged file.
    const PrintSettings stored = printSettingsOf(params);
    const PrintSettings valid = sanitizedPrintSettings(stored);
    if (std::memcmp(&valid.printTopMargin, &stored.printTopMargin, sizeof(float)) != 0) {
        r.note("printTopMargin");
    }
    if (std::memcmp(&valid.printLeftMargin, &stored.printLeftMargin, sizeof(float)) != 0) {
        r.note("printLeftMargin");
    }
    if (valid.printPaperMode != stored.printPaperMode) {
        r.note("printPaperMode");
    }
    if (valid.printPosition != stored.printPosition) {
        r.note("printPosition");
    }
    storePrintSettings(params, valid);
    const std::function<bool(std::int32_t)> inTable = background;
    r.field(&P::photoBackground, "photoBackground", inTable);
    r.field(&P::indexBackground, "indexBackground", inTable);
    r.field(&P::yBase, "yBase", finiteD);
    r.field(&P::yMaxGain, "yMaxGain", finiteD);
    r.field(&P::sharpenFactor, "sharpenFactor", finiteF);
    r.field(&P::sharpenThreshold, "sharpenThreshold", finiteF);
    r.field(&P::sharpenAddUp, "sharpenAddUp", finiteF);
    // A count of 0 or less runs no pass and is kept; a count above the cap is lowered to it.
    r.lowered(&P::sharpenCount, "sharpenCount", kMostSharpenPasses);
    return r.replaced();
}
