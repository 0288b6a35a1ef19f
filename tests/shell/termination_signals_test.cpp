// SIGTERM and SIGHUP while a start-up message box is open end the program as cleanly as during
// the main loop: the box goes, the window closes as Exit closes it, the program's temp folder is
// removed and the exit status is 0. (The main loop's case is the screen smoke test's.)
#include "shell_test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace {

struct StartUpSignal {
    const char* what;
    int signal;
};

void PrintTo(const StartUpSignal& c, std::ostream* out) {
    *out << c.what;
}

class StartUpSignalTest : public ::testing::TestWithParam<StartUpSignal> {};

TEST_P(StartUpSignalTest, EndsTheProgramCleanlyWhileTheStartUpMessageIsOpen) {
    QTemporaryDir work;
    QTemporaryDir home;
    ASSERT_TRUE(work.isValid() && home.isValid());
    ASSERT_TRUE(QFile::link(ShellEnvironment::artworkFolder(), work.filePath("Data")));
    // A folder named TARN.CFG: the window says "Color Parameter Error !" in a message box while
    // it is being made, before the main loop runs.
    ASSERT_TRUE(QDir(work.path()).mkdir(QStringLiteral("TARN.CFG")));
    const QString runtime = home.filePath(QStringLiteral("run"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    ASSERT_TRUE(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath("config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("LUMETTA_COM1"), home.filePath("no-port-1"));
    env.insert(QStringLiteral("LUMETTA_COM2"), home.filePath("no-port-2"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(work.path());
    program.start(QStringLiteral(LUMETTA_PROGRAM), {QStringLiteral("--no-splash")});
    ASSERT_TRUE(program.waitForStarted(10000));

    // The reason goes to the log just before the box opens.
    QByteArray err;
    for (int i = 0;
         i < 200 && !err.contains("not a regular file") && program.state() == QProcess::Running;
         ++i) {
        program.waitForReadyRead(100);
        err += program.readAllStandardError();
    }
    ASSERT_TRUE(err.contains("not a regular file")) << err.toStdString();
    QThread::msleep(300);
    ASSERT_EQ(program.state(), QProcess::Running) << "the box waits for the user";
    ::kill(static_cast<pid_t>(program.processId()), GetParam().signal);

    ASSERT_TRUE(program.waitForFinished(20000));
    err += program.readAllStandardError();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "not killed by the signal";
    EXPECT_EQ(program.exitCode(), 0) << err.toStdString();
    EXPECT_TRUE(QDir(runtime + QStringLiteral("/lumetta"))
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                    .isEmpty())
        << "the program's temp folder went with it";
    EXPECT_TRUE(QFileInfo(work.filePath(QStringLiteral("TARN.CFG"))).isDir());
}

INSTANTIATE_TEST_SUITE_P(Signals, StartUpSignalTest,
                         ::testing::Values(StartUpSignal{"SIGTERM", SIGTERM},
                                           StartUpSignal{"SIGHUP", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
