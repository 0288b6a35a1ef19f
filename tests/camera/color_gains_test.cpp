// The colour-gains read: where the record starts, the digits, the plausible range, the five
// attempts and the defaults.
#include "color_gains.h"

#include "scripted_link.h"
#include "wire_format.h"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Checks the reading of colour gains in three stages: parsing the record, judging the range, and
// the full exchange with its repeats. A record is a 0xFF marker followed by three digits each for
// green, red and blue, as units, tenths and hundredths; here 0, 9, 5 give green 0.95. The sample
// records below are shared by the parsing table and the scripted replies. GetColorGains() takes
// the first plausible record of up to five attempts and otherwise the defaults.
const Bytes kExample{0xFF, 0, 9, 5, 1, 0, 2, 1, 1, 0};                  // 0.95, 1.02, 1.10
const Bytes kLeadingBytes{0x00, 0x07, 0xFF, 0, 9, 5, 1, 0, 2, 1, 1, 0}; // the same
// This record parses without trouble but lies just above the upper limit of 1.50, so it makes an
// attempt fail on range alone.
const Bytes kRed151{0xFF, 1, 0, 0, 1, 5, 1, 1, 0, 0};                   // red 1.51
const Bytes kOther{0xFF, 1, 2, 3, 0, 8, 8, 1, 4, 9};                    // 1.23, 0.88, 1.49

struct ParseCase {
    const char* name;
    Bytes reply;
    // Empty when the reply must be rejected.
    std::optional<ColorGains> gains;
};

// Test names show the case's name, not its bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

// The parser needs nine bytes after the first marker and does not check that they are digits. A
// second 0xFF is therefore taken as a value, not as a new start. A marker at index 5 of nine bytes
// leaves only three behind it, which is too few.
const ParseCase kParseCases[] = {
    {"Example", kExample, ColorGains{0.95f, 1.02f, 1.10f}},
    {"LeadingBytesSkipped", kLeadingBytes, ColorGains{0.95f, 1.02f, 1.10f}},
    {"FirstMarkerCounts",
     {0xFF, 0, 9, 0xFF, 1, 0, 2, 1, 1, 0, 0},
     ColorGains{3.45f, 1.02f, 1.10f}}, // green 0 + 9 x 0.1 + 255 x 0.01
    {"NineDigitsAfterMarkerAreEnough",
     {0xFF, 1, 2, 3, 0, 8, 8, 1, 4, 9},
     ColorGains{1.23f, 0.88f, 1.49f}},
    {"EightDigitsAfterMarkerAreTooFew", {0xFF, 1, 2, 3, 0, 8, 8, 1, 4}, std::nullopt},
    {"MarkerLateInReplyIsTooShort", {1, 2, 3, 4, 5, 0xFF, 1, 0, 0}, std::nullopt},
    {"NoMarker", {0, 9, 5, 1, 0, 2, 1, 1, 0, 0, 0}, std::nullopt},
    {"Empty", {}, std::nullopt},
};

class ParseGains : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseGains, ReadsTheRecordAtTheFirstMarker) {
    const ParseCase& c = GetParam();
    const std::optional<ColorGains> gains = parseColorGains(c.reply.data(), c.reply.size());
    // Stops the test on a mismatch, so the expected gains below are read only when they exist.
    ASSERT_EQ(gains.has_value(), c.gains.has_value());
    if (gains) {
        EXPECT_FLOAT_EQ(gains->green, c.gains->green);
        EXPECT_FLOAT_EQ(gains->red, c.gains->red);
        EXPECT_FLOAT_EQ(gains->blue, c.gains->blue);
    }
}

