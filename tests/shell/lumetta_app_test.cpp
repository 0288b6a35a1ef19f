// The application object: the command line, the framework's settings name, and the program
// start that makes the main window, titles it " LUMETTA " and shows it with the splash screen.
#include "command_ids.h"
#include "lumetta_app.h"
#include "main_frame.h"
#include "shell_test_support.h"
#include "splash_window.h"
#include "status_panes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Checks the start of the application at three levels. Parsing and message texts are checked by
// direct calls, the built program is run as a child process, and CLumettaApp is started inside the
// test process. The child processes get private folders and port names that lead nowhere, and
// their standard error is polled in bounded loops until the awaited text arrives. The in-process
// tests call InitInstance first, look at the main frame it made, and close that window at the end.
TEST(CommandLine, Flags) {
    // The last two members have default values, so most rows of the table can leave them out.
    struct Case {
        QStringList arguments;
        bool splash;
        bool help;
        QStringList unknown;
        QString openFile = QString();
        bool version = false;
    };
    // The first argument that is not an option becomes the picture to open and a second one counts
    // as unknown. An unknown option takes no value with it: after "--open", "x.bmp" is still the
    // picture.
    const Case cases[] = {
        {{"lumetta"}, true, false, {}},
        {{"lumetta", "--no-splash"}, false, false, {}},
        {{"lumetta", "--help"}, true, true, {}},
        {{"lumetta", "-h", "--no-splash"}, false, true, {}},
        {{"lumetta", "--version"}, true, false, {}, QString(), true},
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
        EXPECT_EQ(line.version, c.version) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.unknown, c.unknown) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.openFile, c.openFile) << c.arguments.join(' ').toStdString();
    }
    EXPECT_TRUE(usageText().contains(QStringLiteral("--no-splash")));
    EXPECT_TRUE(usageText().contains(QStringLiteral("--version")));
    // With nothing ignored the text is empty, without even a line end.
    EXPECT_EQ(ignoredArgumentsText({}), QString());
    EXPECT_EQ(ignoredArgumentsText({"--open", "two.bmp"}),
              QStringLiteral("lumetta: ignoring --open two.bmp (see lumetta --help)\n"));
    // The version has two or three numeric parts and ends in a newline, so "lumetta 1.2\n" and
    // "lumetta 1.2.3\n" both match.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^lumetta [0-9]+\\.[0-9]+(\\.[0-9]+)?\n$"))
                    .match(versionText())
                    .hasMatch())
        << versionText().toStdString();
}

// The program itself, in an environment of its own: no display, no camera, private folders.
class ProgramRun {
public:
    // The environment starts as a copy of the test's own, so that search paths and the like
    // survive, and only what could reach the user's session is replaced.
    ProgramRun() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Without these a display of the session running the tests cannot be picked up. A test
        // that needs a window sets QT_QPA_PLATFORM to offscreen itself.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment.remove(QString::fromLatin1(name));
        }
        environment.insert(QStringLiteral("HOME"), home_.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath("config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath("data"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        // The four port variables name paths in the fresh home folder where nothing exists, so a
        // serial device of the machine is not touched.
        for (int port = 1; port <= 4; ++port) {
            environment.insert(QStringLiteral("LUMETTA_COM%1").arg(port),
                               home_.filePath(QStringLiteral("no-port-%1").arg(port)));
        }
        // QProcess keeps its own copy of the environment. A test that wants another variable has
        // to fetch it, change it and set it again before the start.
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(home_.path());
    }
    // Members are destroyed in reverse order, so the folders go before this process object; the
    // tests therefore end the program themselves before they return.
    QProcess process;

private:
    QTemporaryDir home_;
    QTemporaryDir runtime_;
};

TEST(Program, HelpAndVersionPrintAndEndWithoutADisplay) {
    struct Case {
        const char* argument;
        const char* printed;
    };
    // The version text is joined to "lumetta " by the compiler, so LUMETTA_VERSION_TEXT has to be
    // a string literal.
    const Case cases[] = {{"--help", "Usage: lumetta"},
                          {"-h", "Usage: lumetta"},
                          {"--version", "lumetta " LUMETTA_VERSION_TEXT}};
    for (const Case& c : cases) {
        // A new ProgramRun for each argument gives each start empty folders, so one run cannot
        // influence the next.
        ProgramRun run;
        run.process.start(QStringLiteral(LUMETTA_PROGRAM), {QString::fromLatin1(c.argument)});
        ASSERT_TRUE(run.process.waitForFinished(20000)) << c.argument;
        // The exit code means something only after a normal exit, so the kind of exit is checked
        // first.
        EXPECT_EQ(run.process.exitStatus(), QProcess::NormalExit) << c.argument;
        EXPECT_EQ(run.process.exitCode(), 0)
            << c.argument << ": " << run.process.readAllStandardError().toStdString();
        EXPECT_TRUE(run.process.readAllStandardOutput().startsWith(c.printed)) << c.argument;
    }
}

