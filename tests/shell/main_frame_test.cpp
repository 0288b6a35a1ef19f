// CMainFrame: the command states through the events of the mask table, with and without a
// camera (the virtual camera on a pseudo-terminal as COM1), the view switch, the top bars, the
// status bar, TARN.CFG at start and at exit, the generic document keys and the busy animation.
#include "animation_clip.h"
#include "button_bar.h"
#include "color_parameter_file.h"
#include "command_table.h"
#include "file_fixtures.h"
#include "img_view.h"
#include "index_geometry.h"
#include "main_frame.h"
#include "mask_changes.h"
#include "picture_button.h"
#include "ping_port.h"
#include "qt_transfer_host.h"
#include "shell_test_support.h"
#include "status_panes.h"
#include "tarn_view.h"
#include "view_switch.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include <cstdlib>
#include <cstring>

namespace {

using test_support::readFile;

using Masks = std::array<std::uint32_t, 4>;

// The commands whose state the scenarios check: every bar button and the menu items with a
// handler in this window.
const std::vector<int> kCheckedCommands = {
    CmdExit,       CmdOpen,      CmdSave,         CmdSaveAs,        CmdPrint,      CmdPrintPreview,
    CmdPreference, CmdHelp,      CmdPingPort,     CmdLoadIndex,     CmdLoadImages, CmdLoadAllImages,
    CmdDeleteAll,  CmdSelectAll, CmdCancelSelect, CmdReturnToIndex, CmdZoomIn,     CmdZoomOut,
    CmdTurnRight,  CmdCopy,      CmdBright,       CmdSysBar,        CmdCameraBar,  CmdImageBar,
    CmdPrevious,   CmdNext,      CmdOverView,     CmdNormal,        CmdZoom2To1,   CmdZoom1To8,
    CmdBulbMode,   CmdSaveAll};

// The ids among kCheckedCommands whose actions are enabled.
std::vector<int> enabledCommands(const CMainFrame& frame) {
    // Reads the enabled flag of the actions, which is what the user sees, and not the masks. The
    // result follows the order of kCheckedCommands, so callers sort both sides before they
    // compare.
    std::vector<int> enabled;
    for (int id : kCheckedCommands) {
        if (frame.commandAction(id)->isEnabled()) {
            enabled.push_back(id);
        }
    }
    return enabled;
}

// Works on a copy, so lists can be compared without regard to order and the caller's own list
// stays as it is.
std::vector<int> sorted(std::vector<int> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

// NavBar's PREVIOUS/Next bits once an index of `count` photos arrived with topRow 0.
std::uint32_t navAfterIndex(std::uint32_t count, int thumbsPerRow) {
    // Guards the division below against a row count of zero or less.
    const int perRow = thumbsPerRow < 1 ? 1 : thumbsPerRow;
    // Rounds up to whole rows: 6 photos at 4 per row give (6 + 3) / 4 = 2 rows, and no photos give
    // 3 / 4 = 0 rows.
    const std::uint32_t rows = (count + perRow - 1) / perRow;
    // A single row cannot be scrolled, so neither bit is set.
    if (rows == 1) {
        return 7;
    }
    // With more rows only Next (16) is added, as the index stands at its top. An empty index gets
    // both bits, 7 | 24 = 31.
    return rows > 1 ? 7 | 16 : 7 | 24;
}

int visibleTopBars(const CMainFrame& frame) {
    int visible = 0;
    // topBar takes 0 to 2, the three bars that share one place at the top.
    for (int k = 0; k < 3; ++k) {
        visible += frame.topBar(k)->isVisible() ? 1 : 0;
    }
    return visible;
}

// Every file below folder, for checking that nothing was written.
QStringList filesBelow(const QString& folder) {
    // Paths with a Data folder in them are left out, so the list shows only what the program
    // wrote.
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.contains(QStringLiteral("/Data/"))) {
            files.append(path);
        }
    }
    // QDirIterator promises no order, and the lists are compared item by item.
    files.sort();
    return files;
}

// A double click as the window system delivers it: a press and a release, then the second
// press as a double-click event.
void doubleClick(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
}

class MainFrameTest : public ShellTest {};

TEST_F(MainFrameTest, StartsWithoutCameraWithOnlyPingPortOnTheCameraBar) {
    CMainFrame& window = makeFrame();
    EXPECT_FALSE(window.pingedAtStart());
    // The words belong to the file, camera, image and navigation bars, in this order. The camera
    // word 1 stands for Ping Port alone, as the list below confirms.
    EXPECT_EQ(window.state().enableMask, (Masks{0xC3, 1, 0, 7}));
    EXPECT_EQ(sorted(enabledCommands(window)),
              sorted({CmdExit, CmdOpen, CmdPreference, CmdHelp, CmdPingPort, CmdSysBar,
                      CmdCameraBar, CmdImageBar, CmdOverView, CmdNormal}));
    EXPECT_TRUE(window.commandAction(CmdOverView)->isChecked());
    EXPECT_FALSE(window.commandAction(CmdNormal)->isChecked());
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
}

