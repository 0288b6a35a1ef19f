// The PRINT PARAMETER dialog's rules without its widgets: enabling by paper mode, the margin
// edits' range check and prompts, what OK stores, and what the dialog shows when it opens.
#include "print_parameter_rules.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// Each rule is a plain function from values to values, so these tests need no widgets and share no
// state. A paper mode gives the enabling, an edit's text gives a number or a prompt, the dialog's
// entries give settings or a refusal, and stored settings give the entries to show.
// acceptPrintParameter takes the same entries that printParameterEntries returns, which lets the
// last test pass what the dialog shows straight back to OK.
TEST(PrintParameterRules, PaperModeEnablesPositionsOrMargins) {
    EXPECT_EQ(printParameterEnabling(PaperA4), (PrintParameterEnabling{true, false}));
    EXPECT_EQ(printParameterEnabling(PaperA6), (PrintParameterEnabling{false, false}));
    EXPECT_EQ(printParameterEnabling(PaperOther), (PrintParameterEnabling{false, true}));
    EXPECT_EQ(printParameterEnabling(7), (PrintParameterEnabling{true, false}))
        << "a damaged mode is shown as A4";
}

TEST(PrintParameterRules, MarginEditsTakeRealNumbersFrom0To100) {
    struct Case {
        const char* text;
        std::optional<float> value;
        const char* prompt;
    };
    // Text that is not wholly a finite number gets the plain prompt, and a number out of range
    // gets the other one. So 1e9 is read and found too large, while nan and inf count as no
    // number. Both ends belong to the range: 100 passes and 100.01 does not. Blanks around a
    // number are ignored, but a comma is not a decimal point.
    const Case cases[] = {
        {"0", 0.0f, ""},
        {"1.5", 1.5f, ""},
        {"  2 ", 2.0f, ""},
        {"100", 100.0f, ""},
        {"1e1", 10.0f, ""},
        {"100.01", std::nullopt, "Enter a number between 0 and 100."},
        {"-0.5", std::nullopt, "Enter a number between 0 and 100."},
        {"1e9", std::nullopt, "Enter a number between 0 and 100."},
        {"", std::nullopt, "Enter a number."},
        {"abc", std::nullopt, "Enter a number."},
        {"1.5in", std::nullopt, "Enter a number."},
        {"1,5", std::nullopt, "Enter a number."},
        {"nan", std::nullopt, "Enter a number."},
        {"inf", std::nullopt, "Enter a number."},
    };
    for (const Case& c : cases) {
        const MarginEntry entry = readMargin(QString::fromLatin1(c.text));
        // The optionals are compared whole, so a refused edit cannot pass for a margin of 0.
        EXPECT_EQ(entry.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(entry.prompt, QString::fromLatin1(c.prompt)) << '"' << c.text << '"';
    }
}

TEST(PrintParameterRules, OkStoresTheFourSettings) {
    const PrintParameterOutcome outcome =
        acceptPrintParameter({PaperOther, 3, QStringLiteral("1.5"), QStringLiteral("2")});
    // An assertion, not an expectation, because the next line dereferences the optional.
    ASSERT_TRUE(outcome.settings.has_value());
    // The entries start with the mode and position, the settings with the two margins. Both are
    // filled by order here, so moving a member changes what these braces mean.
    EXPECT_EQ(*outcome.settings, (PrintSettings{1.5f, 2.0f, PaperOther, 3}));
    EXPECT_EQ(outcome.refused, MarginField::None);
}

TEST(PrintParameterRules, OkIsRefusedAtTheFirstBadEditTopBeforeLeft) {
    // The two edits have different faults, so the prompt also shows which one was reported: "x" is
    // no number, 200 is out of range.
    const PrintParameterOutcome both =
        acceptPrintParameter({PaperOther, 0, QStringLiteral("x"), QStringLiteral("200")});
    EXPECT_FALSE(both.settings.has_value());
    EXPECT_EQ(both.refused, MarginField::Top);
    EXPECT_EQ(both.prompt, QStringLiteral("Enter a number."));

    const PrintParameterOutcome left =
        acceptPrintParameter({PaperOther, 0, QStringLiteral("1"), QStringLiteral("200")});
    EXPECT_FALSE(left.settings.has_value());
    EXPECT_EQ(left.refused, MarginField::Left);
    EXPECT_EQ(left.prompt, QStringLiteral("Enter a number between 0 and 100."));

    // The framework checks every edit on OK, enabled or not.
    const PrintParameterOutcome a4 =
        acceptPrintParameter({PaperA4, 2, QStringLiteral("-1"), QStringLiteral("0")});
    EXPECT_FALSE(a4.settings.has_value());
    EXPECT_EQ(a4.refused, MarginField::Top);
}

TEST(PrintParameterRules, TheDialogOpensOnTheStoredSettingsWithDamageShownAsDefaults) {
    const PrintParameterEntries stored = printParameterEntries({1.5f, 2.25f, PaperOther, 6});
    EXPECT_EQ(stored.paperMode, PaperOther);
    EXPECT_EQ(stored.position, 6);
    EXPECT_EQ(stored.topText, QStringLiteral("1.5"));
    EXPECT_EQ(stored.leftText, QStringLiteral("2.25"));

    // An unset margin shows as "0" and not as an empty edit, which OK would refuse.
    const PrintParameterEntries fresh = printParameterEntries(PrintSettings{});
    EXPECT_EQ(fresh.topText, QStringLiteral("0")) << "default are zero both";
    EXPECT_EQ(fresh.leftText, QStringLiteral("0"));

    // NaN compares false with every number, so a test for below 0 or above 100 would miss it. The
    // other margin is finite but far over 100, and both come out as 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const PrintParameterEntries damaged = printParameterEntries({nan, 1.0e30f, 7, -1});
    EXPECT_EQ(damaged.paperMode, PaperA4);
    EXPECT_EQ(damaged.position, 0);
    EXPECT_EQ(damaged.topText, QStringLiteral("0"));
    EXPECT_EQ(damaged.leftText, QStringLiteral("0"));
    // What it shows passes its own check on OK unchanged.
    EXPECT_TRUE(acceptPrintParameter(damaged).settings.has_value());
}

} // namespace
