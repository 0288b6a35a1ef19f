// The enable and check rules of the commands and the mask changes that feed them, as one table
// of scenarios: each runs a sequence of events from a fresh main window and then checks the
// masks and the state of chosen commands.
#include "enable_rules.h"

#include "command_table.h"
#include "index_rows.h"
#include "mask_changes.h"
#include "model_test_support.h"
#include "selection_commands.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace model_test;

namespace {

// Runs the main window's command rules without a window. Each scenario is a list of Step closures
// applied in order to a fresh World, whose state and store are what the rules work on: the steps
// call the mask change functions or set a state field directly, and commandState then derives each
// command's state from the result. The expected masks and command states are kept apart, because a
// command can be disabled while its bit is set. Two further tests go through the whole command
// table, for checkable items and for commands without a handler.
struct World {
    MainWindowState state;
    PhotoStore store;
};

using Step = std::function<void(World&)>;

// pingOk stands for the answer of the camera at start; with false the CameraBar mask is 1 instead
// of 3, which leaves Ping Port on but Load Index off.
Step started(bool pingOk) {
    return [pingOk](World& w) { onMainWindowCreated(w.state, pingOk); };
}

// Load Index with n photos received, the view showing `perRow` cells per row.
Step indexLoaded(std::uint32_t n, int perRow = 5) {
    // The calls follow the order of a real transfer: the choice, the emptied store, the ping
    // answer, the records, then the arrival.
    return [n, perRow](World& w) {
        onLoadIndexChosen(w.state);
        w.store.resetStore();
        onPingResult(w.state, true);
        // The store returns how many records it accepts, and the loop fills that many rather than
        // n.
        const std::uint32_t kept = w.store.beginIndexFill(n);
        for (std::uint32_t i = 0; i < kept; ++i) {
            w.store.fillIndexRecord(i, makeGradient(4, 4), 0);
        }
        w.store.endIndexFill();
        // Has to be set before onIndexReceived, which works out the rows for PREVIOUS and Next
        // from it: 8 photos at 2 per row make 4 rows, at 5 per row only 2.
        w.state.thumbsPerRow = perRow;
        onIndexReceived(w.state, w.store);
    };
}
// Begins like indexLoaded but breaks off after the ping, so the store stays as the reset left it
// and no record is filled.
Step indexFailed() {
    return [](World& w) {
        onLoadIndexChosen(w.state);
        w.store.resetStore();
        onPingResult(w.state, true);
        onIndexTransferFailed(w.state);
    };
}
Step photosDownloaded() {
    // Changes the state only; the records in the store remain the thumbnails that indexLoaded put
    // there.
    return [](World& w) { onPhotosDownloaded(w.state); };
}
Step showPhoto() {
    return [](World& w) { onShowPhotoView(w.state, w.store); };
}
Step returnToIndex() {
    // The return value is dropped because the scenarios judge the outcome by masks and commands.
    // After Open this step must change nothing.
    return [](World& w) { (void)onReturnToIndex(w.state, w.store); };
}
Step fileOpened() {
    return [](World& w) {
        // The store has to hold the photo before the two state changes, since onShowPhotoView also
        // looks at the store.
        w.store.fillFromFile(makeGradient(8, 8), QStringLiteral("A.BMP"), false, w.state);
        onFileOpened(w.state);
        onShowPhotoView(w.state, w.store);
    };
}
Step selectAllRecords() {
    // Touches the store and no mask. That is how a scenario can find Save disabled while the
    // FileBar mask is still 255.
    return [](World& w) { selectAll(w.store); };
}
Step zoomChosen(int id) {
    // Sets the field directly, so a zoom can be the current choice even while its command is
    // disabled, as it is at start for the ratios.
    return [id](World& w) { w.state.zoomCommand = id; };
}
Step transferRunning() {
    // Sets just the flag and leaves the masks alone, so commands that go off after this step do so
    // because of the running transfer.
    return [](World& w) { w.state.transferDispatching = true; };
}
Step allEnabled() {
    return [](World& w) { enableAllButtons(w.state); };
}
Step allDisabled() {
    return [](World& w) { disableAllButtons(w.state); };
}
Step portOpened() {
    // Starting without a camera, this raises the CameraBar mask from 1 to 3, as a successful ping
    // at start would.
    return [](World& w) { onPreferencePortOpened(w.state); };
}
Step portFailed() {
    // After a download this takes FileBar from 255 to 207, which turns Print off but keeps Save
    // on, and leaves just Ping Port on the camera bar.
    return [](World& w) { onPreferencePortFailed(w.state); };
}
Step pinged(bool ok) {
    // Sends a ping answer on its own, with no index load around it.
    return [ok](World& w) { onPingResult(w.state, ok); };
}
Step topRowAt(std::int32_t row) {
    // Moves the row without updating the PREVIOUS and Next bits. They follow with a later step,
    // such as returnToIndex, or the index arrival, which goes back to row 0.
    return [row](World& w) { w.state.topRow = row; };
}
Step next() {
    // The result, whether the view needs a repaint, is not needed here; the row and the NavBar
    // bits carry the effect.
    return [](World& w) { (void)nextRow(w.state, w.store); };
}
Step previous() {
    return [](World& w) { (void)previousRow(w.state, w.store); };
}
Step loadIndexChosen() {
    // The choice alone, without a transfer, to see what it does to the masks before anything
    // arrives: FileBar goes from 255 to 243, as the bits 4 and 8 for Save and Save As are cleared.
    return [](World& w) { onLoadIndexChosen(w.state); };
}

struct Expect {
    int id;
    bool enabled;
    // Left out, the check mark is not tested. Given, even as false, it also requires the command
    // to be checkable.
    std::optional<bool> checked = std::nullopt;
};

struct Scenario {
    const char* name;
    std::vector<Step> steps;
    // The order must match the indexes of enableMask. With nullopt the scenario checks commands
    // only, which suits cases about one or two buttons.
    std::optional<std::array<std::uint32_t, 4>> masks; // FileBar, CameraBar, ImageBar, NavBar
    std::vector<Expect> commands;
};

// The masks are written as sums of known bits, so a row can be followed by hand. After the start
// FileBar is 0xC3; an index adds the print bits 48 and gives 0xF3; downloaded photos add 12 for
// Save and Save As and give 255. In NavBar 7 stands for the bar switches, 8 for PREVIOUS and 16
// for Next, so 7 | 16 means that only Next can be used. ImageBar goes from 128 to 252 with the
// download, and the photo view adds 259, which makes 511.
const std::vector<Scenario>& scenarios() {
    // Built once on the first call. The steps keep no state of their own, so they can be run on
    // one World after another.
    static const std::vector<Scenario> table = {
        {"start, camera answers",
         {started(true)},
         {{0xC3, 3, 0, 7}},
         {{CmdExit, true},
          {CmdOpen, true},
          {CmdSave, false},
          {CmdSaveAs, false},
          {CmdPrint, false},
          {CmdPrintPreview, false},
          {CmdPreference, true},
          {CmdAbout, true},
          {CmdPingPort, true},
          {CmdLoadIndex, true},
          {CmdBulbMode, true},
          {CmdLoadImages, false},
          {CmdLoadAllImages, false},
          {CmdDeleteAll, false},
          {CmdSelectAll, false},
          {CmdCancelSelect, false},
          {CmdReturnToIndex, false},
          {CmdSaveAll, false},
          {CmdZoomIn, false},
          {CmdCopy, false},
          {CmdBright, false},
          {CmdSysBar, true},
          {CmdCameraBar, true},
          {CmdImageBar, true},
          {CmdPrevious, false},
          {CmdNext, false},
          {CmdOverView, true, true},
          {CmdNormal, true, false},
          {CmdZoom2To1, false, false},
          {CmdGrayBalance, false},
          {CmdOptions, true},
          {CmdPrintSetup, true},
          {CmdPrintPosition, true},
          {CmdHelp, true},
          {CmdHelpKey, true},
          {CmdAdjustAgc, true},
          {CmdF11Key, true},
          {CmdF12Key, true},
          {CmdEnableAllButtons, true},
          {CmdDocumentOpen, true},
          {CmdDocumentSave, true},
          {CmdPaste, false},
          {CmdCut, false},
          {CmdUndo, false},
          {CmdNextPane, false},
          {CmdPreviousPane, false},
          {12345, false}}},
        {"start, no camera",
         {started(false)},
         {{0xC3, 1, 0, 7}},
         {{CmdPingPort, true}, {CmdLoadIndex, false}, {CmdBulbMode, false}}},
        {"Load Index chosen clears Save and Save As",
         {started(true), allEnabled(), loadIndexChosen()},
         {{255 & ~12u, 127, 511, 31}},
         {{CmdSave, false}, {CmdSaveAs, false}, {CmdPrint, true}}},
        {"ping failure leaves only Ping Port on the camera bar",
         {started(true), allEnabled(), pinged(false)},
         {{255, 1, 511, 31}},
         {{CmdPingPort, true}, {CmdLoadIndex, false}, {CmdReturnToIndex, false}}},
        {"index of 5 received, 2 per row",
         {started(true), indexLoaded(5, 2)},
         {{0xF3, 63, 128, 7 | 16}},
         {{CmdSave, false},
          {CmdPrint, true},
          {CmdPrintPreview, true},
          {CmdCopy, true},
          {CmdLoadImages, true},
          {CmdLoadAllImages, true},
          {CmdDeleteAll, true},
          {CmdSelectAll, true},
          {CmdCancelSelect, true},
          {CmdReturnToIndex, false},
          {CmdSaveAll, false},
          {CmdNext, true},
          {CmdPrevious, false}}},
        // A new index is shown from row 0 whatever row the view was on.
        {"index received with the view on row 2 of 4: row 0, Next on",
         {started(true), topRowAt(2), indexLoaded(8, 2)},
         std::nullopt,
         {{CmdPrevious, false}, {CmdNext, true}}},
        {"index received with the view on the last row: row 0, Next on",
         {started(true), topRowAt(3), indexLoaded(8, 2)},
         std::nullopt,
         {{CmdPrevious, false}, {CmdNext, true}}},
        {"index of one row received",
         {started(true), allEnabled(), indexLoaded(3, 5)},
         std::nullopt,
         {{CmdPrevious, false}, {CmdNext, false}}},
        {"empty index received: both on",
         {started(true), indexLoaded(0, 5)},
         std::nullopt,
         {{CmdPrevious, true}, {CmdNext, true}}},
        {"Return To Index on the last row: PREVIOUS on",
         {started(true), indexLoaded(8, 2), showPhoto(), topRowAt(3), returnToIndex()},
         std::nullopt,
         {{CmdPrevious, true}, {CmdNext, false}}},
        {"Return To Index on row 0 of several: Next on",
         {started(true), indexLoaded(8, 2), showPhoto(), returnToIndex()},
         std::nullopt,
         {{CmdPrevious, false}, {CmdNext, true}}},
        {"Next onto the last row disables Next",
         {started(true), indexLoaded(4, 2), next()},
         std::nullopt,
         {{CmdPrevious, true}, {CmdNext, false}}},
        {"PREVIOUS onto row 0 disables PREVIOUS",
         {started(true), indexLoaded(4, 2), next(), previous()},
         std::nullopt,
         {{CmdPrevious, false}, {CmdNext, true}}},
        {"index transfer failed",
         {started(true), allEnabled(), indexFailed()},
         {{255 & ~12u, 127, 511, 7}},
         {{CmdPrevious, false}, {CmdNext, false}}},
        {"photos downloaded, index view: Save All on",
         {started(true), indexLoaded(3), photosDownloaded()},
         {{255, 63, 128 | 124, 7}},
         {{CmdSave, true},
          {CmdSaveAs, true},
          {CmdSaveAll, true},
          {CmdTurnRight, true},
          {CmdFlipHorizontal, true},
          {CmdZoomIn, false}}},
        {"Select All disables Save and Save As although FileBar has them",
         {started(true), indexLoaded(3), photosDownloaded(), selectAllRecords()},
         {{255, 63, 252, 7}},
         {{CmdSave, false}, {CmdSaveAs, false}, {CmdPrint, true}, {CmdSaveAll, true}}},
        {"photo view: Save All off, Return To Index and the zoom ratios on",
         {started(true), indexLoaded(3), photosDownloaded(), showPhoto()},
         {{255, 64 | 1, 252 | 259, 7}},
         {{CmdSaveAll, false},
          {CmdReturnToIndex, true},
          {CmdResize, true},
          {CmdLoadIndex, false},
          {CmdSelectAll, false},
          {CmdZoomIn, true},
          {CmdZoomOut, true},
          {CmdBright, true},
          {CmdZoom2To1, true, false},
          {CmdZoom1To8, true, false},
          {CmdGrayBalance, true},
          {CmdPrevious, false},
          {CmdNext, false}}},
        {"Save All needs a camera listing",
         {started(true), indexLoaded(3), photosDownloaded(),
          [](World& w) { w.state.imageSource = SourceFile; }},
         std::nullopt,
         {{CmdSaveAll, false}}},
        {"Save All needs a downloaded photo",
         {started(true), indexLoaded(3)},
         std::nullopt,
         {{CmdSaveAll, false}, {CmdSave, false}}},
        {"back in the index view",
         {started(true), indexLoaded(3, 5), photosDownloaded(), showPhoto(), returnToIndex()},
         {{255, 63, 252, 7}},
         {{CmdReturnToIndex, false},
          {CmdSelectAll, true},
          {CmdSaveAll, true},
          {CmdZoom2To1, false},
          {CmdOverView, true, true},
          {CmdCopy, true},
          {CmdBright, false},
          {CmdZoomIn, false},
          {CmdNext, false}}},
        {"after Open: Return To Index and Resize stay off although CameraBar has 64",
         {started(true), fileOpened()},
         {{255, 64 | 1, 255 | 259, 7}},
         {{CmdReturnToIndex, false},
          {CmdResize, false},
          {CmdSave, true},
          {CmdSaveAll, false},
          {CmdLoadIndex, false},
          {CmdPingPort, true},
          {CmdBright, true},
          {CmdTurnLeft, true},
          {CmdZoom4To1, true}}},
        {"Return To Index after Open does nothing",
         {started(true), fileOpened(), returnToIndex()},
         {{255, 64 | 1, 255 | 259, 7}},
         {{CmdReturnToIndex, false}, {CmdZoom4To1, true}}},
        {"the last zoom choice stays checked while disabled",
         {started(true), zoomChosen(CmdZoom4To1)},
         std::nullopt,
         {{CmdZoom4To1, false, true},
          {CmdZoom3To1, false, false},
          {CmdOverView, true, false},
          {CmdNormal, true, false}}},
        {"Normal checked",
         {started(true), zoomChosen(CmdNormal)},
         std::nullopt,
         {{CmdNormal, true, true}, {CmdOverView, true, false}}},
        {"a running transfer disables the camera commands and those that change the store",
         {started(true), indexLoaded(12), photosDownloaded(), transferRunning()},
         std::nullopt,
         {{CmdPingPort, false},      {CmdLoadIndex, false}, {CmdLoadImages, false},
          {CmdLoadAllImages, false}, {CmdBulbMode, false},  {CmdDeleteAll, false},
          {CmdPreference, false},    {CmdSelectAll, false}, {CmdCancelSelect, false},
          {CmdOpen, false},          {CmdSave, false},      {CmdSaveAll, false},
          {CmdPrint, false},         {CmdTurnRight, false}, {CmdExit, true},
          {CmdOptions, true},        {CmdPrintSetup, true}, {CmdPrintPosition, true},
          {CmdAbout, true},          {CmdHelp, true},       {CmdCopy, true},
          {CmdNext, true},           {CmdSysBar, true}}},
        {"a running transfer keeps the photo view's zooms",
         {started(true), indexLoaded(3), photosDownloaded(), showPhoto(), transferRunning()},
         std::nullopt,
         {{CmdZoomIn, true},
          {CmdZoomOut, true},
          {CmdZoom2To1, true},
          {CmdOverView, true, true},
          {CmdNormal, true, false},
          {CmdBright, false},
          {CmdReturnToIndex, false}}},
        {"enable all buttons",
         {started(false), allEnabled()},
         {{255, 127, 511, 31}},
         {{CmdSave, true},
          {CmdLoadIndex, true},
          {CmdBright, true},
          {CmdNext, true},
          {CmdReturnToIndex, true} /* not an opened file */,
          {CmdSaveAll, false}}},
        {"disable all buttons keeps the bar switches",
         {started(true), indexLoaded(3), allDisabled()},
         {{0, 0, 0, 7}},
         {{CmdExit, false},
          {CmdAbout, false},
          {CmdPingPort, true} /* always enabled */,
          {CmdSysBar, true},
          {CmdImageBar, true},
          {CmdNext, false},
          {CmdOptions, true},
          {CmdHelp, true}}},
        {"Preference: port opened",
         {started(false), portOpened()},
         {{0xC3, 3, 0, 7}},
         {{CmdLoadIndex, true}}},
        {"Preference: port failed",
         {started(true), indexLoaded(12, 2), photosDownloaded(), portFailed()},
         {{255 & ~48u, 1, 0, 7}},
         {{CmdPrint, false},
          {CmdSave, true},
          {CmdLoadIndex, false},
          {CmdCopy, false},
          {CmdNext, false}}},
    };
    // The reference stays valid because the table is static.
    return table;
}

TEST(EnableRules, EveryScenarioGivesItsMasksAndCommandStates) {
    for (const Scenario& scenario : scenarios()) {
        // Names the scenario in the message of a failed check, as they all share the same lines
        // below.
        SCOPED_TRACE(scenario.name);
        // A new folder per scenario, in place before the World is constructed. Destruction runs in
        // reverse order, so the World goes first, then the setting, and the folder last.
        QTemporaryDir runtime;
        ScopedEnv env{"XDG_RUNTIME_DIR", QFile::encodeName(runtime.path())};
        // Created inside the loop so that nothing carries over from the scenario before.
        World world;
        // The order matters: topRowAt before indexLoaded is undone by the arrival, while after
        // showPhoto it decides what returnToIndex enables.
        for (const Step& step : scenario.steps) {
            step(world);
        }
        if (scenario.masks) {
            // Compares the four masks as one array. A mismatch does not stop the test, so the
            // command checks below still run and show which buttons are affected.
            EXPECT_EQ(world.state.enableMask, *scenario.masks);
        }
        for (const Expect& expect : scenario.commands) {
            // Asked once after the last step, so a scenario sees the final state and not the ones
            // in between.
            const CommandState state = commandState(expect.id, world.state, world.store);
            EXPECT_EQ(state.enabled, expect.enabled) << "command " << expect.id;
            // Tests whether a value is present, not whether it is true; an expected false must get
            // inside as well.
            if (expect.checked) {
                EXPECT_TRUE(state.checkable) << "command " << expect.id;
                EXPECT_EQ(state.checked, *expect.checked) << "command " << expect.id;
            }
        }
    }
}

TEST(EnableRules, OnlyTheZoomItemsAreCheckable) {
    // No event has run on this state, so being checkable has to follow from the command itself,
    // even where the command is disabled.
    const MainWindowState state;
    const PhotoStore store;
    for (const Command& command : commandTable()) {
        // The ratios are matched by range, which relies on their ids lying together from
        // CmdZoom2To1 to CmdZoom1To8. A command of another kind given an id in between would be
        // expected to be checkable too.
        const bool zoomItem = command.id == CmdOverView || command.id == CmdNormal ||
                              (command.id >= CmdZoom2To1 && command.id <= CmdZoom1To8);
        EXPECT_EQ(commandState(command.id, state, store).checkable, zoomItem) << command.name;
    }
}

TEST(EnableRules, CommandsWithoutHandlerAreAlwaysDisabled) {
    World world;
    // With the mask bits for all buttons set, a command that is still disabled here is not off
    // merely because its bar bit is clear.
    enableAllButtons(world.state);
    for (const Command& command : commandTable()) {
        // Commands that have a handler are passed over: with all buttons enabled some of them are
        // still off, such as Save All when no photo has been downloaded.
        if (command.handler == CommandHandler::NoHandler) {
            EXPECT_FALSE(commandState(command.id, world.state, world.store).enabled)
                << command.name;
        }
    }
}

} // namespace