// The start-up check says nothing in a box; the status bar says how to look again, until the
// next command.
TEST_F(MainFrameTest, WithoutACameraAtStartTheStatusBarSaysToPressF5) {
    CMainFrame& window = makeFrame();
    ASSERT_FALSE(window.pingedAtStart());
    EXPECT_EQ(window.statusPanes().messageText(),
              QStringLiteral("No camera found at start: press F5 to look again"));
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    attachCamera();
    // F5 is the key of Ping Port. The camera is attached only after the window was made, so it can
    // be found only by this second look.
    QTest::keyClick(&window, Qt::Key_F5);
    // Load Index (2) has joined Ping Port (1).
    EXPECT_EQ(window.state().enableMask[CameraBar], 3u);
    EXPECT_EQ(window.statusPanes().messageText(), QStringLiteral("Ready"));
}

TEST_F(MainFrameTest, StartsWithCameraWithLoadIndexEnabled) {
    // The camera must be there before makeFrame, because the window pings once while it starts.
    attachCamera();
    CMainFrame& window = makeFrame();
    EXPECT_TRUE(window.pingedAtStart());
    EXPECT_TRUE(window.link().isOpen());
    EXPECT_EQ(window.state().enableMask, (Masks{0xC3, 3, 0, 7}));
    EXPECT_TRUE(window.commandAction(CmdLoadIndex)->isEnabled());
    // Finding a camera is not enough for a download; the list of photos has to be loaded first.
    EXPECT_FALSE(window.commandAction(CmdLoadImages)->isEnabled());
}

TEST_F(MainFrameTest, PingPortFollowsTheCamera) {
    CMainFrame& window = makeFrame();
    // The starting value is asserted so that the 3 below can only come from the command.
    ASSERT_EQ(window.state().enableMask[CameraBar], 1u);
    attachCamera();
    window.runCommand(CmdPingPort);
    EXPECT_EQ(window.state().enableMask[CameraBar], 3u);
    EXPECT_TRUE(window.commandAction(CmdLoadIndex)->isEnabled());
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(MainFrameTest, LoadIndexReceivedEnablesTheListingCommands) {
    attachCamera({QStringLiteral("--count"), QStringLiteral("6")});
    CMainFrame& window = makeFrame();
    // F6 is the key of Load Index. The call returns only when the transfer has ended, so the
    // results can be checked right after it.
    QTest::keyClick(&window, Qt::Key_F6);
    ASSERT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    EXPECT_EQ(window.store().photoCount, 6u);
    EXPECT_EQ(window.state().imageSource, SourceCamera);
    // The number of thumbnails in a row is taken from the window, so the expected bits are worked
    // out from it and not fixed. With 4 in a row, 6 photos make two rows and the word is 7 | 16 =
    // 23.
    const std::uint32_t nav = navAfterIndex(6, window.state().thumbsPerRow);
    // The file word gains 48, and the two print commands appear in the list below. The camera word
    // is 1 | 2 | 62 = 63, as 62 already holds the 2; the bit 64 of Return To Index stays clear.
    EXPECT_EQ(window.state().enableMask, (Masks{0xC3 | 48, 1 | 2 | 62, 128, nav}));
    std::vector<int> expected = {CmdExit,      CmdOpen,      CmdPreference,   CmdHelp,
                                 CmdPingPort,  CmdLoadIndex, CmdLoadImages,   CmdLoadAllImages,
                                 CmdDeleteAll, CmdSelectAll, CmdCancelSelect, CmdCopy,
                                 CmdBulbMode,  CmdSysBar,    CmdCameraBar,    CmdImageBar,
                                 CmdOverView,  CmdNormal,    CmdPrint,        CmdPrintPreview};
    // Next is enabled only if the photos fill more than one row, which depends on the window.
    if ((nav & 16) != 0) {
        expected.push_back(CmdNext);
    }
    EXPECT_EQ(sorted(enabledCommands(window)), sorted(expected));
    EXPECT_EQ(window.statusPanes().pixelsText(), QStringLiteral("Pixels  =  640  *  480"));
    EXPECT_EQ(window.statusPanes().typeText(), QStringLiteral(" Type  =  BMP"));
    EXPECT_EQ(window.viewSwitch()->currentWidget(), window.viewSwitch()->indexView());
}

TEST_F(MainFrameTest, LoadIndexFailedClearsPreviousAndNextThenReturnsToAnEmptyIndex) {
    attachCamera({QStringLiteral("--refuse-index"), QStringLiteral("99")});
    CMainFrame& window = makeFrame();
    window.runCommand(CmdLoadIndex);
    // The list must match as a whole: a refused index brings up one box and not a second one for
    // the same failure.
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Connection Error !")});
    EXPECT_EQ(window.store().photoCount, 0u);
    // The failure clears PREVIOUS and Next; the Return To Index that ends every Load Index then
    // sets both again for an index of no rows, and gives the camera bar its listing buttons.
    EXPECT_EQ(window.state().enableMask, (Masks{0xC3, 1 | 2 | 62, 0, 7 | 24}));
    EXPECT_EQ(window.state().activeView, ViewIndex);
    EXPECT_EQ(window.statusPanes().pixelsText(), QStringLiteral("Pixels  =  0  *  0"));
}

TEST_F(MainFrameTest, LoadIndexWithTheCameraGoneSaysNoConnectionAndKeepsOnlyPingPort) {
    attachCamera();
    CMainFrame& window = makeFrame();
    ASSERT_TRUE(window.pingedAtStart());
    // The start-up ping left the link open. It is closed before the camera object goes, so Load
    // Index has to open the port again and finds no one there.
    window.link().CloseComm();
    camera.reset();
    window.runCommand(CmdLoadIndex);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("No Connection !")});
    // The camera word falls from 3 back to 1, so the user has to find a camera again before
    // loading.
    EXPECT_EQ(window.state().enableMask[CameraBar], 1u);
    EXPECT_FALSE(window.commandAction(CmdLoadIndex)->isEnabled());
    EXPECT_TRUE(window.commandAction(CmdPingPort)->isEnabled());
}

