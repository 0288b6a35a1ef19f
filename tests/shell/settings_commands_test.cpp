// The settings and camera dialogs run in the real main window with a scripted Ui: Options and
// the backgrounds and bar sound, Preference with the virtual camera on a chosen device and the
// reasons a port fails, About, Help through the desktop's URL handler, Bulb Mode and Delete All
// against the virtual camera, and the status bar's note about the ports a ping tried.
#include "button_bar.h"
#include "color_parameter_file.h"
#include "command_ids.h"
#include "czel_comm.h"
#include "dib_image.h"
#include "mask_changes.h"
#include "other_user.h"
#include "picture_button.h"
#include "settings_commands.h"
#include "settings_devices.h"
#include "settings_identity.h"
#include "shell_test_support.h"
#include "status_panes.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QProcess>
#include <QSettings>
#include <QTest>
#include <QUrl>

#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Masks = std::array<std::uint32_t, 4>;

// Writes a 24-bit BMP of one grey, width x height, at path (folders made as needed).
bool writeBitmap(const QString& path, int width, int height) {
    // mkpath succeeds when the folder already exists, so a second call with the same path just
    // writes the picture again. The Options test changes a background behind the window that way.
    QDir().mkpath(QFileInfo(path).path());
    CDibImage image(width, height, 24);
    // The size comes from the image's own row length, so the buffer and the image agree on the
    // stride. The widths used here (16, 20, 24 and 28) give 24-bit rows of 48, 60, 72 and 84
    // bytes, which are multiples of four and need no padding.
    const std::size_t bytes = static_cast<std::size_t>(image.RowBytes() * height);
    auto* pixels = static_cast<std::uint8_t*>(std::malloc(bytes));
    if (pixels == nullptr) {
        return false;
    }
    // The same value in every byte makes blue, green and red equal, so the picture is grey
    // whatever the channel order.
    std::memset(pixels, 120, bytes);
    // The buffer is handed to the image here and this function does not free it afterwards. Adding
    // a free after this call would leave the image pointing at released memory when Save reads it.
    image.adoptBits(pixels);
    return static_cast<bool>(image.Save(path));
}

// Receives the URLs the desktop would open.
class UrlCatcher final : public QObject {
    Q_OBJECT

public:
    // Qt finds the handler by the string "openUrl", which the compiler does not check, so the
    // method must stay a slot of that name taking one QUrl. Only the file scheme is caught; other
    // URLs would still go to the desktop.
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openUrl"); }
    // The registration holds for the whole process, so it is withdrawn with the object and the
    // next test starts without it.
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;

public slots:
    void openUrl(const QUrl& url) { opened << url; }
};

