// The application object: the command line, the framework's settings name, and the program
// start that makes the main window, titles it " LUMETTA " and shows it with the splash screen.
#include "lumetta_app.h"
#include "main_frame.h"
#include "shell_test_support.h"
#include "splash_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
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

TEST_F(LumettaAppTest, NoSplashFlagStartsWithoutIt) {
    CLumettaApp app;
    CommandLine line;
    line.showSplash = false;
    ASSERT_TRUE(app.InitInstance(line));
    EXPECT_EQ(CSplashWnd::current(), nullptr);
    app.mainFrame()->close();
}

TEST(DataFolderWarning, NamesEveryDataFolderLookedForAndIsEmptyWhenOneExists) {
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    const DataFolders folders({first.path(), second.path()});
    EXPECT_EQ(missingDataFolderWarning(folders),
              QStringLiteral("no data folder at %1/Data or %2/Data: the bars show text buttons "
                             "and the views white backgrounds")
                  .arg(first.path(), second.path()));
    // The same folder twice is named once.
    EXPECT_EQ(missingDataFolderWarning(DataFolders({first.path(), first.path()})),
              QStringLiteral("no data folder at %1/Data: the bars show text buttons and the "
                             "views white backgrounds")
                  .arg(first.path()));
    ASSERT_TRUE(QDir(second.path()).mkdir(QStringLiteral("Data")));
    EXPECT_TRUE(missingDataFolderWarning(folders).isEmpty());
}

// The program started in a folder without Data, and no data installed: one line says so on
// standard error, once.
TEST(DataFolderWarning, TheProgramStartedWithoutItsDataFolderPrintsItOnce) {
    QTemporaryDir work;
    QTemporaryDir data;
    QTemporaryDir runtime;
    ASSERT_TRUE(work.isValid() && data.isValid() && runtime.isValid());
    if (QFileInfo(DataFolders::installedDataFolder() + QStringLiteral("/Data")).isDir()) {
        GTEST_SKIP() << "the program's data is installed on this machine";
    }
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), data.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    for (int port = 1; port <= 4; ++port) {
        environment.insert(QStringLiteral("LUMETTA_COM%1").arg(port),
                           work.filePath(QStringLiteral("no-port")));
    }
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(work.path());
    program.start(QStringLiteral(LUMETTA_PROGRAM), {QStringLiteral("--no-splash")});
    ASSERT_TRUE(program.waitForStarted());
    QString err;
    for (int tries = 0; tries < 200 && !err.contains(QLatin1Char('\n')); ++tries) {
        program.waitForReadyRead(50);
        err += QString::fromLocal8Bit(program.readAllStandardError());
    }
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(20000));
    err += QString::fromLocal8Bit(program.readAllStandardError());
    // The per-user working folder the program chose, and the installed data folder.
    const QString expected = QStringLiteral("lumetta: no data folder at %1/lumetta/Data or %2/Data")
                                 .arg(data.path(), DataFolders::installedDataFolder());
    EXPECT_EQ(err.count(QStringLiteral("lumetta: no data folder at")), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(expected)) << err.toStdString();
}

} // namespace
