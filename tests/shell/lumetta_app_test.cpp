// The application object: the command line, the framework's settings name, and the program
// start that makes the main window, titles it " LUMETTA " and shows it with the splash screen.
#include "lumetta_app.h"
#include "main_frame.h"
#include "shell_test_support.h"
#include "splash_window.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>

namespace {

TEST(CommandLine, Flags) {
    struct Case {
        QStringList arguments;
        bool splash;
        bool help;
        QStringList unknown;
        QString openFile = QString();
        bool version = false;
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
        {{"lumetta", "--version"}, true, false, {}, QString(), true},
        {{"lumetta", "--no-splash", "--version", "x.bmp"}, false, false, {}, "x.bmp", true},
    };
    for (const Case& c : cases) {
        const CommandLine line = parseCommandLine(c.arguments);
        EXPECT_EQ(line.showSplash, c.splash) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.help, c.help) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.unknown, c.unknown) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.openFile, c.openFile) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.version, c.version) << c.arguments.join(' ').toStdString();
    }
    EXPECT_TRUE(usageText().contains(QStringLiteral("--no-splash")));
    EXPECT_TRUE(usageText().contains(QStringLiteral("--version")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^lumetta [0-9]+\\.[0-9]+(\\.[0-9]+)?\n$"))
                    .match(versionText())
                    .hasMatch())
        << versionText().toStdString();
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

TEST_F(LumettaAppTest, NoSplashFlagStartsWithoutIt) {
    CLumettaApp app;
    CommandLine line;
    line.showSplash = false;
    ASSERT_TRUE(app.InitInstance(line));
    EXPECT_EQ(CSplashWnd::current(), nullptr);
    app.mainFrame()->close();
}

} // namespace
