// A command runs without a display: Load Index with no camera, run from the camera area's own
// handler over plain parts and a scripted Ui, shows the user what the real window shows and
// leaves the masks as the window leaves them.
#include "camera_commands.h"

#include "command_ids.h"
#include "command_registry.h"
#include "czel_comm.h"
#include "enable_rules.h"
#include "mask_changes.h"
#include "quiet_camera_side.h"
#include "shell_test_support.h"

#include <vector>

namespace {

class HeadlessCommandTest : public ShellTest {};

TEST_F(HeadlessCommandTest, LoadIndexWithoutACameraSaysNoConnectionAsTheWindowDoes) {
    // Headless: the camera area's handler over a closed link, the store and the masks of a
    // window whose camera answered at start and is gone now; run as the window runs a command,
    // when its rule enables it.
    CZelComm link;
    PhotoStore store;
    MainWindowState state;
    onMainWindowCreated(state, true);
    ColorParameter params{};
    test_support::ScriptedUi headlessUi;
    test_support::QuietHost host;
    test_support::QuietWindow window;
    CameraCommands commands(link, store, state, params, headlessUi, host, window);
    CommandHandlers registry;
    commands.registerHandlers(registry);
    ASSERT_TRUE(registry.contains(CmdLoadIndex));
    ASSERT_TRUE(commandState(CmdLoadIndex, state, store).enabled);
    registry.handler(CmdLoadIndex)();

    // The real window in the same working folder: its camera answers at start, then goes.
    attachCamera();
    CMainFrame& frame = makeFrame();
    ASSERT_TRUE(frame.pingedAtStart());
    frame.link().CloseComm();
    camera.reset();
    frame.runCommand(CmdLoadIndex);

    EXPECT_EQ(headlessUi.messages, QStringList{QStringLiteral("No Connection !")});
    EXPECT_EQ(headlessUi.captions, QStringList{QStringLiteral("LUMETTA")});
    EXPECT_EQ(headlessUi.messages, ui.messages);
    EXPECT_EQ(headlessUi.captions, ui.captions);
    EXPECT_EQ(state.enableMask, frame.state().enableMask);
    EXPECT_EQ(store.photoCount, frame.store().photoCount);
}

} // namespace
