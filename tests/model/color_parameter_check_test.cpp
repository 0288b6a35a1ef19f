// The limits of the colour parameter record: what lies outside them is replaced by its default
// (or, for the sharpening count, lowered to its cap) and named, what lies inside (the edges
// included) is kept byte for byte.
#include "color_parameter_check.h"

#include "print_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <ostream>

namespace {

// NaN fails every ordered comparison, so a limit written as "below the minimum or above the
// maximum" would let it through. The NaN cases below hold the check to a form that refuses it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Changes the print settings stored in the record.
void setPrint(ColorParameter& p, const std::function<void(PrintSettings&)>& change) {
    // The settings are edited in a copy and written back whole. The cases count on two things:
    // settings left alone return to the same bytes, and a value outside the limits is stored as
    // given, so that the check is what meets it.
    PrintSettings settings = printSettingsOf(p);
    change(settings);
    storePrintSettings(p, settings);
}

struct LimitCase {
    // Doubles as the test's name in GoogleTest, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* what;
    // Runs on a record holding the defaults. When a replacement is expected it may spoil only one
    // field, because the test then compares the whole record with the defaults.
    std::function<void(ColorParameter&)> set;
    // The exact text the check reports. A table such as hue gives one name for all its sectors,
    // while a white balance entry also carries its row, as in "whiteBalance H".
    const char* replaced; // nullptr: the value is usable and kept
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.what;
}

class ColorParameterLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(ColorParameterLimits, ReplacesOnlyWhatLiesOutside) {
    const LimitCase& c = GetParam();
    ColorParameter params = kDefaultColorParameter;
    c.set(params);
    // Taken after the case's change, so a kept value is compared with what was stored and not with
    // the default.
    const ColorParameter before = params;
    const QStringList replaced = replaceUnusableColorParameters(params);
    if (c.replaced == nullptr) {
        EXPECT_TRUE(replaced.isEmpty()) << replaced.join(QLatin1Char(' ')).toStdString();
        // Comparing bytes also covers the unused gaps and would notice a value rewritten in
        // another form, such as 0.0 turned into -0.0.
        EXPECT_EQ(std::memcmp(&params, &before, sizeof params), 0) << "kept byte for byte";
        return;
    }
    // Equality with a list of one entry also fails if the field is named twice or a second field
    // is named with it.
    EXPECT_EQ(replaced, QStringList{QString::fromLatin1(c.replaced)});
    EXPECT_EQ(std::memcmp(&params, &kDefaultColorParameter, sizeof params), 0)
        << "the one bad field is back at its default, nothing else moved";
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ColorParameterLimits,
    ::testing::Values(
        LimitCase{"Defaults", [](ColorParameter&) {}, nullptr},
        LimitCase{"NaNGamma", [](ColorParameter& p) { p.gammaG = kNaN; }, "gammaG"},
        LimitCase{"ZeroGamma", [](ColorParameter& p) { p.gammaR = 0.0; }, "gammaR"},
        LimitCase{"NegativeGamma", [](ColorParameter& p) { p.gammaB = -1.0; }, "gammaB"},
        LimitCase{"SmallGamma", [](ColorParameter& p) { p.gammaB = 1e-6; }, nullptr},
        LimitCase{"InfiniteGain", [](ColorParameter& p) { p.gainR = float(kInf); }, "gainR"},
        LimitCase{"NaNWhiteBalance",
                  [](ColorParameter& p) { p.whiteBalance[WbH].red = float(kNaN); },
                  "whiteBalance H"},
        LimitCase{"OneHueSector", [](ColorParameter& p) { p.hue[5] = -kInf; }, "hue"},
        LimitCase{"OneSaturationSector", [](ColorParameter& p) { p.saturation[17] = kNaN; },
                  "saturation"},
        LimitCase{"TargetAbove255", [](ColorParameter& p) { p.aveBright = 255.5; }, "aveBright"},
        LimitCase{"Target255", [](ColorParameter& p) { p.indexGamma = 255.0; }, nullptr},
        LimitCase{"NegativeTarget", [](ColorParameter& p) { p.bulbIdxGamma = -1.0; },
                  "bulbIdxGamma"},
        LimitCase{"ThirtySharpenPasses", [](ColorParameter& p) { p.sharpenCount = 30; }, nullptr},
        LimitCase{"NaNSharpenFactor", [](ColorParameter& p) { p.sharpenFactor = float(kNaN); },
                  "sharpenFactor"},
        LimitCase{"InfiniteSharpenThreshold",
                  [](ColorParameter& p) { p.sharpenThreshold = float(kInf); }, "sharpenThreshold"},
        LimitCase{"Background24", [](ColorParameter& p) { p.photoBackground = 24; }, nullptr},
        LimitCase{"Background25", [](ColorParameter& p) { p.photoBackground = 25; },
                  "photoBackground"},
        LimitCase{"Background99", [](ColorParameter& p) { p.indexBackground = 99; },
                  "indexBackground"},
        LimitCase{
            "PaperModeOther",
            [](ColorParameter& p) { setPrint(p, [](PrintSettings& s) { s.printPaperMode = 2; }); },
            nullptr},
        LimitCase{
            "PaperMode7",
            [](ColorParameter& p) { setPrint(p, [](PrintSettings& s) { s.printPaperMode = 7; }); },
            "printPaperMode"},
        LimitCase{
            "Position7",
            [](ColorParameter& p) { setPrint(p, [](PrintSettings& s) { s.printPosition = 7; }); },
            nullptr},
        LimitCase{
            "Position8",
            [](ColorParameter& p) { setPrint(p, [](PrintSettings& s) { s.printPosition = 8; }); },
            "printPosition"},
        LimitCase{"Margin100",
                  [](ColorParameter& p) {
                      // 100 itself is still accepted; the next case, at 100.5, is the one that
                      // must be replaced. Both are exact as floats, so rounding cannot move either
                      // across the edge.
                      setPrint(p, [](PrintSettings& s) { s.printTopMargin = 100.0f; });
                  },
                  nullptr},
        LimitCase{"MarginBeyond100",
                  [](ColorParameter& p) {
                      setPrint(p, [](PrintSettings& s) { s.printTopMargin = 100.5f; });
                  },
                  "printTopMargin"},
        LimitCase{"NegativeMargin",
                  [](ColorParameter& p) {
                      setPrint(p, [](PrintSettings& s) { s.printLeftMargin = -0.25f; });
                  },
                  "printLeftMargin"},
        LimitCase{"NaNMargin",
                  [](ColorParameter& p) {
                      setPrint(p, [](PrintSettings& s) { s.printLeftMargin = float(kNaN); });
                  },
                  "printLeftMargin"},
        LimitCase{"AnyIntegerElsewhere",
                  [](ColorParameter& p) {
                      // These integers are held to no range, so negative and large values must
                      // come through unchanged and unnamed.
                      p.noProcess = -7;
                      p.yLow1 = 1000;
                      p.smooth = 3;
                      p.yUp = -1;
                  },
                  nullptr},
        LimitCase{"TheGapsAreNotLookedAt",
                  [](ColorParameter& p) {
                      // Filling the gaps with 0xFF makes them differ from the defaults, so the
                      // byte comparison would show a check that cleared them.
                      std::memset(p.unused1, 0xFF, sizeof p.unused1);
                      std::memset(p.unused3, 0xFF, sizeof p.unused3);
                  },
                  nullptr}),
    [](const auto& info) { return std::string(info.param.what); });

// A sharpening count of 0 or less runs no pass and is kept as it is; one above the cap of 30
// is lowered to 30, not reset to the default 1, and the change says so.
struct SharpenCountCase {
    std::int32_t stored;
    std::int32_t used;
    const char* change; // nullptr: kept
};

class SharpenCountLimit : public ::testing::TestWithParam<SharpenCountCase> {};

TEST_P(SharpenCountLimit, KeepsNoSharpeningAndLowersTooManyPassesToThirty) {
    const SharpenCountCase& c = GetParam();
    ColorParameter params = kDefaultColorParameter;
    params.sharpenCount = c.stored;
    QStringList changes;
    const QStringList replaced = replaceUnusableColorParameters(params, &changes);
    EXPECT_EQ(params.sharpenCount, c.used);
    // With the count put back to its default in a copy, one comparison covers the rest of the
    // record. For a stored 31, params keeps 30 while the copy holds 1.
    ColorParameter rest = params;
    rest.sharpenCount = kDefaultColorParameter.sharpenCount;
    EXPECT_EQ(std::memcmp(&rest, &kDefaultColorParameter, sizeof rest), 0) << "nothing else moved";
    if (c.change == nullptr) {
        EXPECT_TRUE(replaced.isEmpty()) << replaced.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(changes.isEmpty());
        return;
    }
    // A lowered count is listed among the replaced fields just as a reset one is; only the text in
    // changes tells the two apart.
    EXPECT_EQ(replaced, QStringList{QStringLiteral("sharpenCount")});
    EXPECT_EQ(changes, QStringList{QString::fromLatin1(c.change)});
}

INSTANTIATE_TEST_SUITE_P(
    Counts, SharpenCountLimit,
    ::testing::Values(SharpenCountCase{1, 1, nullptr}, SharpenCountCase{0, 0, nullptr},
                      SharpenCountCase{-5, -5, nullptr},
                      SharpenCountCase{std::numeric_limits<std::int32_t>::min(),
                                       std::numeric_limits<std::int32_t>::min(), nullptr},
                      SharpenCountCase{30, 30, nullptr},
                      SharpenCountCase{31, 30, "sharpenCount lowered from 31 to 30"},
                      SharpenCountCase{std::numeric_limits<std::int32_t>::max(), 30,
                                       "sharpenCount lowered from 2147483647 to 30"}),
    [](const auto& info) {
        const std::int32_t v = info.param.stored;
        // A minus sign is not allowed in a test name, so -5 becomes "Minus5". Widening before
        // negating matters for the smallest 32-bit value, whose positive counterpart, 2147483648,
        // does not fit in 32 bits.
        return v < 0 ? "Minus" + std::to_string(-static_cast<long long>(v)) : std::to_string(v);
    });

// The parameterized tests run under the prefix "Fields/", so this plain test can share their suite
// name.
TEST(ColorParameterLimits, SaysWhatWasDoneToEachChangedField) {
    ColorParameter params = kDefaultColorParameter;
    params.sharpenCount = 45;
    params.gammaG = 0.0;
    QStringList changes;
    replaceUnusableColorParameters(params, &changes);
    // gammaG comes first although sharpenCount was spoiled first: the order follows the record,
    // not the assignments.
    EXPECT_EQ(changes, (QStringList{QStringLiteral("gammaG reset to its default"),
                                    QStringLiteral("sharpenCount lowered from 45 to 30")}));
}

TEST(ColorParameterLimits, NamesEveryReplacedFieldOnceInRecordOrder) {
    ColorParameter params = kDefaultColorParameter;
    params.sharpenCount = 1 << 30;
    // Two bad sectors of one table must still give a single "hue" in the list.
    params.hue[0] = kNaN;
    params.hue[1] = kNaN;
    params.gammaG = 0.0;
    params.indexBackground = -1;
    EXPECT_EQ(replaceUnusableColorParameters(params),
              (QStringList{QStringLiteral("gammaG"), QStringLiteral("hue"),
                           QStringLiteral("indexBackground"), QStringLiteral("sharpenCount")}));
    // The first call repaired params in place, so this one sees the defaults and a count of 30. A
    // replacement value that itself lay outside the limits would be named again here.
    EXPECT_TRUE(replaceUnusableColorParameters(params).isEmpty()) << "usable once repaired";
}

} // namespace
