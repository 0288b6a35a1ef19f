// The zoom commands over the main window's zoom state.
#include "zoom_commands.h"

#include "command_table.h"

#include <gtest/gtest.h>

namespace {

// Only the view is set: a default state already has DisplayFit, factor 1, step 0 and CmdOverView,
// and outside ViewPhoto zooming in, out or to a ratio does nothing.
MainWindowState photoViewState() {
    MainWindowState state;
    state.activeView = ViewPhoto;
    return state;
}

// The factor is compared exactly, so the expected value must be the very float the command stores:
// 1:3 is 0.33f, and 1.0f / 3 would not match.
void expectZoom(const MainWindowState& state, DisplayMode mode, float factor, int step,
                int command) {
    EXPECT_EQ(state.displayMode, mode);
    EXPECT_EQ(state.zoomFactor, factor);
    EXPECT_EQ(state.zoomStep, step);
    EXPECT_EQ(state.zoomCommand, command);
}

// A step n above zero stands for the ratio (n + 1):1, so step 7 is 8:1 and the last one. The ids
// are written as numbers to pin their values too; renumbering the commands breaks this test.
TEST(ZoomIn, EightPressesFromOverViewEndAtEightToOne) {
    MainWindowState state = photoViewState();
    const struct {
        float factor;
        int command;
    } steps[] = {{2.0f, 32885}, {3.0f, 32886}, {4.0f, 32887}, {5.0f, 32888},
                 {6.0f, 32889}, {7.0f, 32890}, {8.0f, 32891}};
    for (int press = 0; press < 7; ++press) {
        SCOPED_TRACE(press + 1);
        EXPECT_TRUE(zoomIn(state));
        expectZoom(state, DisplayScaled, steps[press].factor, press + 1, steps[press].command);
    }
    EXPECT_FALSE(zoomIn(state)) << "the eighth press changes nothing";
    expectZoom(state, DisplayScaled, 8.0f, 7, CmdZoom8To1);
}

// A step -n stands for 1:(n + 1), so -1 is 0.5 and -7 is 0.125. The first press is checked by
// itself, which is why the loop counts from 2.
TEST(ZoomOut, EightPressesFromOverViewEndAtOneToEight) {
    MainWindowState state = photoViewState();
    EXPECT_TRUE(zoomOut(state));
    expectZoom(state, DisplayScaled, 0.5f, -1, CmdZoom1To2);
    for (int press = 2; press <= 7; ++press) {
        EXPECT_TRUE(zoomOut(state));
    }
    expectZoom(state, DisplayScaled, 0.125f, -7, CmdZoom1To8);
    EXPECT_FALSE(zoomOut(state));
    expectZoom(state, DisplayScaled, 0.125f, -7, CmdZoom1To8);
}

// False means that the step did not move, not that the state is untouched: at step 7 the mode
// still changes from DisplayFit to DisplayScaled.
TEST(ZoomInOut, AtTheEndOfTheTableStillEnterScaledMode) {
    MainWindowState state = photoViewState();
    state.zoomStep = 7;
    state.displayMode = DisplayFit;
    EXPECT_FALSE(zoomIn(state));
    EXPECT_EQ(state.displayMode, DisplayScaled);
}

TEST(FixedRatio, SetsItsFactorUnlessAlreadyChecked) {
    MainWindowState state = photoViewState();
    EXPECT_TRUE(zoomFixedRatio(state, CmdZoom1To3));
    expectZoom(state, DisplayScaled, 0.33f, -2, CmdZoom1To3);
    // Choosing the checked ratio again does nothing, even after the factor was changed behind
    // its back.
    state.zoomFactor = 5.0f;
    EXPECT_FALSE(zoomFixedRatio(state, CmdZoom1To3));
    EXPECT_EQ(state.zoomFactor, 5.0f);
    EXPECT_TRUE(zoomFixedRatio(state, CmdZoom6To1));
    expectZoom(state, DisplayScaled, 6.0f, 5, CmdZoom6To1);
    // These two ids are not fixed ratios, so they are refused and all four fields stay at 6:1.
    EXPECT_FALSE(zoomFixedRatio(state, CmdOverView));
    EXPECT_FALSE(zoomFixedRatio(state, CmdNormal));
    expectZoom(state, DisplayScaled, 6.0f, 5, CmdZoom6To1);
}

TEST(Normal, SetsOneToOneUnlessChecked) {
    MainWindowState state = photoViewState();
    // Zooming in first moves the factor and step off 1 and 0, so the reset shows.
    ASSERT_TRUE(zoomIn(state));
    EXPECT_TRUE(zoomNormal(state));
    expectZoom(state, DisplayScaled, 1.0f, 0, CmdNormal);
    EXPECT_FALSE(zoomNormal(state));
}

// The command is still CmdOverView at the first call, so it returns false, yet factor 3 and step 2
// go back to 1 and 0.
TEST(OverViewCommand, ResetsTheFactorEvenWhenAlreadyInOverView) {
    MainWindowState state = photoViewState();
    state.zoomFactor = 3.0f;
    state.zoomStep = 2;
    EXPECT_FALSE(zoomOverView(state));
    expectZoom(state, DisplayFit, 1.0f, 0, CmdOverView);

    ASSERT_TRUE(zoomFixedRatio(state, CmdZoom4To1));
    EXPECT_TRUE(zoomOverView(state));
    expectZoom(state, DisplayFit, 1.0f, 0, CmdOverView);
}

TEST(OverViewCommand, InTheIndexViewChangesTheModeWithoutRedrawing) {
    MainWindowState state;
    state.displayMode = DisplayScaled;
    state.zoomCommand = CmdNormal;
    EXPECT_FALSE(zoomOverView(state));
    expectZoom(state, DisplayFit, 1.0f, 0, CmdOverView);
}

TEST(ZoomCommands, ActOnlyWhileThePhotoViewIsShown) {
    // CmdOverView is missing from the list because it changes the state in the index view too.
    for (const int id :
         {int(CmdNormal), int(CmdZoomIn), int(CmdZoomOut), int(CmdZoom2To1), int(CmdZoom1To8)}) {
        SCOPED_TRACE(id);
        MainWindowState state;
        EXPECT_FALSE(runZoomCommand(state, id));
        expectZoom(state, DisplayFit, 1.0f, 0, CmdOverView);
    }
}

TEST(ZoomCommands, DispatchByIdAndRefuseOthers) {
    MainWindowState state = photoViewState();
    EXPECT_TRUE(runZoomCommand(state, CmdZoomIn));
    EXPECT_EQ(state.zoomCommand, CmdZoom2To1);
    // Fixed ratios and stepping share zoomStep: 1:5 sets -4, so one zoom out lands on 1:6.
    EXPECT_TRUE(runZoomCommand(state, CmdZoom1To5));
    EXPECT_EQ(state.zoomStep, -4);
    EXPECT_TRUE(runZoomCommand(state, CmdZoomOut));
    EXPECT_EQ(state.zoomCommand, CmdZoom1To6);
    EXPECT_TRUE(runZoomCommand(state, CmdNormal));
    EXPECT_EQ(state.zoomCommand, CmdNormal);
    EXPECT_TRUE(runZoomCommand(state, CmdOverView));
    EXPECT_EQ(state.displayMode, DisplayFit);
    const MainWindowState before = state;
    EXPECT_FALSE(runZoomCommand(state, CmdCopy));
    expectZoom(state, before.displayMode, before.zoomFactor, before.zoomStep, before.zoomCommand);
}

} // namespace