TEST_F(MainFrameTest, LoadImagesShowsThePhotoAndReturnToIndexComesBack) {
    attachCamera({QStringLiteral("--count"), QStringLiteral("3")});
    CMainFrame& window = makeFrame();
    window.runCommand(CmdLoadIndex);
    ASSERT_EQ(window.store().photoCount, 3u) << ui.messages.join(" | ").toStdString();
    // No photo was chosen by hand, so the command takes the current one, which is the first after
    // a new index.
    window.runCommand(CmdLoadImages);
    ASSERT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    EXPECT_TRUE(window.store().records[0].downloaded);
    EXPECT_EQ(window.state().activeView, ViewPhoto);
    EXPECT_EQ(window.viewSwitch()->currentWidget(), window.viewSwitch()->photoViewIfMade());
    // The camera word is 1 | 64 = 65: Ping Port and Return To Index stay while the listing bits
    // are gone. The image word 511 has its nine bits set.
    EXPECT_EQ(window.state().enableMask, (Masks{255, 1 | 64, 511, 7}));
    EXPECT_TRUE(window.commandAction(CmdReturnToIndex)->isEnabled());
    EXPECT_TRUE(window.commandAction(CmdZoom2To1)->isEnabled());
    EXPECT_TRUE(window.commandAction(CmdZoomIn)->isEnabled());
    EXPECT_FALSE(window.commandAction(CmdSelectAll)->isEnabled());
    EXPECT_FALSE(window.commandAction(CmdLoadImages)->isEnabled());
    EXPECT_EQ(window.statusPanes().pixelsText(), QStringLiteral("Pixels  =  640  *  480"));
    EXPECT_EQ(window.statusPanes().messageText(), QStringLiteral("Ready"));

    // A zoom ratio moves the check mark; Return To Index then checks "Normal ".
    window.runCommand(CmdZoom2To1);
    EXPECT_TRUE(window.commandAction(CmdZoom2To1)->isChecked());
    EXPECT_FALSE(window.commandAction(CmdOverView)->isChecked());

    window.runCommand(CmdReturnToIndex);
    EXPECT_EQ(window.state().activeView, ViewIndex);
    EXPECT_EQ(window.viewSwitch()->currentWidget(), window.viewSwitch()->indexView());
    // The listing bits are back and bit 64 is gone: 1 | 62 = 63.
    EXPECT_EQ(window.state().enableMask[CameraBar], 1u | 62u);
    // 259 is 256 + 2 + 1, so three bits are cleared and 511 becomes 252.
    EXPECT_EQ(window.state().enableMask[ImageBar], 511u & ~259u);
    EXPECT_FALSE(window.commandAction(CmdReturnToIndex)->isEnabled());
    EXPECT_FALSE(window.commandAction(CmdZoom2To1)->isEnabled());
    EXPECT_TRUE(window.commandAction(CmdNormal)->isChecked());
    EXPECT_TRUE(window.commandAction(CmdSelectAll)->isEnabled());
}

TEST_F(MainFrameTest, DoubleClickAndSpaceInTheIndexLoadImagesOnlyWhileThatCommandIsEnabled) {
    attachCamera({QStringLiteral("--count"), QStringLiteral("3")});
    CMainFrame& window = makeFrame();
    QTest::keyClick(&window, Qt::Key_F6);
    ASSERT_EQ(window.store().photoCount, 3u) << ui.messages.join(" | ").toStdString();
    CTarnView* view = window.viewSwitch()->indexView();

    // With every button disabled, Load Images is off: neither way downloads anything.
    QTest::keyClick(&window, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    // Without this check the test could pass only because the keys failed to disable anything.
    ASSERT_FALSE(window.commandAction(CmdLoadImages)->isEnabled());
    doubleClick(view, cellFrameRect(1, 0).center());
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(window.store().currentIndex, 1) << "the first press selected the cell";
    EXPECT_EQ(window.state().activeView, ViewIndex);
    // The press may move the selection, but it must not start a transfer while the command is off.
    for (std::uint32_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(window.store().records[i].downloaded) << i;
    }

    // Ping Port and Load Index bring it back: Space downloads the current photo and shows it.
    QTest::keyClick(&window, Qt::Key_F5);
    // Both steps are needed: Ping Port brings back only Load Index, and Load Index brings back the
    // listing commands. The new index also makes the first photo the current one again, which is
    // why Space then downloads record 0.
    QTest::keyClick(&window, Qt::Key_F6);
    ASSERT_TRUE(window.commandAction(CmdLoadImages)->isEnabled());
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Space);
    ASSERT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    EXPECT_TRUE(window.store().records[0].downloaded);
    EXPECT_EQ(window.state().activeView, ViewPhoto);

    // Back in the index, a double click on the third cell downloads that one.
    window.runCommand(CmdReturnToIndex);
    ASSERT_EQ(window.state().activeView, ViewIndex);
    doubleClick(view, cellFrameRect(2, 0).center());
    EXPECT_TRUE(window.store().records[2].downloaded);
    // The photo in between stays untouched, so the double click loaded the cell under the pointer
    // and nothing else.
    EXPECT_FALSE(window.store().records[1].downloaded);
    EXPECT_EQ(window.store().currentIndex, 2);
    EXPECT_EQ(window.state().activeView, ViewPhoto);
}