TEST(Program, AnUnknownOptionIsNamedInOneLineAndTheWindowStartsAllTheSame) {
    ProgramRun run;
    // The offscreen platform lets the window come up without a display; the rest of the private
    // environment is kept.
    QProcessEnvironment environment = run.process.processEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    run.process.setProcessEnvironment(environment);
    run.process.start(QStringLiteral(LUMETTA_PROGRAM),
                      {QStringLiteral("--no-splash"), QStringLiteral("--bogus")});
    ASSERT_TRUE(run.process.waitForStarted(20000));
    QByteArray errors;
    // Waits up to 200 * 50 ms = 10 s for the first complete line. Standard error is read after
    // each wait whatever the wait returned.
    for (int tries = 0; tries < 200 && !errors.contains('\n'); ++tries) {
        run.process.waitForReadyRead(50);
        errors += run.process.readAllStandardError();
    }
    EXPECT_TRUE(errors.startsWith("lumetta: ignoring --bogus (see lumetta --help)\n"))
        << errors.toStdString();
    // Still running: the window came up instead of the program ending.
    EXPECT_FALSE(run.process.waitForFinished(1500)) << "ended with " << run.process.exitCode();
    // On Unix this sends SIGTERM; the exit code 0 checked below shows that the program ended in an
    // orderly way.
    run.process.terminate();
    ASSERT_TRUE(run.process.waitForFinished(20000));
    // What was written up to the end is added first, so the count below covers the whole run and
    // would notice a repeated line.
    errors += run.process.readAllStandardError();
    EXPECT_EQ(run.process.exitCode(), 0) << errors.toStdString();
    // One line, not the usage text (the platform may add lines of its own).
    EXPECT_EQ(errors.count("--bogus"), 1) << errors.toStdString();
    EXPECT_FALSE(errors.contains("Usage")) << errors.toStdString();
}

