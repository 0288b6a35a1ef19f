// The settings dialogs' rules without a display: the Options presets and what OK keeps, the
// Preference list positions and the port and rate OK opens, and the exposure messages.
#include "settings_rules.h"

#include <gtest/gtest.h>

namespace {

// The settings rules run on plain records and numbers, with tables of cases driving two of the
// tests and a name in each row to label a failure. acceptedOptions and optionsPresets replace
// numbers outside their tables, while the list functions translate between positions and values.
// preferenceChoice builds on such positions to give the port and rate to open. Positions count
// from 0 and -1 means no entry, whereas port numbers count from 1.
struct OptionsCase {
    const char* name;
    OptionsRecord given;
    OptionsRecord kept;
};

// Each row gives background of the index, background of the photo, then sound mode. A bad number
// is replaced alone and its neighbours stay: {99, 5, 2} becomes {8, 5, 2}. The fallbacks are 8, 5
// and 0. For the photo, 24 is kept and 25 is not.
const OptionsCase kOptionsCases[] = {
    {"InRange", {0, 24, 1}, {0, 24, 1}},           {"IndexAboveTheTable", {99, 5, 2}, {8, 5, 2}},
    {"PhotoBelowTheTable", {8, -1, 2}, {8, 5, 2}}, {"TwentyFiveIsOutside", {25, 25, 0}, {8, 5, 0}},
    {"SoundOutsideIsMute", {3, 4, 7}, {3, 4, 0}},
};

TEST(AcceptedOptions, KeepsTheNumbersInsideTheirTables) {
    for (const OptionsCase& c : kOptionsCases) {
        const OptionsRecord kept = acceptedOptions(c.given);
        EXPECT_EQ(kept.indexBackground, c.kept.indexBackground) << c.name;
        EXPECT_EQ(kept.photoBackground, c.kept.photoBackground) << c.name;
        EXPECT_EQ(kept.soundMode, c.kept.soundMode) << c.name;
    }
}

TEST(OptionsPresets, ComeFromTheParameterSetAndTheSoundMode) {
    // Starting from a copy of the defaults leaves just the two backgrounds to differ. The 1000
    // falls back to 5, as it would on OK, and the sound mode comes in as its own argument.
    ColorParameter parameters = kDefaultColorParameter;
    parameters.indexBackground = 12;
    parameters.photoBackground = 1000;
    const OptionsRecord shown = optionsPresets(parameters, 1);
    EXPECT_EQ(shown.indexBackground, 12);
    EXPECT_EQ(shown.photoBackground, 5);
    EXPECT_EQ(shown.soundMode, 1);
}

TEST(PreferenceLists, PositionsOfThePortAndTheRate) {
    EXPECT_EQ(portListPosition(QStringLiteral("COM1")), 0);
    EXPECT_EQ(portListPosition(QStringLiteral("COM4")), 3);
    EXPECT_EQ(portListPosition(QStringLiteral("COM5")), -1);
    EXPECT_EQ(portListPosition(QString()), -1);
    // Checking both directions in one loop shows that the two functions undo each other for the
    // listed rates. Outside the list they signal differently: a position of -1, but a rate of 0.
    const long rates[] = {9600, 19200, 38400, 57600, 115200};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rateListPosition(rates[i]), i);
        EXPECT_EQ(rateAtPosition(i), rates[i]);
    }
    EXPECT_EQ(rateListPosition(4800), -1);
    EXPECT_EQ(rateListPosition(0), -1);
    EXPECT_EQ(rateAtPosition(5), 0);
    EXPECT_EQ(rateAtPosition(-1), 0);
}

struct ChoiceCase {
    const char* name;
    int portIndex;
    int rateIndex;
    long currentBaud;
    int port;
    long baud;
};

// A listed rate wins over the current one: position 0 gives 9600 although the link has 115200.
// With position -1 the current rate stays, even 4800, which is not in the list; if that is 0 too,
// 115200 is used. Port position -1 plus one gives port 0.
const ChoiceCase kChoiceCases[] = {
    {"ListedRate", 2, 0, 115200, 3, 9600},
    {"RateOutsideTheListKeepsTheLinks", 0, -1, 4800, 1, 4800},
    {"NoRateYetOpensAt115200", 3, -1, 0, 4, 115200},
    {"NoPortSelectedIsPortZero", -1, 4, 115200, 0, 115200},
};

TEST(PreferenceChoice, PortIsThePositionPlusOneAndAMissingRateKeepsTheLinks) {
    for (const ChoiceCase& c : kChoiceCases) {
        PreferenceRecord chosen;
        chosen.portIndex = c.portIndex;
        chosen.rateIndex = c.rateIndex;
        const PortChoice choice = preferenceChoice(chosen, c.currentBaud);
        EXPECT_EQ(choice.port, c.port) << c.name;
        EXPECT_EQ(choice.baud, c.baud) << c.name;
    }
}

TEST(ComPortErrorText, PutsTheReasonAfterTheMessage) {
    EXPECT_EQ(comPortErrorText(QStringLiteral("COM1 (/dev/x): no such device")),
              QStringLiteral("Com Port Error !\n\nCOM1 (/dev/x): no such device"));
    // Without a reason the blank line is left out as well.
    EXPECT_EQ(comPortErrorText(QString()), QStringLiteral("Com Port Error !"));
}

// The texts are compared exactly, including the blank that ends the success message and the two
// blanks before the mark in the failure message.
TEST(ExposureMessage, OneForEachOutcome) {
    EXPECT_EQ(exposureMessage(ExposureOutcome::OutOfRange), QStringLiteral("The Range : 1 ~ 9"));
    EXPECT_EQ(exposureMessage(ExposureOutcome::Set), QStringLiteral("Set Successfully ! "));
    EXPECT_EQ(exposureMessage(ExposureOutcome::Failed), QStringLiteral("Fail to set  !"));
}

} // namespace