// The pointer arriving over a widget, as the window system reports it: an enter event, then a
// move.
void pointerTo(QWidget* widget) {
    // A point a few pixels inside the widget. The event constructors below take local, scene and
    // global positions, and the local point serves as the scene position too.
    const QPointF local(4, 4);
    const QPointF global = widget->mapToGlobal(local);
    QEnterEvent enter(local, local, global);
    // sendEvent delivers at once, without the event loop, so sounds and focus changes made
    // directly by the handlers can be checked as soon as pointerTo returns.
    QApplication::sendEvent(widget, &enter);
    QMouseEvent move(QEvent::MouseMove, local, local, global, Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Adds the camera and Preference helpers to the common shell fixture. A test queues its answers on
// ui before it runs the command, because the dialog is asked for and answered inside runCommand;
// messages and start values are read from ui afterwards.
class SettingsCommandsTest : public ShellTest {
protected:
    // The camera on a device no COM entry names yet: its own pseudo-terminal.
    void startCameraAlone(const QStringList& options = {QStringLiteral("--no-pace")}) {
        camera = std::make_unique<test_support::VcamProcess>(options);
        // ASSERT_TRUE may stand here because the helper returns void. On failure it leaves this
        // helper, not the calling test.
        ASSERT_TRUE(camera->started()) << camera->failure().toStdString();
    }
    // What the user hands back from Preference: the dialog's presets with COM entry `entry`
    // (0 to 3) chosen, and, when device is given, that entry standing for it.
    static PreferenceRecord chosenPort(CMainFrame& window, int entry,
                                       const QString& device = QString()) {
        // The presets are built from the port and rate the link has at this moment, so call this
        // after the window exists and after any change to the LUMETTA_COM variables.
        PreferenceRecord chosen =
            preferencePresets(window.link().portName(), window.link().baudRate());
        // Entries count from zero while port names count from one: entry 2 is COM3.
        chosen.portIndex = entry;
        if (!device.isEmpty()) {
            chosen.devices[static_cast<std::size_t>(entry)].device = device;
        }
        return chosen;
    }
};

// ---- Options

TEST_F(SettingsCommandsTest, OptionsWithUnchangedChoicesStillReloadsBothBackgrounds) {
    // A data folder of our own, so that the background files can change behind the window.
    environment.reset();
    // The old environment is reset first because a plain assignment would build the new one and
    // only then run the old one's destructor, letting the two overlap.
    environment = std::make_unique<ShellEnvironment>(false);
    ASSERT_TRUE(environment->ok());
    // Backgrounds 8 and 5 are read from BK08 and BK05. The two files get different widths, so a
    // width alone tells which file an image came from.
    ASSERT_TRUE(writeBitmap(environment->filePath("Data/BK08.bmp"), 16, 16));
    ASSERT_TRUE(writeBitmap(environment->filePath("Data/BK05.bmp"), 20, 20));
    CMainFrame& window = makeFrame();
    ASSERT_NE(window.skins().indexBackgroundImage, nullptr);
    ASSERT_NE(window.skins().photoBackgroundImage, nullptr);
    EXPECT_EQ(window.skins().indexBackgroundImage->width(), 16);
    EXPECT_EQ(window.skins().photoBackgroundImage->width(), 20);

    // The new widths differ from both old ones, so 24 and 28 below can only come from a fresh read
    // of the files.
    ASSERT_TRUE(writeBitmap(environment->filePath("Data/BK08.bmp"), 24, 24));
    ASSERT_TRUE(writeBitmap(environment->filePath("Data/BK05.bmp"), 28, 28));

    // Cancel changes nothing and reloads nothing.
    ui.answerOptions(std::nullopt);
    // The file on disk is now 24 wide, so an image still 16 wide shows that Cancel did not read it
    // again.
    window.runCommand(CmdOptions);
    EXPECT_EQ(window.skins().indexBackgroundImage->width(), 16);

    // OK with the presets as they were reloads both pictures.
    ui.answerOptions(OptionsRecord{8, 5, SoundWave});
    window.runCommand(CmdOptions);
    // optionsStart holds the values the form was opened with. They must be the window's current
    // choices, so that OK without a change hands back the same record.
    ASSERT_TRUE(ui.optionsStart.has_value());
    EXPECT_EQ(ui.optionsStart->indexBackground, 8);
    EXPECT_EQ(ui.optionsStart->photoBackground, 5);
    EXPECT_EQ(ui.optionsStart->soundMode, SoundWave);
    ASSERT_NE(window.skins().indexBackgroundImage, nullptr);
    ASSERT_NE(window.skins().photoBackgroundImage, nullptr);
    EXPECT_EQ(window.skins().indexBackgroundImage->width(), 24);
    EXPECT_EQ(window.skins().photoBackgroundImage->width(), 28);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
}

TEST_F(SettingsCommandsTest, OptionsChoosesBothBackgroundsAndTheyReachTarnCfgAtExit) {
    CMainFrame& window = makeFrame();
    ui.answerOptions(OptionsRecord{24, 24, SoundSpeaker});
    window.runCommand(CmdOptions);
    EXPECT_EQ(window.parameters().indexBackground, 24);
    EXPECT_EQ(window.parameters().photoBackground, 24);
    EXPECT_EQ(window.soundMode(), SoundSpeaker);
    // BK24 twice: two separate images of the same file.
    ASSERT_NE(window.skins().indexBackgroundImage, nullptr);
    ASSERT_NE(window.skins().photoBackgroundImage, nullptr);
    // The pointers are compared, not the pictures: each skin must own its image even when both
    // choices name the same file.
    EXPECT_NE(window.skins().indexBackgroundImage.get(), window.skins().photoBackgroundImage.get());
    EXPECT_EQ(window.skins().indexBackgroundImage->width(),
              window.skins().photoBackgroundImage->width());
    // TARN.CFG is written as the window closes, so the file can be loaded only after this call.
    closeFrame();
    // The record starts as zeros, so the 24s checked below must have come from the file.
    ColorParameter stored{};
    ASSERT_TRUE(loadColorParameters(environment->path(), stored));
    EXPECT_EQ(stored.indexBackground, 24);
    EXPECT_EQ(stored.photoBackground, 24);
}

TEST_F(SettingsCommandsTest, MuteStopsTheHoverSound) {
    CMainFrame& window = makeFrame();
    const QList<PictureButton*> switches = window.leftBar()->buttons();
    ASSERT_GE(switches.size(), 3);
    // The first hover goes to button 1, which leaves buttons 0 and 2 as buttons that did not sound
    // last. The steps below depend on that.
    pointerTo(switches[1]);
    EXPECT_EQ(sound.played, QStringList{QStringLiteral("wave")});
    // The list keeps growing over the test, so it is emptied to leave only the sounds made after
    // this point.
    sound.played.clear();

    ui.answerOptions(OptionsRecord{8, 5, SoundMute});
    window.runCommand(CmdOptions);
    EXPECT_EQ(window.soundMode(), SoundMute);
    // Both buttons differ from the one that sounded last, so the silence comes from Mute and not
    // from hovering over the same button again.
    pointerTo(switches[2]);
    pointerTo(switches[0]);
    EXPECT_TRUE(sound.played.isEmpty()) << sound.played.join(" ").toStdString();
    // The pointer and the focus still follow.
    EXPECT_TRUE(switches[0]->hasFocus());

    // Speaker beeps. (Mute left hoverIndex on the button that sounded last, index 1.)
    ui.answerOptions(OptionsRecord{8, 5, SoundSpeaker});
    window.runCommand(CmdOptions);
    // Button 2 was already hovered over during Mute. It beeps now because that silent hover did
    // not count as the last one sounded.
    pointerTo(switches[2]);
    EXPECT_EQ(sound.played, QStringList{QStringLiteral("beep")});
}

TEST_F(SettingsCommandsTest, BackgroundNinetyNineFromTarnCfgDrawsABackgroundOfTheTable) {
    // Only the two background numbers are damaged; the other fields keep their defaults, so
    // nothing else in the file can cause the fallback.
    ColorParameter damaged = kDefaultColorParameter;
    damaged.indexBackground = 99;
    damaged.photoBackground = -4;
    ASSERT_TRUE(saveColorParameters(environment->path(), damaged));
    CMainFrame& window = makeFrame();
    // A number outside the table is replaced by the default of its own field, not moved to the
    // nearest valid one: 99 becomes 8 rather than 24, and -4 becomes 5 rather than 1.
    EXPECT_EQ(window.parameters().indexBackground, 8);
    EXPECT_EQ(window.parameters().photoBackground, 5);
    ASSERT_NE(window.skins().indexBackgroundImage, nullptr);
    ASSERT_NE(window.skins().photoBackgroundImage, nullptr);
    EXPECT_EQ(window.skins().indexBackgroundLoaded, 1);

    // Whatever number the parameter set holds when Options opens, the lists show one of the
    // table, and what the form hands back is kept inside the table too.
    window.parameters().indexBackground = 99;
    // Three bad values at once. 99 falls back to 8; 25, one past the 24 that an earlier test sets
    // successfully, falls back to 5; and sound mode 7 ends as SoundMute.
    ui.answerOptions(OptionsRecord{99, 25, 7});
    window.runCommand(CmdOptions);
    ASSERT_TRUE(ui.optionsStart.has_value());
    EXPECT_EQ(ui.optionsStart->indexBackground, 8);
    EXPECT_EQ(window.parameters().indexBackground, 8);
    EXPECT_EQ(window.parameters().photoBackground, 5);
    EXPECT_EQ(window.soundMode(), SoundMute);
    EXPECT_NE(window.skins().indexBackgroundImage, nullptr);
}

// ---- Preference

TEST_F(SettingsCommandsTest, PreferenceWithoutACameraEmptiesTheIndexAndDisablesLoadIndex) {
    attachCamera({QStringLiteral("--count"), QStringLiteral("3")});
    CMainFrame& window = makeFrame();
    window.runCommand(CmdLoadIndex);
    ASSERT_EQ(window.store().photoCount, 3u) << ui.messages.join(" | ").toStdString();
    // The camera is stopped only after the index is loaded, so there are three photos for the
    // failing Preference to clear.
    camera->stop(SIGTERM);

    // COM 1 still names the camera's link, now gone.
    ui.answerPreference(chosenPort(window, 0));
    window.runCommand(CmdPreference);
    EXPECT_EQ(window.store().photoCount, 0u);
    EXPECT_FALSE(window.commandAction(CmdLoadIndex)->isEnabled());
    EXPECT_FALSE(window.commandAction(CmdBulbMode)->isEnabled());
    // All four mask words are compared, so a change to any button's bit shows here. The extra
    // parentheses keep the commas inside the braces from being read as separate macro arguments.
    EXPECT_EQ(window.state().enableMask, (Masks{0xC3, 1, 0, 7}));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("Com Port Error !\n\nCOM1 (")))
        << ui.messages[0].toStdString();
}

