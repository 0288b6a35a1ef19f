// lumetta-cli and the files it writes: a downloaded photo and an index thumbnail follow the one
// rule for a file that is replaced (tests/support/replace_rule_cases.h) and a copy that fails
// is a failure of the run (exit status 1); download --all stops at the first photo it cannot
// write; a folder named by bytes that are not UTF-8 is used byte for byte; a TARN.CFG that
// cannot be read is left byte for byte as it was.
#include "camera_rig.h"
#include "cli_run.h"
#include "color_parameter_file.h"
#include "file_fixtures.h"

#include "../support/no_file_override.h"
#include "../support/replace_rule_cases.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

using test_support::readFile;

using test_support::ReplaceCase;
using test_support::ReplaceWriter;

// setpriv without root's power to ignore file permissions, in front of the program.
QStringList withoutFileOverride() {
    QStringList wrapper;
    for (const char* word : test_support::kNoFileOverrideCommand) {
        wrapper << QString::fromLatin1(word);
    }
    return wrapper;
}

struct CliWriter {
    const char* name;
    // The command after --port and --config; "@" stands for the output folder.
    QStringList arguments;
    QSize picture;
};

void PrintTo(const CliWriter& writer, std::ostream* out) {
    *out << writer.name;
}

const CliWriter kCliWriters[] = {
    {"Download",
     {QStringLiteral("download"), QStringLiteral("1"), QStringLiteral("--out"),
      QStringLiteral("@")},
     QSize(640, 480)},
    {"Thumbs",
     {QStringLiteral("index"), QStringLiteral("--thumbs"), QStringLiteral("@")},
     QSize(64, 48)},
};

class CliReplaceRule : public ::testing::TestWithParam<std::tuple<CliWriter, ReplaceCase>> {};

TEST_P(CliReplaceRule, KeepsTheOldFileOnFailureAndItsModeOnSuccessAndAFailureExitsOne) {
    const CliWriter& command = std::get<0>(GetParam());
    const ReplaceCase c = std::get<1>(GetParam());
    if (c == ReplaceCase::ReadOnlyFolder && ::geteuid() == 0 &&
        QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) {
        GTEST_SKIP() << "setpriv is missing (scripts/setup installs it), and root writes anywhere";
    }
    CameraRig rig({QStringLiteral("--count"), QStringLiteral("1")});
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    int exitCode = -1;
    ReplaceWriter writer;
    writer.folderName = "out";
    writer.target = [](const std::string& folder) { return folder + "/P01N.bmp"; };
    writer.startsProgram = true;
    writer.write = [&](const std::string& path, std::string& said, bool unprivileged) {
        const QString folder = QString::fromStdString(std::filesystem::path(path).parent_path());
        QStringList arguments{QStringLiteral("--port"), rig.vcam->path(),
                              QStringLiteral("--config"), rig.folder()};
        for (const QString& argument : command.arguments) {
            arguments << (argument == QLatin1String("@") ? folder : argument);
        }
        const CliRun run =
            runCli(arguments, 60000, unprivileged ? withoutFileOverride() : QStringList());
        exitCode = run.exitCode;
        said = run.err.toStdString();
        return run.exitCode == 0;
    };
    const QSize size = command.picture;
    writer.isNew = [size](const std::string& bytes) {
        return QImage::fromData(QByteArray::fromStdString(bytes)).size() == size;
    };
    test_support::checkReplaceRule(writer, c);
    const bool succeeds =
        c == ReplaceCase::PlainFile || c == ReplaceCase::PrivateFile || c == ReplaceCase::Link;
    if (!succeeds && !::testing::Test::IsSkipped()) {
        EXPECT_EQ(exitCode, 1) << "a photo that could not be written is a failure";
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, CliReplaceRule,
                         ::testing::Combine(::testing::ValuesIn(kCliWriters),
                                            ::testing::ValuesIn(test_support::kReplaceCases)),
                         test_support::WriterCaseTestName());

QStringList baseArguments(const CameraRig& rig) {
    return {QStringLiteral("--port"), rig.vcam->path(), QStringLiteral("--config"), rig.folder()};
}

// The second photo cannot be written (a folder has its name): the first stays, the third is
// never fetched, and the run fails.
TEST(LumettaCliFiles, DownloadAllStopsAtTheFirstPhotoItCannotWrite) {
    CameraRig rig({QStringLiteral("--count"), QStringLiteral("3")});
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    const QString out = rig.folder() + QStringLiteral("/out");
    ASSERT_TRUE(QDir().mkpath(out + QStringLiteral("/FP02B.bmp")));

    const CliRun run =
        runCli(baseArguments(rig) + QStringList{QStringLiteral("download"), QStringLiteral("--all"),
                                                QStringLiteral("--out"), out});

    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("FP02B.bmp is not a regular file")))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("the download stopped"))) << run.err.toStdString();
    EXPECT_EQ(QImage(out + QStringLiteral("/P01N.bmp")).size(), QSize(640, 480))
        << "the photo before it stays saved";
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("FP02B.bmp"), QStringLiteral("P01N.bmp")}))
        << "the photo after it is not fetched into nowhere";
    EXPECT_EQ(run.out, out + QStringLiteral("/P01N.bmp\n"));
}

// --out given as bytes that are not UTF-8 (a shell builds the argument, byte for byte).
TEST(LumettaCliFiles, AnOutFolderThatIsNotUtf8IsUsedByteForByte) {
    CameraRig rig({QStringLiteral("--count"), QStringLiteral("1")});
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    QProcess process;
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("out=$(printf '%s/a\\377b' \"$1\"); exec \"$0\" --port \"$2\" "
                                  "--config \"$1\" download 1 --out \"$out\""),
                   QStringLiteral(LUMETTA_CLI_PATH), rig.folder(), rig.vcam->path()});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QByteArray out = process.readAllStandardOutput();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    const std::string folder = QFile::encodeName(rig.folder()).toStdString();
    const std::string named = folder + "/a\xFF"
                                       "b";
    EXPECT_TRUE(std::filesystem::is_regular_file(named + "/P01N.bmp"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/a\xEF\xBF\xBD"
                                                  "b"))
        << "the name was not turned into U+FFFD";
    EXPECT_EQ(out, QByteArray::fromStdString(named + "/P01N.bmp\n"))
        << "the path is printed byte for byte";
}

// A TARN.CFG the program may write but not read (mode 0200): the run says once that the
// settings were not saved and leaves the file byte for byte as it was. Root reads anything, so
// the program runs without root's power to ignore file permissions.
TEST(LumettaCliFiles, AnUnreadableSettingsFileIsLeftByteForByte) {
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) {
        GTEST_SKIP() << "setpriv is missing: run scripts/setup";
    }
    CameraRig rig({QStringLiteral("--count"), QStringLiteral("1")});
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    const QString config = colorParameterFilePath(rig.folder());
    const QByteArray settings(528, '\x5A');
    {
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(settings), settings.size());
    }
    ASSERT_EQ(::chmod(QFile::encodeName(config).constData(), 0200), 0);

    const CliRun run = runCli(baseArguments(rig) + QStringList{QStringLiteral("index")}, 60000,
                              ::geteuid() == 0 ? withoutFileOverride() : QStringList());

    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_EQ(run.out.count(QLatin1Char('\n')), 1) << "the index is listed all the same";
    EXPECT_EQ(run.err.count(QStringLiteral("Color Parameter Error !")), 1) << run.err.toStdString();
    EXPECT_EQ(run.err.count(QStringLiteral("the settings are not saved")), 1)
        << run.err.toStdString();
    EXPECT_EQ(readFile(config), settings);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(config).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0200u);
}

} // namespace