TEST_F(MainFrameTest, AfterOpenReturnToIndexStaysDisabled) {
    // Open is built by the file commands; here its effect is applied as that command applies
    // it: the store filled from a file, the masks of "Open: file loaded", showPhotoView.
    CMainFrame& window = makeFrame();
    auto photo = std::make_unique<CDibImage>(32, 24, 24);
    // calloc gives a black picture. The buffer is passed on to the image and is not freed here.
    photo->adoptBits(static_cast<std::uint8_t*>(std::calloc(1, photo->pixelBytes())));
    window.store().fillFromFile(std::move(photo), environment->filePath("opened.bmp"), false,
                                window.state());
    // This changes only the masks. The view is switched next, and updateCommandStates comes last
    // because the actions do not follow a change of the state on their own.
    onFileOpened(window.state());
    window.viewSwitch()->showPhotoView();
    window.updateCommandStates();
    // The mask bit of Return To Index is set and the action is disabled all the same, so the mask
    // does not decide alone: a picture from a file has no camera index to go back to.
    EXPECT_EQ(window.state().enableMask[CameraBar] & 64, 64u);
    EXPECT_FALSE(window.commandAction(CmdReturnToIndex)->isEnabled());
    window.runCommand(CmdReturnToIndex);
    // Running the disabled command directly must have no effect either, so the photo view stays.
    EXPECT_EQ(window.state().activeView, ViewPhoto);
    EXPECT_TRUE(window.commandAction(CmdZoom1To8)->isEnabled());
    EXPECT_EQ(window.statusPanes().pixelsText(), QStringLiteral("Pixels  =  32  *  24"));
}

TEST_F(MainFrameTest, PreferencePortFailureDisablesTheListing) {
    // Preference is built by the settings dialogs; its failure's mask change is applied here.
    attachCamera();
    CMainFrame& window = makeFrame();
    window.runCommand(CmdLoadIndex);
    ASSERT_GT(window.store().photoCount, 0u) << ui.messages.join(" | ").toStdString();
    // The index is loaded beforehand so that there are listing, print and copy commands to lose;
    // the result has to equal a start without a camera.
    onPreferencePortFailed(window.state());
    window.updateCommandStates();
    EXPECT_EQ(window.state().enableMask, (Masks{0xC3, 1, 0, 7}));
    EXPECT_EQ(sorted(enabledCommands(window)),
              sorted({CmdExit, CmdOpen, CmdPreference, CmdHelp, CmdPingPort, CmdSysBar,
                      CmdCameraBar, CmdImageBar, CmdOverView, CmdNormal}));
}