// A 64 x 48 24-bit BMP file, every pixel grey.
QByteArray smallBmpFile() {
    // A row takes 64 * 3 = 192 bytes, a multiple of 4, so the BMP rows need no padding. Another
    // width may need some.
    const int width = 64;
    const int height = 48;
    const int pixelBytes = width * 3 * height;
    // The fill value makes the pixels grey at once: 54 header bytes and 9216 pixel bytes, 9270 in
    // all. Header fields hold the same value until they are written.
    QByteArray bytes(54 + pixelBytes, '\x80');
    // Writes the lowest byte first, as BMP wants it: 9270 is 0x2436 and is stored as 36 24 00 00.
    const auto put = [&bytes](int at, quint32 value, int size) {
        for (int i = 0; i < size; ++i) {
            // Bytes past the value's four are 0 (a shift by 32 or more is undefined).
            bytes[at + i] = static_cast<char>(i < 4 ? (value >> (8 * i)) & 0xFF : 0);
        }
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, static_cast<quint32>(bytes.size()), 4);
    // Zero fields have to be written too, since the buffer was not filled with zeros.
    put(6, 0, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, width, 4);
    put(22, height, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(30, 0, 4);
    put(34, static_cast<quint32>(pixelBytes), 4);
    for (int at = 38; at < 54; at += 4) { // resolutions and palette counts: none
        put(at, 0, 4);
    }
    return bytes;
}

// lumetta FILE, where FILE's name holds a byte that is not UTF-8: the picture that opens is the
// one of that name, not "a?b.bmp" or "a\uFFFDb.bmp". The name is made by the shell, since
// QProcess would re-encode it. A picture the program cannot open is reported on standard error,
// so its silence, while the window runs, tells the picture opened.
TEST(Program, APictureWhoseNameIsNotUtf8OpensByItsOwnBytes) {
    struct Case {
        bool fileExists;
        bool opens;
    };
    // The second case is the control: silence proves that the picture opened only if a missing
    // picture is known to be reported.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.fileExists ? "the file is there" : "no such file");
        ProgramRun run;
        QTemporaryDir pictures;
        // The literal is split after \xff because a hex escape takes in all hex digits that
        // follow, and the b of "b.bmp" is one.
        const QByteArray name = QFile::encodeName(pictures.path()) + "/a\xff"
                                                                     "b.bmp";
        if (c.fileExists) {
            QFile file;
            // The file is created through the system call, which takes the name's bytes unchanged;
            // a QString name would be encoded again. O_EXCL makes the call fail if the name is
            // already there.
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            ASSERT_GE(fd, 0);
            // AutoCloseHandle passes the descriptor to the QFile, so file.close() closes it and no
            // separate close call is needed.
            ASSERT_TRUE(file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
            ASSERT_EQ(file.write(smallBmpFile()), 54 + 64 * 48 * 3);
            file.close();
        }
        QProcessEnvironment environment = run.process.processEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        run.process.setProcessEnvironment(environment);
        // The shell passes a bare file name, which is found only if the program works in the
        // folder of the picture.
        run.process.setWorkingDirectory(pictures.path());
        // The argument after the script becomes $0, here the program's path. printf turns the
        // octal \377 into the byte 0xFF, and exec puts the program in the shell's place, so that
        // kill reaches the program and not a shell around it.
        run.process.start(QStringLiteral("/bin/sh"),
                          {QStringLiteral("-c"),
                           QStringLiteral("exec \"$0\" --no-splash \"$(printf 'a\\377b.bmp')\""),
                           QStringLiteral(LUMETTA_PROGRAM)});
        ASSERT_TRUE(run.process.waitForStarted(20000));
        QByteArray errors;
        // The message that must come gets long enough for a slow start; the one that must not
        // come is given the program's first two seconds.
        const int tries = c.opens ? 40 : 400;
        // The two limits come to 40 * 50 ms = 2 s and 400 * 50 ms = 20 s; the loop ends early once
        // the message is seen.
        for (int t = 0; t < tries && !errors.contains("Cannot open"); ++t) {
            run.process.waitForReadyRead(50);
            errors += run.process.readAllStandardError();
        }
        EXPECT_EQ(!errors.contains("Cannot open"), c.opens) << errors.toStdString();
        // A program that had already ended would be silent as well, so it must still be running
        // for the silence to count.
        EXPECT_FALSE(run.process.waitForFinished(500)) << "ended with " << run.process.exitCode();
        run.process.kill();
        ASSERT_TRUE(run.process.waitForFinished(20000));
        // QTemporaryDir cannot name the file to remove it.
        ::unlink(name.constData());
    }
}

class LumettaAppTest : public ShellTest {};

TEST_F(LumettaAppTest, StartMakesTheTitledWindowUnderTheFrameworksSettingsName) {
    // Both names are global to the process and the start changes them. They are put back after the
    // inner block, once the application object is gone, so that later tests find them as they
    // were.
    const QString organisation = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    {
        CLumettaApp app;
        // A default CommandLine asks for the splash screen, which is why one is expected below.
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
        // Closing the main window has to take the splash screen with it, even if its time is not
        // up.
        window->close();
        EXPECT_EQ(CSplashWnd::current(), nullptr);
    }
    QCoreApplication::setOrganizationName(organisation);
    QCoreApplication::setApplicationName(application);
}

TEST_F(LumettaAppTest, AFileThatCannotBeOpenedAtStartIsReportedInTheWindow) {
    CLumettaApp app;
    CommandLine line;
    line.showSplash = false;
    line.openFile = environment->filePath(QStringLiteral("missing.bmp"));
    QString shown;
    // The message box holds InitInstance in its own event loop, so the answer must be scheduled
    // before the call. The timer fires inside that loop, notes the text and closes the box. If
    // another kind of window is active, shown stays empty and the checks fail.
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr) {
            shown = box->text();
            box->accept();
        }
    });
    ASSERT_TRUE(app.InitInstance(line));
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Cannot open the picture !\n\n")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("missing.bmp"))) << shown.toStdString();
    EXPECT_TRUE(app.mainFrame()->isVisible()) << "the window starts all the same";
    app.mainFrame()->close();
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
    // A disabled command does nothing when run, so the note would stay for the wrong reason. The
    // system bar command needs no camera and so is available here.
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

TEST(DataFolderWarning, NamesEveryDataFolderLookedForAndIsEmptyWhenOneExists) {
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    // The same object serves the check before and after the Data folder is made, so its answer
    // must come from the disk at the time of the call and not from when it was built.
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
    // One existing folder is enough, even the second of the two, for the warning to vanish.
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
    // Installed data would be found by the program, no warning would be printed, and the test
    // would fail without a cause in the program.
    if (QFileInfo(DataFolders::installedDataFolder() + QStringLiteral("/Data")).isDir()) {
        GTEST_SKIP() << "the program's data is installed on this machine";
    }
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), data.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // Four ports may share one path here, as it only has to be a name where nothing exists.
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
    // The rest of the output is read after the program has ended, so a second warning late in the
    // run would still be counted.
    err += QString::fromLocal8Bit(program.readAllStandardError());
    // The per-user working folder the program chose, and the installed data folder.
    const QString expected = QStringLiteral("lumetta: no data folder at %1/lumetta/Data or %2/Data")
                                 .arg(data.path(), DataFolders::installedDataFolder());
    EXPECT_EQ(err.count(QStringLiteral("lumetta: no data folder at")), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(expected)) << err.toStdString();
}

} // namespace