TEST_F(SettingsCommandsTest, PreferenceWithTheCameraOnAChosenDeviceEnablesLoadIndexAndBulbMode) {
    startCameraAlone();
    CMainFrame& window = makeFrame();
    // The camera is already running, but no COM entry points to its device, so the window's start
    // ping cannot have found it. This makes the later enabling the work of Preference alone.
    ASSERT_FALSE(window.commandAction(CmdLoadIndex)->isEnabled());
    // COM 2 is not set by the environment: the user picks the camera's device for it.
    qunsetenv("LUMETTA_COM2");
    // With its variable unset, COM2 opens in the dialog with the built-in device name, seen below
    // as /dev/ttyUSB1 with the source "default". The answer replaces that name with the camera's
    // device.
    ui.answerPreference(chosenPort(window, 1, camera->path()));
    window.runCommand(CmdPreference);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    ASSERT_TRUE(ui.preferenceStart.has_value());
    EXPECT_TRUE(ui.preferenceStart->devices[0].fromEnvironment);
    EXPECT_FALSE(ui.preferenceStart->devices[1].fromEnvironment);
    EXPECT_EQ(ui.preferenceStart->devices[1].device, QStringLiteral("/dev/ttyUSB1"));
    EXPECT_EQ(ui.preferenceStart->devices[1].source, QStringLiteral("default"));
    // The start ping left the link on COM2 at 115200.
    EXPECT_EQ(ui.preferenceStart->portIndex, 1);
    EXPECT_EQ(ui.preferenceStart->rateIndex, 4);

    EXPECT_TRUE(window.link().isOpen());
    EXPECT_EQ(window.link().devicePath(), camera->path());
    EXPECT_TRUE(window.commandAction(CmdLoadIndex)->isEnabled());
    EXPECT_TRUE(window.commandAction(CmdBulbMode)->isEnabled());
    // The choice is the setting Ports/COM2, which the next Load Index reaches the camera by.
    const QSettings settings(QString::fromLatin1(kSettingsOrganisation),
                             QString::fromLatin1(kSettingsApplication));
    // QSettings objects for the same organisation and application share their data within a
    // process, so the value the window stored is visible here without waiting for it to reach the
    // disk.
    EXPECT_EQ(settings.value(QStringLiteral("Ports/COM2")).toString(), camera->path());
    window.runCommand(CmdLoadIndex);
    // The camera was started without a photo count, so the test asks only for more than none.
    EXPECT_GT(window.store().photoCount, 0u) << ui.messages.join(" | ").toStdString();
}