INSTANTIATE_TEST_SUITE_P(ColorGains, ParseGains, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs all 1000 digit triples through green, with red and blue fixed at 1.00.
TEST(ColorGains, DigitsGiveTheNearestSinglePrecisionValue) {
    // Every gain the record can carry, against the decimal number it stands for.
    for (int u = 0; u < 10; ++u) {
        for (int t = 0; t < 10; ++t) {
            for (int h = 0; h < 10; ++h) {
                const Bytes reply{
                    0xFF, std::uint8_t(u), std::uint8_t(t), std::uint8_t(h), 1, 0, 0, 1, 0, 0};
                const auto gains = parseColorGains(reply.data(), reply.size());
                ASSERT_TRUE(gains);
                // The comparison is exact. The expected value is divided in double precision and
                // rounded once to float, as 151 / 100.0 for the digits 1, 5, 1; summing rounded
                // tenths and hundredths in float could miss it by the last bit.
                EXPECT_EQ(gains->green, float((u * 100 + t * 10 + h) / 100.0)) << u << t << h;
            }
        }
    }
}

struct RangeCase {
    float green, red, blue;
    bool plausible;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.green << " " << c.red << " " << c.blue;
}

class GainRange : public ::testing::TestWithParam<RangeCase> {};

// Each gain has to lie within the limits by itself: one value of 1.51 is enough to reject the set,
// while 0.5 and 1.5 still pass.
TEST_P(GainRange, PlausibleFromHalfToOneAndAHalfInclusive) {
    const RangeCase& c = GetParam();
    EXPECT_EQ(plausibleGains({c.green, c.red, c.blue}), c.plausible);
}

INSTANTIATE_TEST_SUITE_P(
    ColorGains, GainRange,
    ::testing::Values(RangeCase{0.95f, 1.02f, 1.10f, true}, RangeCase{0.5f, 0.5f, 0.5f, true},
                      RangeCase{1.5f, 1.5f, 1.5f, true}, RangeCase{0.49f, 1.0f, 1.0f, false},
                      RangeCase{1.0f, 1.51f, 1.0f, false}, RangeCase{1.0f, 1.0f, 1.51f, false},
                      RangeCase{0.0f, 0.0f, 0.0f, false}, RangeCase{9.99f, 1.0f, 1.0f, false}));

// Joins parser and range check, because the inclusive limits hold only if the digits 0, 5, 0 and
// 1, 5, 0 become floats that do not fall just outside them.
TEST(ColorGains, DigitBoundariesOfTheRange) {
    struct Digits {
        Bytes reply;
        bool plausible;
    };
    const Digits cases[] = {
        {{0xFF, 0, 5, 0, 1, 5, 0, 1, 0, 0}, true},  // 0.50, 1.50
        {{0xFF, 0, 4, 9, 1, 0, 0, 1, 0, 0}, false}, // 0.49
        {{0xFF, 1, 0, 0, 1, 5, 1, 1, 0, 0}, false}, // red 1.51
    };
    for (const Digits& d : cases) {
        const auto gains = parseColorGains(d.reply.data(), d.reply.size());
        ASSERT_TRUE(gains);
        EXPECT_EQ(plausibleGains(*gains), d.plausible);
    }
}

// ---- GetColorGains on a scripted link ----------------------------------------------------

struct ReadCase {
    const char* name;
    std::vector<ScriptedLink::PacketAnswer> replies;
    ColorGains expected;
    // Also the number of packet reads expected, as each request is followed by one read.
    int asked; // CMD_GET_GAINS sent
};

// Test names show the case's name, not its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

// A status other than 0 marks a reply that came with a line error.
ScriptedLink::PacketAnswer reply(const Bytes& bytes, std::uint32_t status = 0) {
    return {bytes, status};
}

std::vector<ScriptedLink::PacketAnswer> times(int n, const ScriptedLink::PacketAnswer& r) {
    return std::vector<ScriptedLink::PacketAnswer>(n, r);
}

// Lets a table entry chain repeated replies and a different last one, as in four implausible
// records and then a good one. The list is taken by value, so appending changes only the copy.
std::vector<ScriptedLink::PacketAnswer> operator+(std::vector<ScriptedLink::PacketAnswer> a,
                                                  const ScriptedLink::PacketAnswer& b) {
    a.push_back(b);
    return a;
}

// Expected whenever five attempts bring no plausible record.
const ColorGains kDefaults{0.86f, 1.04f, 1.15f};

// An attempt is used up by silence, a missing marker, a short record, an implausible gain or a
// line error, even if the bytes themselves are good. The last case shows that an implausible
// record seen earlier is not kept as a fallback: the result is the defaults, not red 1.51.
const ReadCase kReadCases[] = {
    {"Example", {reply(kExample)}, {0.95f, 1.02f, 1.10f}, 1},
    {"LeadingBytesSkipped", {reply(kLeadingBytes)}, {0.95f, 1.02f, 1.10f}, 1},
    {"Red151FiveTimesGivesDefaults", times(5, reply(kRed151)), kDefaults, 5},
    {"PlausibleOnTheFifthAttemptIsUsed",
     times(4, reply(kRed151)) + reply(kOther),
     {1.23f, 0.88f, 1.49f},
     5},
    {"PlausibleOnTheSecondAttemptStopsAsking",
     times(1, reply(kRed151)) + reply(kExample),
     {0.95f, 1.02f, 1.10f},
     2},
    {"SilentCameraGivesDefaults", {}, kDefaults, 5},
    {"NoMarkerGivesDefaults", times(5, reply({0, 9, 5, 1, 0, 2, 1, 1, 0, 0})), kDefaults, 5},
    {"ShortRecordGivesDefaults", times(5, reply({0xFF, 0, 9, 5, 1, 0, 2, 1, 1})), kDefaults, 5},
    {"LineErrorReplyIsIgnored",
     times(1, reply(kExample, kStatusParity)) + reply(kOther),
     {1.23f, 0.88f, 1.49f},
     2},
    {"ShortRecordAfterImplausibleOneGivesDefaults",
     times(4, reply(kRed151)) + reply({0xFF, 1, 0, 0}), kDefaults, 5},
};

class ReadGains : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadGains, AsksUpToFiveTimesAndFallsBackToTheDefaults) {
    const ReadCase& c = GetParam();
    ScriptedLink link;
    link.packets.assign(c.replies.begin(), c.replies.end());
    // No case expects a negative gain, so an output that is left unwritten shows up.
    float green = -1, red = -1, blue = -1;

    // True even when the defaults are used, so the return value does not tell whether the camera
    // supplied the gains.
    EXPECT_TRUE(GetColorGains(link, green, red, blue));

    EXPECT_FLOAT_EQ(green, c.expected.green);
    EXPECT_FLOAT_EQ(red, c.expected.red);
    EXPECT_FLOAT_EQ(blue, c.expected.blue);
    EXPECT_EQ(link.count(cmdLine(wire::CMD_GET_GAINS)), c.asked);
    EXPECT_EQ(link.count("packet"), c.asked);
}

INSTANTIATE_TEST_SUITE_P(GetColorGains, ReadGains, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GetColorGains, ClosedPortIsFalseAndLeavesTheGains) {
    ScriptedLink link;
    link.open = false;
    // A good record is waiting, so the unchanged gains and the empty trace show that the closed
    // port alone stops the read.
    link.packets.push_back(reply(kExample));
    float green = 0.7f, red = 0.8f, blue = 0.9f;
    EXPECT_FALSE(GetColorGains(link, green, red, blue));
    EXPECT_EQ(green, 0.7f);
    EXPECT_EQ(red, 0.8f);
    EXPECT_EQ(blue, 0.9f);
    EXPECT_TRUE(link.trace.empty()) << "nothing is sent on a closed port";
}

} // namespace