TEST_F(MainFrameTest, EnableAndDisableAllButtonsByTheirKeys) {
    CMainFrame& window = makeFrame();
    QTest::keyClick(&window, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    // All bits of the four words are set: 8 in the file word, 7 in the camera word, 9 in the image
    // word and 5 in the navigation word. No camera is attached, so this shows the masks at work
    // and not a ping.
    EXPECT_EQ(window.state().enableMask, (Masks{255, 127, 511, 31}));
    for (int id : {CmdLoadIndex, CmdLoadImages, CmdSelectAll, CmdCancelSelect, CmdReturnToIndex,
                   CmdZoomIn, CmdCopy, CmdPrevious, CmdNext, CmdTurnRight, CmdBright}) {
        EXPECT_TRUE(window.commandAction(id)->isEnabled()) << findCommand(id)->name;
    }
    // Without a handler (Open's taken away) a command stays disabled whatever the masks say, and
    // does nothing: no picker appears.
    window.setCommandHandler(CmdOpen, {});
    // Taking a handler away does not refresh the action; this call does.
    window.updateCommandStates();
    EXPECT_FALSE(window.commandAction(CmdOpen)->isEnabled());
    window.runCommand(CmdOpen);
    EXPECT_TRUE(ui.messages.isEmpty());

    QTest::keyClick(&window, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    // The lowest three bits of the navigation word survive, so the buttons that switch the top
    // bars keep working.
    EXPECT_EQ(window.state().enableMask, (Masks{0, 0, 0, 7}));
    // Ping Port and Help stay enabled with their words at 0, which leaves a way back from this
    // state. Open, Preference and Exit do not.
    EXPECT_EQ(sorted(enabledCommands(window)),
              sorted({CmdPingPort, CmdHelp, CmdSysBar, CmdCameraBar, CmdImageBar, CmdOverView,
                      CmdNormal}));
    // Exit is off now: neither its key path nor the command closes the window.
    window.runCommand(CmdExit);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(MainFrameTest, SelectAllAndCancelSelect) {
    attachCamera({QStringLiteral("--count"), QStringLiteral("4")});
    CMainFrame& window = makeFrame();
    window.runCommand(CmdLoadIndex);
    ASSERT_EQ(window.store().photoCount, 4u) << ui.messages.join(" | ").toStdString();
    // Ctrl+A is the key of Select All.
    QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
    for (std::uint32_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(window.store().records[i].selected);
    }
    EXPECT_TRUE(window.store().multiSelect);
    window.runCommand(CmdCancelSelect);
    // Cancel Select does not empty the selection: the first photo stays selected, and the loop
    // below checks that the other three are not.
    EXPECT_TRUE(window.store().records[0].selected);
    for (std::uint32_t i = 1; i < 4; ++i) {
        EXPECT_FALSE(window.store().records[i].selected);
    }
    EXPECT_FALSE(window.store().multiSelect);
}

TEST_F(MainFrameTest, NextAndPreviousScrollTheIndexRows) {
    attachCamera({QStringLiteral("--count"), QStringLiteral("32")});
    CMainFrame& window = makeFrame();
    window.runCommand(CmdLoadIndex);
    ASSERT_EQ(window.store().photoCount, 32u) << ui.messages.join(" | ").toStdString();
    // More than two rows are needed so that one step down does not depend on the very end of the
    // list. At 10 in a row, 32 photos would make 4 rows.
    ASSERT_GT(window.state().totalRows, 2);
    EXPECT_TRUE(window.commandAction(CmdNext)->isEnabled());
    EXPECT_FALSE(window.commandAction(CmdPrevious)->isEnabled());
    // Alt+Down scrolls by one row, after which there is something above and Previous comes on.
    QTest::keyClick(&window, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(window.state().topRow, 1);
    EXPECT_TRUE(window.commandAction(CmdPrevious)->isEnabled());
    QTest::keyClick(&window, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(window.state().topRow, 0);
    // Back at the top row, Previous has to go off again without a new index.
    EXPECT_FALSE(window.commandAction(CmdPrevious)->isEnabled());
}

TEST_F(MainFrameTest, OnlyOneTopBarIsEverVisible) {
    CMainFrame& window = makeFrame();
    EXPECT_EQ(window.state().shownTopBar, TopBarCamera);
    EXPECT_TRUE(window.topBar(TopBarCamera)->isVisible());
    EXPECT_EQ(visibleTopBars(window), 1);
    EXPECT_TRUE(window.leftBar()->isVisible());
    struct Step {
        Qt::Key key;
        int shown;
    };
    // Two keys are pressed twice in a row, as a second press must leave the bar visible and not
    // toggle it away.
    const Step steps[] = {{Qt::Key_1, TopBarSys},   {Qt::Key_3, TopBarImage},
                          {Qt::Key_3, TopBarImage}, {Qt::Key_2, TopBarCamera},
                          {Qt::Key_1, TopBarSys},   {Qt::Key_1, TopBarSys}};
    for (const Step& step : steps) {
        QTest::keyClick(&window, step.key, Qt::AltModifier);
        EXPECT_EQ(window.state().shownTopBar, step.shown);
        EXPECT_TRUE(window.topBar(step.shown)->isVisible());
        // Counting the bars catches an old bar that was not hidden, which the check of the new bar
        // alone would miss.
        EXPECT_EQ(visibleTopBars(window), 1);
    }
    // The left bar's switch buttons do the same.
    QTest::mouseClick(window.leftBar()->button(CmdImageBar), Qt::LeftButton);
    EXPECT_EQ(window.state().shownTopBar, TopBarImage);
    EXPECT_EQ(visibleTopBars(window), 1);
}

TEST_F(MainFrameTest, StatusBarStartsWithItsInitialTextsAndFollowsNotifications) {
    attachCamera();
    CMainFrame& window = makeFrame();
    ASSERT_TRUE(window.pingedAtStart());
    EXPECT_EQ(window.statusPanes().messageText(), QStringLiteral("Ready"));
    // The starting texts have a spacing of their own, different from the texts set later from a
    // photo; both are compared to the last blank.
    EXPECT_EQ(window.statusPanes().pixelsText(), QStringLiteral("Pixels  =   640   *   480 "));
    EXPECT_EQ(window.statusPanes().typeText(), QStringLiteral("Type  =   BMP        "));

    // Code 5 shows a waiting text and code 6 puts "Ready" back. Both leave the pixel and type
    // fields alone.
    window.statusNotification(5);
    EXPECT_EQ(window.statusPanes().messageText(),
              QStringLiteral("   Enhance  !      Please Waiting .........."));
    window.statusNotification(7); // no such code: nothing changes
    EXPECT_EQ(window.statusPanes().messageText(),
              QStringLiteral("   Enhance  !      Please Waiting .........."));
    EXPECT_EQ(window.statusPanes().pixelsText(), QStringLiteral("Pixels  =   640   *   480 "));
    window.statusNotification(6);
    EXPECT_EQ(window.statusPanes().messageText(), QStringLiteral("Ready"));

    // The record is filled in by hand, and the count is set to 1 so that record 0 counts as a
    // photo.
    window.store().photoCount = 1;
    window.store().records[0].width = 1024;
    window.store().records[0].height = 768;
    window.store().records[0].isJpeg = true;
    // Code 8 takes the size and type from the record, as the two fields below show, and does not
    // change the message.
    window.statusNotification(8);
    EXPECT_EQ(window.statusPanes().pixelsText(), QStringLiteral("Pixels  =  1024  *  768"));
    EXPECT_EQ(window.statusPanes().typeText(), QStringLiteral(" Type  =  JPG"));
    EXPECT_EQ(window.statusPanes().messageText(), QStringLiteral("Ready"));
}

TEST_F(MainFrameTest, FirstStartCreatesTarnCfgWithTheDefaultsAndExitWritesItBack) {
    const QString cfg = environment->filePath(QStringLiteral("TARN.CFG"));
    // The file must not exist yet, or the check below would not show that the start created it.
    ASSERT_FALSE(QFile::exists(cfg));
    CMainFrame& window = makeFrame();
    EXPECT_EQ(readFile(cfg), colorParameterFileBytes(kDefaultColorParameter));
    EXPECT_TRUE(ui.messages.isEmpty());

    // These changes live in memory only; the file gets them when the window closes.
    window.parameters().indexBackground = 3;
    window.parameters().photoBackground = 24;
    window.runCommand(CmdExit);
    EXPECT_FALSE(window.isVisible());
    const QByteArray written = readFile(cfg);
    // The size is checked before the content, so a file cut short shows up as such. The file has a
    // fixed length of 528 bytes.
    ASSERT_EQ(written.size(), 528);
    ColorParameter expected = kDefaultColorParameter;
    expected.indexBackground = 3;
    expected.photoBackground = 24;
    EXPECT_EQ(written, colorParameterFileBytes(expected));
    EXPECT_TRUE(ui.messages.isEmpty());
    // No temporary file is left beside it.
    EXPECT_EQ(filesBelow(environment->path()), QStringList{cfg});
}

TEST_F(MainFrameTest, AStoredConfigurationIsReadAtStart) {
    // The file is written and closed before makeFrame, since the window reads its settings while
    // it starts.
    ColorParameter stored = kDefaultColorParameter;
    stored.indexBackground = 12;
    QFile file(environment->filePath(QStringLiteral("TARN.CFG")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(colorParameterFileBytes(stored));
    file.close();
    CMainFrame& window = makeFrame();
    EXPECT_EQ(window.parameters().indexBackground, 12);
    EXPECT_NE(window.skins().indexBackgroundImage, nullptr);
}

TEST_F(MainFrameTest, ConfigurationThatCanBeNeitherReadNorWrittenIsReportedAtStartAndAtExit) {
    // A folder where TARN.CFG should be: it can be neither read nor created, nor replaced.
    ASSERT_TRUE(QDir(environment->path()).mkdir(QStringLiteral("TARN.CFG")));
    CMainFrame& window = makeFrame();
    // Reading and creating both fail, yet the user sees one box and not two.
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Color Parameter Error !")});
    EXPECT_EQ(ui.captions, QStringList{QStringLiteral("LUMETTA")});
    // The defaults stay in force, so the window is usable without a readable file.
    EXPECT_EQ(window.parameters().indexBackground, kDefaultColorParameter.indexBackground);
    closeFrame();
    // The second box comes from the attempt to write at exit; the failure does not keep the window
    // from closing.
    EXPECT_EQ(ui.messages, (QStringList{QStringLiteral("Color Parameter Error !"),
                                        QStringLiteral("Color Parameter Error !")}));
    EXPECT_TRUE(QFileInfo(environment->filePath(QStringLiteral("TARN.CFG"))).isDir());
}

TEST_F(MainFrameTest, CtrlNTouchesNeitherTheStoreNorAnySetting) {
    attachCamera({QStringLiteral("--count"), QStringLiteral("3")});
    CMainFrame& window = makeFrame();
    window.runCommand(CmdLoadIndex);
    ASSERT_EQ(window.store().photoCount, 3u) << ui.messages.join(" | ").toStdString();
    // The state is recorded after the index was loaded, so that only the effect of Ctrl+N can make
    // a difference. Files in the working folder and in the settings folder are listed apart.
    const QStringList filesBefore = filesBelow(environment->path());
    const QStringList settingsBefore = filesBelow(environment->settingsPath());
    const QByteArray cfgBefore = readFile(environment->filePath(QStringLiteral("TARN.CFG")));
    const Masks masksBefore = window.state().enableMask;

    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(window.store().photoCount, 3u);
    EXPECT_TRUE(window.store().records[0].selected);
    EXPECT_FALSE(window.store().records[0].downloaded);
    EXPECT_EQ(window.state().enableMask, masksBefore);
    EXPECT_EQ(filesBelow(environment->path()), filesBefore);
    EXPECT_EQ(filesBelow(environment->settingsPath()), settingsBefore);
    // The list of files would not show a file rewritten under the same name, so the content is
    // compared as well.
    EXPECT_EQ(readFile(environment->filePath(QStringLiteral("TARN.CFG"))), cfgBefore);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(window.document().documentNumber(), 2); // the first one, and Ctrl+N's
}

TEST_F(MainFrameTest, CtrlOAndCtrlSRunOpenAndSave) {
    CMainFrame& window = makeFrame();
    const QString picture = environment->filePath(QStringLiteral("PICTURE.BMP"));
    {
        CDibImage image(64, 48, 24);
        // The pixels are zeroed, which gives a valid black picture to save. The inner block lets
        // the image go before the program opens its file.
        image.adoptBits(static_cast<std::uint8_t*>(
            std::calloc(static_cast<std::size_t>(image.pixelBytes()), 1)));
        ASSERT_TRUE(image.Save(picture).ok());
    }
    // The answer has to be ready before the key is sent, because the file picker is asked for
    // within that call.
    ui.answerOpenFile(picture);
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(window.store().photoCount, 1u) << "Ctrl+O did not open the picture";
    EXPECT_EQ(window.state().imageSource, SourceFile);
    EXPECT_EQ(window.state().activeView, ViewPhoto);

    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    // The picture was opened from the working folder itself, so a file below IMG can only come
    // from the save.
    EXPECT_TRUE(QFileInfo::exists(environment->filePath(QStringLiteral("IMG/PICTURE.BMP"))))
        << "Ctrl+S did not save the photo";
    EXPECT_TRUE(ui.messages.contains(QStringLiteral("Save Successfully  !")))
        << ui.messages.join(" | ").toStdString();
}

TEST_F(MainFrameTest, RightClickShowsNoMenu) {
    CMainFrame& window = makeFrame();
    // The call goes through the base class, where the method is public; as it is virtual, it still
    // reaches the frame's own version.
    EXPECT_EQ(static_cast<QMainWindow&>(window).createPopupMenu(), nullptr);
    for (QWidget* target :
         {static_cast<QWidget*>(window.topBar(TopBarCamera)),
          static_cast<QWidget*>(window.leftBar()), static_cast<QWidget*>(&window)}) {
        QTest::mouseClick(target, Qt::RightButton, {}, QPoint(3, 3));
        // The context-menu event is sent by hand, so its handling is tested whether or not the
        // simulated click produced one.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3),
                                target->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(target, &event);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    EXPECT_EQ(window.state().enableMask, (Masks{0xC3, 1, 0, 7}));
}

TEST_F(MainFrameTest, BusyAnimationShowsFrameOneAndPlaysWhileBusy) {
    CMainFrame& window = makeFrame();
    AnimationClip* clip = window.busyAnimation();
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(clip->isOpen());
    EXPECT_EQ(clip->geometry(), busyAnimationRect());
    // The place is given a second time in numbers, independent of the helper: 60 pixels in from
    // the right end of the camera bar, 2 down, 46 square. A bar 700 wide would put it at x = 640.
    EXPECT_EQ(clip->geometry(), QRect(barPixelSize(ButtonBar::Camera).width() - 60, 2, 46, 46));
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->isPlaying());

    // The transfer host's busy calls drive it.
    window.transferHost().startBusy();
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_EQ(clip->currentFrame(), 1);
    // Three frame times and a margin of 50 ms, so at least one step must have happened: at 100 ms
    // a frame this waits 350 ms.
    QTest::qWait(clip->clip().frameIntervalMs * 3 + 50);
    EXPECT_NE(clip->currentFrame(), 1);
    window.transferHost().stopBusy();
    EXPECT_FALSE(clip->isPlaying());
    const int stoppedAt = clip->currentFrame();
    // The clip must keep the frame it stopped on, so the wait is longer than two frame times; a
    // timer left running would move it on.
    QTest::qWait(clip->clip().frameIntervalMs * 2 + 20);
    EXPECT_EQ(clip->currentFrame(), stoppedAt);
}

TEST_F(MainFrameTest, MissingClipShowsNoAnimation) {
    // A working folder without Data, and no installed data: nothing to show, nothing reported.
    environment.reset();
    // The argument leaves the Data folder out. The old environment is destroyed before this one is
    // made, so the two do not overlap.
    environment = std::make_unique<ShellEnvironment>(false);
    ASSERT_TRUE(environment->ok());
    MainFrameOptions options;
    options.showSplash = false;
    // The options are filled in by hand because the search list must hold only the empty folder;
    // data installed on the machine would otherwise be found.
    options.dataFolders = DataFolders({environment->path()});
    frame = std::make_unique<CMainFrame>(ui, sound, options);
    // The widget exists even without a clip, so callers can use the pointer and need only ask
    // whether a clip is open.
    ASSERT_NE(frame->busyAnimation(), nullptr);
    EXPECT_FALSE(frame->busyAnimation()->isOpen());
    EXPECT_FALSE(frame->transferHost().progressWindow()->isVisible());
    // A transfer still calls this when there is no clip, and it must then do nothing.
    frame->transferHost().startBusy();
    EXPECT_FALSE(frame->busyAnimation()->isPlaying());
    // The skins are blank frames and no backgrounds; the buttons have plain pictures.
    EXPECT_NE(frame->skins().frameLandscape, nullptr);
    EXPECT_EQ(frame->skins().indexBackgroundImage, nullptr);
    // Buttons without picture files still have a picture to draw.
    EXPECT_FALSE(frame->topBar(TopBarCamera)->button(CmdLoadIndex)->pictures().normal.isNull());
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(MainFrameTest, CameraCommandsDoNotStartWhileATransferDispatches) {
    attachCamera();
    CMainFrame& window = makeFrame();
    ASSERT_TRUE(window.commandAction(CmdLoadIndex)->isEnabled());
    // The flag is set by hand in place of a real transfer. The actions follow only after
    // updateCommandStates.
    window.state().transferDispatching = true;
    window.updateCommandStates();
    // Enable All Buttons is among them, since it could otherwise switch the camera commands back
    // on in the middle of a transfer.
    for (int id : {CmdPingPort, CmdLoadIndex, CmdSelectAll, CmdEnableAllButtons}) {
        EXPECT_FALSE(window.isCommandEnabled(id)) << findCommand(id)->name;
    }
    EXPECT_FALSE(window.commandAction(CmdLoadIndex)->isEnabled());
    EXPECT_TRUE(window.isCommandEnabled(CmdImageBar));
    window.runCommand(CmdLoadIndex);
    // The source is still none, which shows that the direct call did not start a transfer either.
    EXPECT_EQ(window.state().imageSource, SourceNone);
    // Closing now waits for the transfer: the cancel request is set and the window stays.
    window.close();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.transferHost().cancelRequested());
    // Clearing the flag does not close the window by itself; the pending close is carried out when
    // the next command ends.
    window.state().transferDispatching = false;
    window.runCommand(CmdImageBar); // the end of a command closes the window
    EXPECT_FALSE(window.isVisible());
}

TEST_F(MainFrameTest, DuringATransferTheBusyAnimationPlaysAndCameraCommandsShowDisabled) {
    // Paced like the real line, the index takes long enough to look at the window meanwhile.
    attachCamera({QStringLiteral("--baud"), QStringLiteral("115200"), QStringLiteral("--count"),
                  QStringLiteral("4")});
    CMainFrame& window = makeFrame();
    ASSERT_TRUE(window.pingedAtStart());
    struct Sample {
        bool playing;
        bool loadIndexEnabled;
        bool waitCursor;
    };
    std::vector<Sample> samples;
    QTimer probe;
    // runCommand does not return before the transfer is over, so the window can be watched only
    // from a timer. It fires because the transfer lets events through while it waits.
    QObject::connect(&probe, &QTimer::timeout, [&] {
        samples.push_back({window.busyAnimation()->isPlaying(),
                           window.commandAction(CmdLoadIndex)->isEnabled(),
                           window.transferHost().waitCursorDepth() > 0});
    });
    probe.start(20);
    window.runCommand(CmdLoadIndex);
    probe.stop();
    ASSERT_EQ(window.store().photoCount, 4u) << ui.messages.join(" | ").toStdString();
    // One sample with all three signs at the same moment is enough, since samples near the start
    // or the end may miss some of them. Without samples the result is false, and the message then
    // reads "0 samples".
    const bool seenBusy = std::any_of(samples.begin(), samples.end(), [](const Sample& s) {
        return s.playing && !s.loadIndexEnabled && s.waitCursor;
    });
    EXPECT_TRUE(seenBusy) << samples.size() << " samples";
    EXPECT_FALSE(window.busyAnimation()->isPlaying());
    EXPECT_TRUE(window.commandAction(CmdLoadIndex)->isEnabled());
    // A depth of 0 shows that each request for the wait cursor was matched by a release.
    EXPECT_EQ(window.transferHost().waitCursorDepth(), 0);
}

TEST_F(MainFrameTest, ClosingDuringADownloadCancelsItAndClosesWhenItEnds) {
    attachCamera({QStringLiteral("--baud"), QStringLiteral("115200"), QStringLiteral("--count"),
                  QStringLiteral("2")});
    CMainFrame& window = makeFrame();
    window.runCommand(CmdLoadIndex);
    ASSERT_EQ(window.store().photoCount, 2u) << ui.messages.join(" | ").toStdString();
    bool closedEarly = false;
    // The timer is set before the command because the command blocks. At 115200 baud and ten bits
    // a byte about 3500 bytes can pass in 300 ms, so the download is still running when the window
    // is closed.
    QTimer::singleShot(300, [&] {
        window.close(); // as the window's close button or a SIGTERM would
        // Visibility is noted at this moment, because after the command the window is closed in
        // either case.
        closedEarly = !window.isVisible();
    });
    window.runCommand(CmdLoadImages);
    EXPECT_FALSE(closedEarly) << "the window closed while the transfer was running";
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.store().records[0].downloaded) << "the cancelled photo was kept";
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    // A complete file of 528 bytes shows that the delayed close still went through the normal
    // writing of the settings.
    EXPECT_EQ(QFileInfo(environment->filePath(QStringLiteral("TARN.CFG"))).size(), 528);
}

TEST_F(MainFrameTest, APressInTheIndexViewRefreshesTheCommandStates) {
    attachCamera({QStringLiteral("--count"), QStringLiteral("3")});
    CMainFrame& window = makeFrame();
    // Save comes with the file commands; a handler stands in for it so its state can be seen.
    window.setCommandHandler(CmdSave, [] {});
    window.runCommand(CmdLoadIndex);
    ASSERT_EQ(window.store().photoCount, 3u) << ui.messages.join(" | ").toStdString();
    // Load Index leaves the bit of Save (4) clear, since 0xC3 | 48 does not contain it, so it is
    // set by hand. From here on the mask stays the same and only the selection can change the
    // state of Save.
    window.state().enableMask[FileBar] |= 4;
    window.updateCommandStates();
    ASSERT_TRUE(window.commandAction(CmdSave)->isEnabled());
    // A Ctrl+click on the second cell selects it too: with two selected, Save is off.
    CTarnView* view = window.viewSwitch()->indexView();
    QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, cellFrameRect(1, 0).center());
    EXPECT_TRUE(window.store().multiSelect);
    // No call to updateCommandStates stands between the click and this check, so the press itself
    // must have led to the refresh.
    EXPECT_FALSE(window.commandAction(CmdSave)->isEnabled());
    // A plain click replaces the selection by one cell, and Save comes back although its mask bit
    // was not touched.
    QTest::mouseClick(view, Qt::LeftButton, {}, cellFrameRect(2, 0).center());
    EXPECT_FALSE(window.store().multiSelect);
    EXPECT_TRUE(window.commandAction(CmdSave)->isEnabled());
}

} // namespace