// The port the user chose stays the port used: Ping Port and Load Index try it first, then COM1
// and COM2.
TEST_F(SettingsCommandsTest, AfterPreferenceOnComThreePingPortAndLoadIndexUseComThree) {
    startCameraAlone();
    CMainFrame& window = makeFrame();
    // No camera was found at start, so the port used from here on can only be the one chosen in
    // Preference.
    ASSERT_FALSE(window.pingedAtStart());
    qunsetenv("LUMETTA_COM3");
    ui.answerPreference(chosenPort(window, 2, camera->path()));
    window.runCommand(CmdPreference);
    ASSERT_TRUE(window.commandAction(CmdLoadIndex)->isEnabled())
        << ui.messages.join(" | ").toStdString();
    // The dialog's entry 2, counted from zero, is stored as port number 3, counted from one.
    EXPECT_EQ(window.state().chosenPort, 3);

    window.runCommand(CmdPingPort);
    EXPECT_EQ(window.link().portName(), QStringLiteral("COM3"));
    EXPECT_TRUE(window.commandAction(CmdLoadIndex)->isEnabled());
    window.runCommand(CmdLoadIndex);
    EXPECT_GT(window.store().photoCount, 0u) << ui.messages.join(" | ").toStdString();
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    EXPECT_EQ(window.link().portName(), QStringLiteral("COM3"));

    // With the camera gone, the status bar lists the ports in the order tried: COM3 first.
    camera->stop(SIGTERM);
    window.runCommand(CmdPingPort);
    const QString note = window.statusPanes().messageText();
    ASSERT_TRUE(note.startsWith(QStringLiteral("No camera found: COM3 ("))) << note.toStdString();
    // indexOf gives -1 for a missing name, so this order check alone would also pass if COM1 were
    // absent. The next check rules that out, and together they prove both names are listed.
    EXPECT_LT(note.indexOf(QStringLiteral("COM1")), note.indexOf(QStringLiteral("COM2")));
    EXPECT_GT(note.indexOf(QStringLiteral("COM1")), 0);
}

