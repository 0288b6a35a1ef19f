// The print settings inside the colour parameter record: where TARN.CFG keeps them, and the
// defaults that replace what a damaged file holds.
#include "print_settings.h"

#include "color_parameter_file.h"

#include <QByteArray>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Checks the four print settings where they are kept, inside a ColorParameter. storePrintSettings
// writes them into the record and printSettingsOf reads them out, while colorParameterFileBytes
// and colorParameterFromFileBytes carry the record to and from its file form.
// sanitizedPrintSettings is tested by itself with damaged values.
TEST(PrintSettings, DefaultsAreA4TopLeftWithoutMargins) {
    const PrintSettings settings = printSettingsOf(kDefaultColorParameter);
    EXPECT_EQ(settings, PrintSettings{});
    EXPECT_EQ(settings.printPaperMode, PaperA4);
    EXPECT_EQ(settings.printPosition, 0);
    EXPECT_EQ(settings.printTopMargin, 0.0f);
    EXPECT_EQ(settings.printLeftMargin, 0.0f);
}

TEST(PrintSettings, LiveAt0x1D0OfTheFileAsTwoFloatsAndTwoIntegers) {
    ColorParameter params = kDefaultColorParameter;
    storePrintSettings(params, {1.5f, 2.0f, PaperOther, 5});
    const QByteArray bytes = colorParameterFileBytes(params);
    // 1.5f has the bits 3FC00000, stored lowest byte first. The length 4 must be given because the
    // zero bytes would otherwise end the string literal early.
    EXPECT_EQ(bytes.mid(0x1D0, 4), QByteArray("\x00\x00\xC0\x3F", 4)) << "top 1.5f";
    EXPECT_EQ(bytes.mid(0x1D4, 4), QByteArray("\x00\x00\x00\x40", 4)) << "left 2.0f";
    EXPECT_EQ(bytes.mid(0x1D8, 4), QByteArray("\x02\x00\x00\x00", 4)) << "paper mode Other";
    EXPECT_EQ(bytes.mid(0x1DC, 4), QByteArray("\x05\x00\x00\x00", 4)) << "position 5";
    // The four fields of four bytes fill 0x1D0 to 0x1DF, so this is the first value behind them.
    EXPECT_EQ(bytes.mid(0x1E0, 4), QByteArray("\x05\x00\x00\x00", 4))
        << "photoBackground is not touched";

    const PrintSettings read = printSettingsOf(colorParameterFromFileBytes(bytes));
    EXPECT_EQ(read, (PrintSettings{1.5f, 2.0f, PaperOther, 5}));
}

TEST(PrintSettings, DamagedFieldsTakeTheirDefaultsAndValidOnesStay) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        PrintSettings stored;
        PrintSettings printed;
    };
    // Each field is judged alone: a bad margin becomes 0 while its neighbour stays. Positions run
    // from 0 to 7, so 8 becomes 0, and a margin of exactly 100 is kept while 100.5 is not. No
    // expected value is NaN, since NaN never equals itself.
    const Case cases[] = {
        {{0.0f, 0.0f, 7, 3}, {0.0f, 0.0f, PaperA4, 3}},
        {{0.0f, 0.0f, -1, 3}, {0.0f, 0.0f, PaperA4, 3}},
        {{0.0f, 0.0f, PaperA4, -1}, {0.0f, 0.0f, PaperA4, 0}},
        {{0.0f, 0.0f, PaperA4, 8}, {0.0f, 0.0f, PaperA4, 0}},
        {{nan, 1.5f, PaperOther, 0}, {0.0f, 1.5f, PaperOther, 0}},
        {{2.0f, 1.0e30f, PaperOther, 0}, {2.0f, 0.0f, PaperOther, 0}},
        {{-0.5f, -inf, PaperOther, 0}, {0.0f, 0.0f, PaperOther, 0}},
        {{100.0f, 100.5f, PaperOther, 7}, {100.0f, 0.0f, PaperOther, 7}},
        {{3.0f, 4.0f, PaperA6, 7}, {3.0f, 4.0f, PaperA6, 7}},
    };
    for (const Case& c : cases) {
        const PrintSettings got = sanitizedPrintSettings(c.stored);
        EXPECT_EQ(got, c.printed) << "mode " << c.stored.printPaperMode << " position "
                                  << c.stored.printPosition << " top " << c.stored.printTopMargin
                                  << " left " << c.stored.printLeftMargin;
    }
}

} // namespace
