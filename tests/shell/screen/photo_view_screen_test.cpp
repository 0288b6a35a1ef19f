// Every command that changes the picture or the background, run through the real window on
// the test's X display: afterwards the screen, as the display server holds it, shows what the
// store and the window state hold. One case per command; each starts the window in the state
// the command needs (empty, a file shown, a camera index, a camera photo shown) and checks that
// the command changed what is shown, so that a view left unrepainted cannot pass.
#include "screen_test_support.h"

#include "command_ids.h"
#include "edit_dialogs.h"
#include "photo_edit.h"
#include "screen_grab.h"
#include "settings_devices.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <ostream>

namespace {

const std::array<QColor, 4> kFirstColours = {QColor(220, 30, 30), QColor(30, 200, 40),
                                             QColor(40, 60, 230), QColor(240, 220, 20)};
const std::array<QColor, 4> kSecondColours = {QColor(250, 140, 0), QColor(120, 0, 160),
                                              QColor(0, 200, 200), QColor(90, 90, 90)};

// Where the window stands before the command.
enum class Start {
    Empty,
    FileShown,
    CameraIndex,
    CameraPhotoShown,
    CameraPhotoAtOneToOne,
    CameraIndexAfterDownload
};

struct ScreenCase {
    const char* name;
    Start start;
    // The command, with the answers it needs prepared (test is the running fixture).
    std::function<void(class CommandsOnScreen& test)> run;
    // False only for a command that must leave the screen as it was (a cancelled dialog).
    bool changesScreen = true;
};

// A case prints as its name.
void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.name;
}

class CommandsOnScreen : public ScreenTest, public ::testing::WithParamInterface<ScreenCase> {
public:
    // What the cases' commands use.
    using ScreenTest::loadCurrentPhoto;
    using ScreenTest::openPicture;
    using ShellTest::camera;
    using ShellTest::frame;
    using ShellTest::ui;

    void prepareStart(Start start) {
        if (start == Start::Empty || start == Start::FileShown) {
            showFrame();
            if (start == Start::FileShown) {
                openPicture(first);
            }
            return;
        }
        showCameraIndex(3);
        if (start == Start::CameraIndex) {
            return;
        }
        loadCurrentPhoto();
        if (start == Start::CameraPhotoAtOneToOne) {
            frame->runCommand(CmdNormal);
            ASSERT_EQ(frame->state().displayMode, DisplayScaled);
        } else if (start == Start::CameraIndexAfterDownload) {
            frame->runCommand(CmdReturnToIndex);
            ASSERT_EQ(frame->state().activeView, ViewIndex);
        }
    }
    void run(int id) { frame->runCommand(id); }

    QString first;
    QString second;
};

TEST_P(CommandsOnScreen, TheScreenShowsTheStoreAfterTheCommand) {
    const ScreenCase& c = GetParam();
    first = writePicture(QStringLiteral("first.bmp"), QSize(320, 240), kFirstColours);
    second = writePicture(QStringLiteral("second.bmp"), QSize(240, 320), kSecondColours);
    prepareStart(c.start);
    if (HasFatalFailure()) {
        return;
    }
    expectScreenShowsStore();
    const QImage before = screenOfView();

    c.run(*this);

    expectScreenShowsStore();
    const QImage after = screenOfView();
    if (c.changesScreen) {
        EXPECT_GT(test_support::differingPixels(before, after), 0)
            << "the command changed nothing on the screen: this case proves nothing";
    } else {
        EXPECT_EQ(test_support::differingPixels(before, after), 0);
    }
    EXPECT_TRUE(ui.scriptDone());
}

// Preference on COM1, which names a device that does not exist (or no longer does): the store
// is emptied.
void preferenceOnAMissingPort(CommandsOnScreen& t) {
    PreferenceRecord chosen =
        preferencePresets(t.frame->link().portName(), t.frame->link().baudRate());
    chosen.portIndex = 0;
    t.ui.answerPreference(chosen);
    t.run(CmdPreference);
    EXPECT_EQ(t.frame->store().photoCount, 0u);
}

