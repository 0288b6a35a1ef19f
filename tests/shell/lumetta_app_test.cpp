// The application object: the command line, the framework's settings name, and the program
// start that makes the main window, titles it " LUMETTA " and shows it with the splash screen.
#include "command_ids.h"
#include "lumetta_app.h"
#include "main_frame.h"
#include "shell_test_support.h"
#include "splash_window.h"
#include "status_panes.h"

#include <QCoreApplication>
#include <QTest>

namespace {

TEST(CommandLine, Flags) {
    struct Case {
        QStringList arguments;
        bool splash;
        bool help;
        QStringList unknown;
        QString openFile = QString();
    };
    const Case cases[] = {
        {{"lumetta"}, true, false, {}},
        {{"lumetta", "--no-splash"}, false, false, {}},
        {{"lumetta", "--help"}, true, true, {}},
        {{"lumetta", "-h", "--no-splash"}, false, true, {}},
        {{"lumetta", "photo.bmp"}, true, false, {}, "photo.bmp"},
        {{"lumetta", "--no-splash", "a b.jpg"}, false, false, {}, "a b.jpg"},
        {{"lumetta", "one.bmp", "two.bmp"}, true, false, {"two.bmp"}, "one.bmp"},
        {{"lumetta", "--open", "x.bmp"}, true, false, {"--open"}, "x.bmp"},
    };
    for (const Case& c : cases) {
        const CommandLine line = parseCommandLine(c.arguments);
        EXPECT_EQ(line.showSplash, c.splash) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.help, c.help) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.unknown, c.unknown) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.openFile, c.openFile) << c.arguments.join(' ').toStdString();
    }
    EXPECT_TRUE(usageText().contains(QStringLiteral("--no-splash")));
}

class LumettaAppTest : public ShellTest {};

TEST_F(LumettaAppTest, StartMakesTheTitledWindowUnderTheFrameworksSettingsName) {
    const QString organisation = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    {
        CLumettaApp app;
        ASSERT_TRUE(app.InitInstance(CommandLine{}));
        CMainFrame* window = app.mainFrame();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), QStringLiteral(" LUMETTA "));
        EXPECT_EQ(QCoreApplication::organizationName(),
                  QStringLiteral("Local AppWizard-Generated Applications"));
        EXPECT_EQ(app.recentFiles().size(), 4);
        EXPECT_NE(CSplashWnd::current(), nullptr);
        EXPECT_TRUE(QFileInfo::exists(environment->filePath(QStringLiteral("TARN.CFG"))));
        window->close();
        EXPECT_EQ(CSplashWnd::current(), nullptr);
    }
    QCoreApplication::setOrganizationName(organisation);
    QCoreApplication::setApplicationName(application);
}

// Why the start folder was not taken shows on the status bar until the first command.
TEST_F(LumettaAppTest, TheStartNoteShowsOnTheStatusBarUntilTheFirstCommand) {
    CLumettaApp app;
    const QString note = QStringLiteral("Not working in /shared, as others can write to it; "
                                        "working in /home/u/.local/share/lumetta instead");
    app.setStartNote(note);
    CommandLine line;
    line.showSplash = false;
    ASSERT_TRUE(app.InitInstance(line));
    CMainFrame* window = app.mainFrame();
    EXPECT_EQ(window->statusPanes().messageText(), note);
    ASSERT_TRUE(window->isCommandEnabled(CmdSysBar));
    window->runCommand(CmdSysBar);
    EXPECT_EQ(window->statusPanes().messageText(), QStringLiteral("Ready"));
    window->close();
}

TEST_F(LumettaAppTest, NoSplashFlagStartsWithoutIt) {
    CLumettaApp app;
    CommandLine line;
    line.showSplash = false;
    ASSERT_TRUE(app.InitInstance(line));
    EXPECT_EQ(CSplashWnd::current(), nullptr);
    app.mainFrame()->close();
}

} // namespace
