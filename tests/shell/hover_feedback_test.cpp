// The hover rules of the bars as sequences of pointer events, with the sound each one makes.
#include "hover_feedback.h"
#include "shell_test_support.h"

#include <gtest/gtest.h>

namespace {

// Plays scripted pointer events into a fresh HoverFeedback and compares the sounds recorded after
// each event with those the table expects. The feedback object lives for a whole scenario, so the
// index left by one step decides the sound of the next, and the order of steps matters. A separate
// test reads the stored index directly, because silence alone cannot tell an unchanged index from
// an updated one.
enum class Event { Button, Background, View };

struct Step {
    Event event;
    // Not read for Event::View, which concerns both families; such steps carry a filler value.
    BarFamily family;
    int index;         // the button's index for Event::Button
    const char* sound; // "", "wave" or "beep"
};

struct Scenario {
    const char* id; // the test's name
    const char* name;
    // A plain int, so that a scenario can also pass a number outside the named modes, as
    // UnknownModeMute does with 7.
    int soundMode;
    std::vector<Step> steps;
};

constexpr BarFamily T = BarFamily::Top;
constexpr BarFamily L = BarFamily::Left;

// Each scenario starts with both indexes at 0, which is why button 0 is silent as a first step
// while button 1 sounds. In FamiliesApart both indexes reach 3, then the left background resets
// only the left one: top button 3 stays silent and left button 3 sounds again.
const Scenario kScenarios[] = {
    {"FirstButtonSilentAtStart",
     "first button right after start is silent, then sounds after the background",
     SoundWave,
     {{Event::Button, T, 0, ""},
      {Event::Background, T, 0, ""},
      {Event::Button, T, 0, "wave"},
      {Event::Button, T, 0, ""}}},
    {"OncePerButtonEntered",
     "moving between buttons sounds once per button entered",
     SoundWave,
     {{Event::Button, T, 1, "wave"},
      {Event::Button, T, 2, "wave"},
      {Event::Button, T, 2, ""},
      {Event::Button, T, 1, "wave"}}},
    {"FamiliesApart",
     "the families keep their own hoverIndex",
     SoundWave,
     {{Event::Button, T, 3, "wave"},
      {Event::Button, L, 3, "wave"},
      {Event::Background, L, 0, ""},
      {Event::Button, T, 3, ""},
      {Event::Button, L, 3, "wave"}}},
    {"TopBarsOneFamily",
     "the three top bars are one family",
     SoundWave,
     {{Event::Button, T, 2, "wave"}, {Event::Button, T, 2, ""}}},
    {"ViewResetsBoth",
     "a view resets both families",
     SoundWave,
     {{Event::View, T, 0, ""}, {Event::Button, T, 0, "wave"}, {Event::Button, L, 0, "wave"}}},
    {"SpeakerBeeps",
     "speaker mode beeps",
     SoundSpeaker,
     {{Event::Button, L, 4, "beep"}, {Event::Button, L, 4, ""}}},
    {"MuteSilent",
     "mute plays nothing and leaves hoverIndex",
     SoundMute,
     {{Event::Background, T, 0, ""}, {Event::Button, T, 5, ""}, {Event::Button, T, 5, ""}}},
    {"UnknownModeMute", "an unknown mode behaves as mute", 7, {{Event::Button, T, 5, ""}}},
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// Scenario.
void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.id;
}

class HoverFeedbackTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(HoverFeedbackTest, SoundsFollowTheRules) {
    const Scenario& scenario = GetParam();
    RecordingSound sound;
    HoverFeedback feedback(sound);
    EXPECT_EQ(feedback.soundMode(), SoundWave); // every start
    feedback.setSoundMode(scenario.soundMode);
    for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
        const Step& step = scenario.steps[i];
        // Without this, sounds of earlier steps would count against the current one.
        sound.played.clear();
        switch (step.event) {
        case Event::Button:
            feedback.buttonEntered(step.family, step.index);
            break;
        case Event::Background:
            feedback.backgroundEntered(step.family);
            break;
        case Event::View:
            feedback.pointerOverView();
            break;
        }
        const QStringList expected =
            *step.sound ? QStringList{QString::fromLatin1(step.sound)} : QStringList{};
        // Comparing whole lists catches a doubled sound as well as a missing one.
        EXPECT_EQ(sound.played, expected) << scenario.name << ", step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, HoverFeedbackTest, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs unique names, hence the id and not the free-text name.
                             return std::string(info.param.id);
                         });

TEST(HoverFeedback, IndexStartsAtZeroAndMovesOnlyWhenSounding) {
    RecordingSound sound;
    HoverFeedback feedback(sound);
    EXPECT_EQ(feedback.hoverIndex(BarFamily::Top), 0);
    EXPECT_EQ(feedback.hoverIndex(BarFamily::Left), 0);
    feedback.backgroundEntered(BarFamily::Top);
    EXPECT_EQ(feedback.hoverIndex(BarFamily::Top), kHoverNone);
    EXPECT_EQ(feedback.hoverIndex(BarFamily::Left), 0);
    feedback.setSoundMode(SoundMute);
    EXPECT_FALSE(feedback.buttonEntered(BarFamily::Top, 4));
    EXPECT_EQ(feedback.hoverIndex(BarFamily::Top), kHoverNone);
    feedback.setSoundMode(SoundSpeaker);
    // Button 4 was already entered while muted; it sounds now because that entry left the index at
    // kHoverNone.
    EXPECT_TRUE(feedback.buttonEntered(BarFamily::Top, 4));
    EXPECT_EQ(feedback.hoverIndex(BarFamily::Top), 4);
}

} // namespace