void openSecond(CommandsOnScreen& t) {
    t.openPicture(t.second);
}

const ScreenCase kCases[] = {
    {"OpenWithNoPictureShown", Start::Empty, [](CommandsOnScreen& t) { t.openPicture(t.first); }},
    {"OpenWithAPictureShown", Start::FileShown, openSecond},
    {"LoadImages", Start::CameraIndex, [](CommandsOnScreen& t) { t.loadCurrentPhoto(); }},
    {"TurnRight", Start::FileShown, [](CommandsOnScreen& t) { t.run(CmdTurnRight); }},
    {"TurnLeft", Start::FileShown, [](CommandsOnScreen& t) { t.run(CmdTurnLeft); }},
    {"Turn180", Start::FileShown, [](CommandsOnScreen& t) { t.run(CmdTurn180); }},
    {"FlipVertical", Start::FileShown, [](CommandsOnScreen& t) { t.run(CmdFlipVertical); }},
    {"FlipHorizontal", Start::FileShown, [](CommandsOnScreen& t) { t.run(CmdFlipHorizontal); }},
    {"TurnRightOfACameraPhoto", Start::CameraPhotoShown,
     [](CommandsOnScreen& t) { t.run(CmdTurnRight); }},
    {"TurnRightInTheIndex", Start::CameraIndexAfterDownload,
     [](CommandsOnScreen& t) { t.run(CmdTurnRight); }},
    {"FlipVerticalInTheIndex", Start::CameraIndexAfterDownload,
     [](CommandsOnScreen& t) { t.run(CmdFlipVertical); }},
    {"Resize", Start::CameraPhotoAtOneToOne,
     [](CommandsOnScreen& t) {
         t.ui.answerDialog<ResizeRecord>(QStringLiteral("resize"), ResizeRecord{3});
         t.run(CmdResize);
     }},
    {"BrightnessAndGammaOk", Start::CameraPhotoShown,
     [](CommandsOnScreen& t) {
         t.ui.answerDialog<develop::BrightnessGammaSettings>(
             QStringLiteral("brightness & gamma"),
             develop::BrightnessGammaSettings{60, 0, false, 0});
         t.run(CmdBright);
     }},
    {"BrightnessAndGammaCancel", Start::CameraPhotoShown,
     [](CommandsOnScreen& t) {
         t.ui.answerDialog<develop::BrightnessGammaSettings>(QStringLiteral("brightness & gamma"),
                                                             std::nullopt);
         t.run(CmdBright);
     },
     false},
    {"OptionsWithANewPhotoBackground", Start::FileShown,
     [](CommandsOnScreen& t) {
         t.ui.answerOptions(OptionsRecord{8, 12, SoundMute});
         t.run(CmdOptions);
     }},
    {"OptionsWithANewIndexBackground", Start::CameraIndex,
     [](CommandsOnScreen& t) {
         t.ui.answerOptions(OptionsRecord{15, 5, SoundMute});
         t.run(CmdOptions);
     }},
    {"ZoomIn", Start::FileShown, [](CommandsOnScreen& t) { t.run(CmdZoomIn); }},
    {"DeleteAll", Start::CameraIndex,
     [](CommandsOnScreen& t) {
         t.ui.answerEraseAll(true);
         t.run(CmdDeleteAll);
         EXPECT_EQ(t.frame->store().photoCount, 0u);
     }},
    {"SelectAll", Start::CameraIndex, [](CommandsOnScreen& t) { t.run(CmdSelectAll); }},
    {"ReturnToIndex", Start::CameraPhotoShown,
     [](CommandsOnScreen& t) { t.run(CmdReturnToIndex); }},
    {"PreferenceFailureWithAPictureShown", Start::FileShown, preferenceOnAMissingPort},
    {"PreferenceFailureWithACameraIndex", Start::CameraIndex,
     [](CommandsOnScreen& t) {
         t.camera->stop(SIGTERM);
         preferenceOnAMissingPort(t);
     }},
};

INSTANTIATE_TEST_SUITE_P(Commands, CommandsOnScreen, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