// A port that cannot be opened says why, after "Com Port Error !".
TEST_F(SettingsCommandsTest, PreferenceSaysWhyThePortCouldNotBeOpened) {
    startCameraAlone();
    CMainFrame& window = makeFrame();
    qunsetenv("LUMETTA_COM3");
    const QString missing = environment->filePath(QStringLiteral("no-such-device"));
    ui.answerPreference(chosenPort(window, 2, missing));
    window.runCommand(CmdPreference);

    // Busy: another program holds the camera's port.
    CZelComm other;
    // The second connection is opened by the test process itself, which is why the message is
    // expected to name this process's own id.
    ASSERT_TRUE(other.SetComm(camera->path(), 115200)) << other.lastOpenError().text.toStdString();
    ui.answerPreference(chosenPort(window, 2, camera->path()));
    window.runCommand(CmdPreference);
    other.CloseComm();

    // Messages pile up over both commands: index 0 belongs to the missing device and index 1 to
    // the busy one.
    ASSERT_EQ(ui.messages.size(), 2) << ui.messages.join(" | ").toStdString();
    EXPECT_EQ(ui.messages[0],
              QStringLiteral("Com Port Error !\n\nCOM3 (%1): no such device").arg(missing));
    // Only the start is compared, up to the comma after the process id, as the rest describes
    // whichever program runs the test. The two-value form of arg fills both places in one pass, so
    // a percent sign in the path cannot be taken for a place marker.
    EXPECT_TRUE(ui.messages[1].startsWith(
        QStringLiteral("Com Port Error !\n\nCOM3 (%1): in use by another program (process %2, ")
            .arg(camera->path(), QString::number(::getpid()))))
        << ui.messages[1].toStdString();
}

TEST_F(SettingsCommandsTest, PreferenceOnAPortWithoutPermissionNamesTheDialoutGroup) {
    // Root may open a device whatever its mode bits say, so the chmod below would refuse nothing
    // if the test ran as root.
    RUN_AS_AN_UNPRIVILEGED_USER_UNDER_ROOT();
    startCameraAlone();
    CMainFrame& window = makeFrame();
    qunsetenv("LUMETTA_COM3");
    // Mode 0 takes the permission from the owner too. The expected text also relies on the user
    // running the test not belonging to dialout.
    ASSERT_EQ(::chmod(camera->path().toLocal8Bit().constData(), 0), 0);
    ui.answerPreference(chosenPort(window, 2, camera->path()));
    window.runCommand(CmdPreference);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0],
              QStringLiteral("Com Port Error !\n\nCOM3 (%1): no permission to open it; the user is "
                             "not in the dialout group")
                  .arg(camera->path()));
}

TEST_F(SettingsCommandsTest, PreferenceWithACameraThatDoesNotAnswerSaysSo) {
    // A silent camera leaves a port that opens normally but gives no reply, so this reaches the
    // failure after opening rather than the open errors tested above.
    startCameraAlone({QStringLiteral("--silent")});
    CMainFrame& window = makeFrame();
    qunsetenv("LUMETTA_COM4");
    ui.answerPreference(chosenPort(window, 3, camera->path()));
    window.runCommand(CmdPreference);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(
        ui.messages[0],
        QStringLiteral("Com Port Error !\n\nCOM4 (%1): no camera answered").arg(camera->path()));
    // A port that opened but gave no answer must be closed again, or the window would go on
    // holding the device.
    EXPECT_FALSE(window.link().isOpen());
}

TEST_F(SettingsCommandsTest, PreferenceCancelledChangesNothing) {
    attachCamera({QStringLiteral("--count"), QStringLiteral("2")});
    CMainFrame& window = makeFrame();
    window.runCommand(CmdLoadIndex);
    ASSERT_EQ(window.store().photoCount, 2u);
    // A copy, not a reference: a reference would follow the window's state and the comparison
    // below would hold whatever the command did.
    const Masks masks = window.state().enableMask;
    ui.answerPreference(std::nullopt);
    window.runCommand(CmdPreference);
    EXPECT_EQ(window.store().photoCount, 2u);
    EXPECT_EQ(window.state().enableMask, masks);
    EXPECT_TRUE(ui.messages.isEmpty());
}

// ---- About and Help

