// The main-window state: start values, setEnable and the top-bar switch.
#include "main_window_state.h"

#include <gtest/gtest.h>

namespace {

// Also pins the numbers behind several enumerators, so reordering or inserting one fails here. The
// start zoom command, 32881, is the one Return To Index restores in the fitted display mode.
TEST(MainWindowState, StartValues) {
    const MainWindowState state;
    EXPECT_EQ(state.imageSource, SourceNone);
    EXPECT_EQ(state.activeView, ViewIndex);
    EXPECT_EQ(state.zoomFactor, 1.0f);
    EXPECT_EQ(state.displayMode, DisplayFit);
    EXPECT_EQ(state.zoomCommand, 32881);
    EXPECT_EQ(state.zoomStep, 0);
    EXPECT_EQ(state.topRow, 0);
    EXPECT_FALSE(state.transferDispatching);
    EXPECT_EQ(static_cast<int>(SourceFile), 3);
    EXPECT_EQ(static_cast<int>(SourceCamera), 4);
    EXPECT_EQ(static_cast<int>(ViewPhoto), 2);
    EXPECT_EQ(static_cast<int>(DisplayScaled), 6);
}

TEST(SetEnable, AppliesEachOperation) {
    struct Case {
        int group;
        int op;
        std::uint32_t bits;
        std::uint32_t before;
        std::uint32_t after;
    };
    // Operations are given as plain numbers so that values without a meaning can be tried too.
    // Setting 0x101 in 0x010 gives 0x111, and clearing 24 from 31 leaves 7.
    const Case cases[] = {
        {FileBar, 1, 0x0F, 0xF0, 0x0F},     // assign
        {CameraBar, 4, 0x0F, 0xF0, 0x0F},   // assign as well
        {ImageBar, 2, 0x101, 0x010, 0x111}, // set bits
        {NavBar, 3, 24, 31, 7},             // clear bits
        {NavBar, 0, 24, 31, 31},            // any other op: nothing
        {NavBar, 5, 0, 31, 31},
        {NavBar, -1, 0, 31, 31},
    };
    for (const Case& c : cases) {
        MainWindowState state;
        // Just the tested group gets a value; the other masks keep their start value of zero, so a
        // write to the wrong group shows up in the loop below.
        state.enableMask[static_cast<std::size_t>(c.group)] = c.before;
        setEnable(state, c.group, c.op, c.bits);
        EXPECT_EQ(state.enableMask[static_cast<std::size_t>(c.group)], c.after)
            << "group " << c.group << " op " << c.op;
        for (int other = 0; other < 4; ++other) {
            if (other != c.group) {
                EXPECT_EQ(state.enableMask[static_cast<std::size_t>(other)], 0u);
            }
        }
    }
}

// Tries the first index past the four masks and a negative one, which would turn into a huge index
// if converted to an unsigned size.
TEST(SetEnable, IgnoresAGroupOutsideTheFour) {
    MainWindowState state;
    setEnable(state, 4, EnableAssign, 0xFF);
    setEnable(state, -1, EnableAssign, 0xFF);
    EXPECT_EQ(state.enableMask, (std::array<std::uint32_t, 4>{0, 0, 0, 0}));
}

// The result tells whether the shown bar changed, and a refused request must leave the bar as it
// was.
TEST(ShowTopBar, SwitchesOnlyToAnotherValidBar) {
    MainWindowState state;
    EXPECT_EQ(state.shownTopBar, TopBarSys);
    EXPECT_TRUE(showTopBar(state, TopBarCamera));
    EXPECT_EQ(state.shownTopBar, TopBarCamera);
    EXPECT_FALSE(showTopBar(state, TopBarCamera)) << "the visible bar again does nothing";
    EXPECT_FALSE(showTopBar(state, 3));
    EXPECT_FALSE(showTopBar(state, -1));
    EXPECT_EQ(state.shownTopBar, TopBarCamera);
    EXPECT_TRUE(showTopBar(state, TopBarImage));
    EXPECT_EQ(state.shownTopBar, TopBarImage);
}

} // namespace