TEST_F(SettingsCommandsTest, AboutShowsTheVersionLibrariesSettingsAndWorkingFolder) {
    CMainFrame& window = makeFrame();
    window.runCommand(CmdAbout);
    ASSERT_TRUE(ui.about.has_value());
    EXPECT_EQ(ui.about->program, QStringLiteral("Lumetta"));
    // Only the presence of a version is checked, so a new release number does not break the test.
    EXPECT_FALSE(ui.about->version.isEmpty());
    EXPECT_TRUE(ui.about->copyright.startsWith(QStringLiteral("Copyright")));
    EXPECT_TRUE(QFileInfo(ui.about->iconPath).isFile()) << ui.about->iconPath.toStdString();
    ASSERT_FALSE(ui.about->libraries.isEmpty());
    EXPECT_TRUE(ui.about->libraries[0].startsWith(QStringLiteral("Qt %1").arg(qVersion())));
    EXPECT_TRUE(ui.about->libraries.last().startsWith(QStringLiteral("zelcolor ")));
    EXPECT_TRUE(ui.about->settingsFile.startsWith(environment->settingsPath()))
        << ui.about->settingsFile.toStdString();
    // QDir compares folders rather than strings, so a trailing slash or similar difference in
    // spelling does not matter.
    EXPECT_EQ(QDir(ui.about->workingFolder), QDir(environment->path()));
}

TEST_F(SettingsCommandsTest, HelpOpensTheManualInTheBrowser) {
    ASSERT_TRUE(QDir(environment->path()).mkpath(QStringLiteral("help")));
    QFile manual(environment->filePath(QString::fromLatin1(kManualFile)));
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.write("<html><body>Lumetta</body></html>");
    manual.close();
    // The catcher must exist before the command runs; otherwise the file URL would go to the real
    // desktop.
    UrlCatcher catcher;
    CMainFrame& window = makeFrame();
    window.runCommand(CmdHelp);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    ASSERT_EQ(catcher.opened.size(), 1);
    // Canonical paths resolve symbolic links on both sides, so the check is about the file itself
    // and not the route to it.
    EXPECT_EQ(QFileInfo(catcher.opened[0].toLocalFile()).canonicalFilePath(),
              QFileInfo(manual).canonicalFilePath());
}

TEST_F(SettingsCommandsTest, HelpFindsTheInstalledManualWhenTheWorkingFolderHasNone) {
    QTemporaryDir installed;
    ASSERT_TRUE(installed.isValid());
    ASSERT_TRUE(QDir(installed.path()).mkpath(QStringLiteral("help")));
    QFile manual(QDir(installed.path()).filePath(QString::fromLatin1(kManualFile)));
    // Opening for writing creates an empty file, which is enough: the search depends on the file
    // being there, not on its content.
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.close();
    UrlCatcher catcher;
    MainFrameOptions options;
    options.showSplash = false;
    // The folders are searched in this order. The working folder has no manual, so the search must
    // go on to the second. The frame is built by hand here because makeFrame takes no folder list.
    options.dataFolders = DataFolders({environment->path(), installed.path()});
    frame = std::make_unique<CMainFrame>(ui, sound, options);
    frame->runCommand(CmdHelp);
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0], QUrl::fromLocalFile(QFileInfo(manual).absoluteFilePath()));
}

TEST_F(SettingsCommandsTest, HelpInTheRunFolderOpensTheSourceTreesManual) {
    // The working folder scripts/run makes (it starts the release build's program, here only
    // asked for its usage): the manual is reached through its link help.
    const QString source = QStringLiteral(LUMETTA_SOURCE_ROOT);
    if (!QFileInfo(source + QStringLiteral("/build/release/shell/lumetta")).isExecutable()) {
        GTEST_SKIP() << "scripts/run needs the release build";
    }
    QTemporaryDir runFolder;
    ASSERT_TRUE(runFolder.isValid());
    QProcess run;
    // Error output is merged into standard output, so the single readAll below shows everything
    // the script said if it fails.
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral("bash"),
              {source + QStringLiteral("/scripts/run"), QStringLiteral("--no-build"),
               QStringLiteral("--no-camera"), QStringLiteral("--dir"), runFolder.path(),
               QStringLiteral("--"), QStringLiteral("--help")});
    ASSERT_TRUE(run.waitForFinished(30000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAll().toStdString();

    UrlCatcher catcher;
    MainFrameOptions options;
    options.showSplash = false;
    options.dataFolders = DataFolders({runFolder.path()});
    frame = std::make_unique<CMainFrame>(ui, sound, options);
    frame->runCommand(CmdHelp);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    ASSERT_EQ(catcher.opened.size(), 1);
    // The run folder reaches the manual through a link, so the opened path and the source path
    // differ as text and match only once the links are resolved.
    EXPECT_EQ(QFileInfo(catcher.opened[0].toLocalFile()).canonicalFilePath(),
              QFileInfo(source + QStringLiteral("/docs/manual/index.html")).canonicalFilePath());
}

TEST_F(SettingsCommandsTest, HelpWithoutAManualSaysWhereItLooked) {
    UrlCatcher catcher;
    CMainFrame& window = makeFrame();
    window.runCommand(CmdHelp);
    EXPECT_TRUE(catcher.opened.isEmpty());
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("The manual is not installed.")));
    // The message must name the full path tried, so that the user can see where a manual would be
    // found.
    EXPECT_TRUE(ui.messages[0].contains(QDir(environment->path()).filePath(kManualFile)))
        << ui.messages[0].toStdString();
}

// ---- Bulb Mode

TEST_F(SettingsCommandsTest, BulbModeSetWithNineSendsLevelNine) {
    attachCamera();
    CMainFrame& window = makeFrame();
    ASSERT_TRUE(window.commandAction(CmdBulbMode)->isEnabled());
    // 0 is out of range and keeps the dialog open without a word to the camera; 9 is set.
    ui.answerExposure({0, 9});
    // The key is used instead of runCommand so that the F4 shortcut is tested along with the
    // dialog.
    QTest::keyClick(&window, Qt::Key_F4);
    EXPECT_EQ(ui.messages, (QStringList{QStringLiteral("The Range : 1 ~ 9"),
                                        QStringLiteral("Set Successfully ! ")}));
    // Each pair is a level the dialog tried and whether that closed it: 0 was refused and left it
    // open, then 9 was accepted.
    EXPECT_EQ(ui.exposureSets, (std::vector<std::pair<int, bool>>{{0, false}, {9, true}}));
    EXPECT_TRUE(camera->log().contains(QStringLiteral("exposure level 9")))
        << camera->log().toStdString();
    EXPECT_FALSE(camera->log().contains(QStringLiteral("exposure level 0")));
}

TEST_F(SettingsCommandsTest, BulbModeThatFailsKeepsTheDialogOpen) {
    attachCamera();
    CMainFrame& window = makeFrame();
    // The camera goes away after the window has found it, so the command can still open its dialog
    // and fails only when the level is sent.
    camera->stop(SIGTERM);
    // Two answers are queued, and the second is used only if the dialog is still open after the
    // first failure. Two messages therefore prove that it stayed open.
    ui.answerExposure({5, 5});
    window.runCommand(CmdBulbMode);
    EXPECT_EQ(ui.messages,
              (QStringList{QStringLiteral("Fail to set  !"), QStringLiteral("Fail to set  !")}));
    EXPECT_EQ(ui.exposureSets, (std::vector<std::pair<int, bool>>{{5, false}, {5, false}}));
}

// ---- Delete All

TEST_F(SettingsCommandsTest, DeleteAllConfirmedErasesTheCamera) {
    attachCamera({QStringLiteral("--count"), QStringLiteral("4")});
    CMainFrame& window = makeFrame();
    window.runCommand(CmdLoadIndex);
    ASSERT_EQ(window.store().photoCount, 4u) << ui.messages.join(" | ").toStdString();
    ui.answerEraseAll(true);
    window.runCommand(CmdDeleteAll);
    EXPECT_EQ(window.store().photoCount, 0u);
    EXPECT_TRUE(ui.messages.isEmpty());
    // The first zero could be the window's own list being cleared. Loading again asks the camera,
    // so the second zero shows that the photos are gone there too.
    window.runCommand(CmdLoadIndex);
    EXPECT_EQ(window.store().photoCount, 0u);
    EXPECT_TRUE(camera->log().contains(QStringLiteral("erasing all 4 photos")))
        << camera->log().toStdString();
}

TEST_F(SettingsCommandsTest, DeleteAllRefusedErasesNothingAndSelectsTheFirstPhotoAlone) {
    attachCamera({QStringLiteral("--count"), QStringLiteral("4")});
    CMainFrame& window = makeFrame();
    window.runCommand(CmdLoadIndex);
    ASSERT_EQ(window.store().photoCount, 4u);
    // The current photo is moved away from the first one, so that the return to index 0 after the
    // refusal can be seen.
    window.store().currentIndex = 2;
    ui.answerEraseAll(false);
    window.runCommand(CmdDeleteAll);
    EXPECT_EQ(window.store().photoCount, 4u);
    EXPECT_EQ(window.store().currentIndex, 0u);
    EXPECT_FALSE(window.store().multiSelect);
    // Photo 0 must be selected and photos 1 to 3 must not. The index is printed with a failure to
    // tell which record was wrong.
    for (std::uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(window.store().records[i].selected, i == 0) << i;
    }
    // Loading again reads the count from the camera, so the four photos are proved to be there and
    // not just left over in the window's list.
    window.runCommand(CmdLoadIndex);
    EXPECT_EQ(window.store().photoCount, 4u);
    EXPECT_FALSE(camera->log().contains(QStringLiteral("erasing")));
}

TEST_F(SettingsCommandsTest, DeleteAllOnAnEmptyIndexDoesNothing) {
    attachCamera();
    CMainFrame& window = makeFrame();
    // The buttons are enabled by hand so that a disabled command cannot be the reason nothing
    // happens; the empty index has to be.
    enableAllButtons(window.state());
    ASSERT_EQ(window.store().photoCount, 0u);
    window.runCommand(CmdDeleteAll);
    // The script prepared no answer: a dialog would have failed the test.
    EXPECT_TRUE(ui.calls.empty() || ui.calls.back().kind != QStringLiteral("erase all"));
    EXPECT_FALSE(camera->log().contains(QStringLiteral("erasing")));
}

// ---- The ports a ping tried, in the status bar

TEST_F(SettingsCommandsTest, PingPortWithoutACameraSaysWhichPortsItTriedUntilTheNextCommand) {
    CMainFrame& window = makeFrame();
    window.runCommand(CmdPingPort);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(
        window.statusPanes().messageText(),
        QStringLiteral("No camera found: COM1 (%1): no such device; COM2 (%2): no such device")
            .arg(environment->filePath(QStringLiteral("no-such-port-1")),
                 environment->filePath(QStringLiteral("no-such-port-2"))));
    window.runCommand(CmdImageBar);
    EXPECT_EQ(window.statusPanes().messageText(), QStringLiteral("Ready"));
}

TEST_F(SettingsCommandsTest, TheNoCameraNoteIsReadableInFullAtTheDefaultWindowSize) {
    CMainFrame& window = makeFrame();
    // How the note wraps depends on the pane's width, so the result is meaningful only at the
    // default window size.
    ASSERT_EQ(window.width(), CMainFrame::kInitialWidth);
    window.runCommand(CmdPingPort);
    // Layout changes are carried out through posted events. Without this call the pane could still
    // have its old one-line geometry when it is measured.
    QApplication::processEvents();
    QLabel* pane = window.statusPanes().pane(0);
    ASSERT_NE(pane, nullptr);
    const QString note = window.statusPanes().messageText();
    ASSERT_TRUE(note.endsWith(QStringLiteral("no such device"))) << note.toStdString();
    const QFontMetrics metrics(pane->font());
    // A note that fitted on one line would pass the height check without any wrapping, so the test
    // first makes sure that the text is wider than the pane.
    ASSERT_GT(metrics.horizontalAdvance(note), pane->contentsRect().width())
        << "the note fits on one line: this test shows nothing";
    // The whole text, wrapped, fits into the pane as it stands in the window.
    const QRect needed = metrics.boundingRect(QRect(0, 0, pane->contentsRect().width(), 10000),
                                              Qt::TextWordWrap, note);
    // The text is measured at the pane's real width in a rectangle 10000 pixels high, so the
    // height found is what the wrapped text needs and is not cut off by the rectangle.
    EXPECT_LE(needed.height(), pane->contentsRect().height())
        << "the pane shows " << pane->contentsRect().height() << " of " << needed.height()
        << " pixels";
    // Both values are in the parent's coordinates. A pane could be tall enough for the text and
    // still run past the bottom of its parent, which would hide the last line.
    EXPECT_LE(pane->geometry().bottom(), pane->parentWidget()->contentsRect().bottom());
    EXPECT_EQ(pane->toolTip(), note);
    // The next command gives the pane its one line back.
    window.runCommand(CmdImageBar);
    EXPECT_EQ(pane->toolTip(), QStringLiteral("Ready"));
}

TEST_F(SettingsCommandsTest, LoadIndexWithASilentCameraSaysNoCameraAnswered) {
    attachCamera({QStringLiteral("--silent")});
    CMainFrame& window = makeFrame();
    // The start ping gets no answer from a silent camera, so Load Index would be disabled.
    // Enabling it by hand lets the command run and make its own attempt.
    enableAllButtons(window.state());
    window.runCommand(CmdLoadIndex);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("No Connection !")});
    const QString note = window.statusPanes().messageText();
    // The two ports fail for different reasons: COM1 opens but nothing replies, while COM2 has no
    // device at all. The closing semicolon in the expected start shows that a second entry
    // follows.
    EXPECT_TRUE(note.startsWith(QStringLiteral("No camera found: COM1 (%1): no camera answered; ")
                                    .arg(environment->filePath(QStringLiteral("com1")))))
        << note.toStdString();
    EXPECT_TRUE(note.endsWith(QStringLiteral("no such device"))) << note.toStdString();
}

} // namespace

#include "settings_commands_test.moc"
