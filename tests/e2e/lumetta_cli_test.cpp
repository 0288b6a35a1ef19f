// lumetta-cli against the virtual camera: downloads into a folder, the index and its
// thumbnails, the camera commands, and a clear message and exit status for every failure.
#include "camera_rig.h"
#include "cli_run.h"
#include "color_parameter_file.h"
#include "file_fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using test_support::readFile;

// Gives null both when the file cannot be opened and when the bitmap read from it is empty, so a
// caller needs only one null check before it looks at the size or the pixels.
std::unique_ptr<CDibImage> readBitmap(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    auto image = std::make_unique<CDibImage>(file);
    // std::move is needed here: the returned expression is a conditional, not the plain local, so
    // the unique_ptr would otherwise have to be copied, which does not compile.
    return image->isEmpty() ? nullptr : std::move(image);
}

// Gives no --modes, so the photos have the camera's default modes; tests that expect P01N, FP02B
// and P03B depend on those defaults.
QStringList threePhotos() {
    return {QStringLiteral("--count"), QStringLiteral("3")};
}

class LumettaCli : public ::testing::Test {
protected:
    // --port and --config for the rig's camera and folder.
    QStringList base(const CameraRig& rig) const {
        return {QStringLiteral("--port"), rig.vcam->path(), QStringLiteral("--config"),
                rig.folder()};
    }
};

TEST_F(LumettaCli, DownloadsEveryPhotoOfTheCameraIntoAFolder) {
    CameraRig rig(threePhotos());
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    // Two levels deep, and the test itself creates neither: the download has to make the whole
    // path.
    const QString out = rig.folder() + QStringLiteral("/photos/new");

    const CliRun run =
        runCli(base(rig) + QStringList{QStringLiteral("download"), QStringLiteral("--all"),
                                       QStringLiteral("--out"), out});

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList names = {QStringLiteral("P01N"), QStringLiteral("FP02B"),
                               QStringLiteral("P03B")};
    // The same photos downloaded here, by the same commands, into this test's temp files.
    ASSERT_EQ(rig.commands.OnLoadIndex().end, CommandEnd::Done);
    // Runs after the program has exited, so the two take turns at the camera. The index comes
    // first, as it lists the photos this command then fetches into rig.store.
    ASSERT_EQ(rig.commands.OnLoadAllImages().end, CommandEnd::Done);
    QStringList listed;
    // Positions in the store count from 0 while the program numbers photos from 1, so i = 0 is
    // photo 1, P01N.
    for (std::uint32_t i = 0; i < 3; ++i) {
        const QString& name = names[static_cast<int>(i)];
        SCOPED_TRACE(name.toStdString());
        const QString path = QDir(out).filePath(name + QStringLiteral(".bmp"));
        listed << path;
        const std::unique_ptr<CDibImage> image = readBitmap(path);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width(), 640);
        EXPECT_EQ(image->height(), 480);
        EXPECT_EQ(image->bitCount(), 24);
        // A copy of the photo the download made.
        const QByteArray temp = readFile(rig.store.tempPath(i));
        // An empty temp file would mean the reference itself is missing; stopping here keeps that
        // apart from a real difference in the bytes below.
        ASSERT_FALSE(temp.isEmpty());
        EXPECT_EQ(readFile(path), temp);
    }
    // Standard output must be the written paths and nothing else, one per line in camera order.
    // SkipEmptyParts drops the empty piece after the last newline.
    EXPECT_EQ(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), listed);
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 3) << "no stray files";
    // The program's own temp folder went with it; only this test's is left.
    const QDir shared = QFileInfo(rig.tempFolder()).absoluteDir();
    // The whole list is compared, so one more sibling folder of any name fails the test.
    EXPECT_EQ(shared.entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QFileInfo(rig.tempFolder()).fileName()});

    // TARN.CFG keeps the camera's gains.
    const QByteArray config = readFile(colorParameterFilePath(rig.folder()));
    // The size is asserted before the bytes are parsed, so a missing or short file stops the test
    // instead of being read as gains.
    ASSERT_EQ(config.size(), 528);
    EXPECT_FLOAT_EQ(colorParameterFromFileBytes(config).gainG, 0.95f);
}

// The photos are asked for as 3, then 2, and P01N is left out, so both a download of everything
// and a wrong numbering would change the file list.
TEST_F(LumettaCli, DownloadsOnlyThePhotosAskedFor) {
    CameraRig rig(threePhotos());
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    const QString out = rig.folder() + QStringLiteral("/out");

    const CliRun run =
        runCli(base(rig) + QStringList{QStringLiteral("download"), QStringLiteral("3"),
                                       QStringLiteral("2"), QStringLiteral("--out"), out});

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QStringList files = QDir(out).entryList(QDir::Files);
    // Sorted so that the comparison does not depend on the order of arrival; FP02B.bmp comes first
    // because F sorts before P.
    files.sort();
    EXPECT_EQ(files, (QStringList{QStringLiteral("FP02B.bmp"), QStringLiteral("P03B.bmp")}));
    // indexOf gives -1 when the text is absent, so a value below 0 means that neither photo was
    // reported as nonexistent.
    EXPECT_TRUE(run.err.indexOf(QStringLiteral("didn't exist")) < 0) << run.err.toStdString();
}

TEST_F(LumettaCli, ListsTheIndexAndSavesTheThumbnails) {
    // The three modes give three forms of name: 0 ends in a letter (P01N), 7 has no letter (P02),
    // and 17 has an F at both ends (FP03F).
    CameraRig rig({QStringLiteral("--count"), QStringLiteral("3"), QStringLiteral("--modes"),
                   QStringLiteral("0,7,17")});
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    const QString thumbs = rig.folder() + QStringLiteral("/thumbs");

    const CliRun run = runCli(
        base(rig) + QStringList{QStringLiteral("index"), QStringLiteral("--thumbs"), thumbs});

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Compared as a whole: number from 1, name and mode separated by tabs, one photo per line.
    // Scripts that split on tabs depend on exactly this layout.
    EXPECT_EQ(run.out, QStringLiteral("1\tP01N\tmode 0\n2\tP02\tmode 7\n3\tFP03F\tmode 17\n"));
    for (const char* name : {"P01N", "P02", "FP03F"}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<CDibImage> thumbnail =
            readBitmap(QDir(thumbs).filePath(QString::fromLatin1(name) + QStringLiteral(".bmp")));
        ASSERT_NE(thumbnail, nullptr);
        // A thumbnail is a tenth of the photo each way: 640 x 480 becomes 64 x 48.
        EXPECT_EQ(thumbnail->width(), 64);
        EXPECT_EQ(thumbnail->height(), 48);
    }
}

// Four runs of the program share one camera, which keeps its state between them. The order
// matters: the erase has to come before the last index, which expects an empty camera.
TEST_F(LumettaCli, ReadsTheGainsSetsTheExposureAndErases) {
    CameraRig rig(threePhotos());
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();

    CliRun run = runCli(base(rig) + QStringList{QStringLiteral("gains")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The order is green, red, blue, with two decimals, so a gain of 1.1 is printed as 1.10.
    EXPECT_EQ(run.out, QStringLiteral("green 0.95\nred 1.02\nblue 1.10\n"));

    run = runCli(base(rig) + QStringList{QStringLiteral("exposure"), QStringLiteral("9")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Set Successfully ! \n"));
    // The log is the camera's side of the exchange: the success message alone would not show which
    // level was sent. 9 is the top of the accepted range, 1 to 9.
    EXPECT_TRUE(rig.vcam->log().contains(QStringLiteral("exposure level 9")))
        << "the camera got the level asked for: " << rig.vcam->log().toStdString();

    run = runCli(base(rig) + QStringList{QStringLiteral("erase"), QStringLiteral("--yes")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();

    // The camera is empty now: an index with nothing in it.
    run = runCli(base(rig) + QStringList{QStringLiteral("index")});
    // An empty camera is not a failure: the status is 0, standard output stays empty for whoever
    // parses it, and the notice goes to standard error.
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.contains(QStringLiteral("No Image !")));
}

// Every failure ends with a non-zero status and says what went wrong.
struct FailureCase {
    // Also becomes the last part of the test's name, so it must be unique in the list and made of
    // letters, digits or underscores.
    const char* what;
    QStringList vcamOptions; // empty: no camera at all
    QStringList arguments;   // after --port and --config; "@" stands for the rig's folder
    // In these cases 1 means that the work failed (no camera, a refused photo, a folder that
    // cannot be made) and 2 that the command line was turned down, as for exposure 12 or a missing
    // --out.
    int exitCode;
    // A part of the expected message; it is looked for anywhere in standard error, so other lines
    // may surround it.
    const char* says;
};

// Test names and failure output show the case by its name.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.what;
}

// TEST_P needs a fixture with a parameter, so this one does not derive from LumettaCli and the
// test builds its --port and --config itself.
class LumettaCliFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(LumettaCliFailure, ExitsNonZeroWithAClearMessage) {
    const FailureCase& c = GetParam();
    // With no options there is no camera in the rig, and rig.vcam must not be used; the choice of
    // port below depends on this flag.
    const bool camera = !c.vcamOptions.isEmpty();
    CameraRig rig(c.vcamOptions, camera);
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    // A regular file where a folder is wanted.
    QFile blocker(rig.folder() + QStringLiteral("/a-file"));
    // Opening for writing creates the empty file. No folder can be made beneath a regular file, so
    // "@/a-file/out" fails even for a user whom permission bits would not stop.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // A case's own arguments follow these. NoConfigFolder relies on that: its second --config
    // comes after the rig's and is the one expected to count.
    QStringList arguments{QStringLiteral("--port"),
                          camera ? rig.vcam->path() : rig.folder() + QStringLiteral("/no-port"),
                          QStringLiteral("--config"), rig.folder()};
    for (const QString& argument : c.arguments) {
        // Works on a copy, because replace() changes the string in place and the case is const:
        // "@/out" becomes the rig's folder followed by /out.
        arguments << QString(argument).replace(QLatin1Char('@'), rig.folder());
    }

    const CliRun run = runCli(arguments);

    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.says))) << run.err.toStdString();
    // Checked in every case, also those without --out. For a refused photo it means that no
    // partial file may be left under the photo's final name.
    EXPECT_FALSE(QFileInfo::exists(rig.folder() + QStringLiteral("/out/P01N.bmp")));
}

// Defined before the case list that uses it. Cases with extra options add them with operator+,
// which builds a new list and leaves this one unchanged for the others.
const QStringList kCamera = threePhotos();

// Each case becomes one test, named by the lambda from its `what`. In SizeQueryUnanswered the
// pause has to fall exactly between two blocks: 320 x 480 samples of 6 bits are 115200 bytes,
// which is 576 packets of 200 bytes. A different photo size or packet size would need another
// packet count, or the camera would stall in the middle of a block and test another path.
INSTANTIATE_TEST_SUITE_P(
    Cases, LumettaCliFailure,
    ::testing::Values(
        FailureCase{"NoCamera", {}, {QStringLiteral("ping")}, 1, "No Connection !"},
        FailureCase{"NoCameraForTheDownload",
                    {},
                    {QStringLiteral("download"), QStringLiteral("--all"), QStringLiteral("--out"),
                     QStringLiteral("@/out")},
                    1,
                    "No Connection !"},
        FailureCase{"UnwritableFolder",
                    kCamera,
                    {QStringLiteral("download"), QStringLiteral("--all"), QStringLiteral("--out"),
                     QStringLiteral("@/a-file/out")},
                    1,
                    "cannot make the folder"},
        FailureCase{"PhotoRefused",
                    kCamera + QStringList{QStringLiteral("--refuse-photo"), QStringLiteral("1000")},
                    {QStringLiteral("download"), QStringLiteral("--all"), QStringLiteral("--out"),
                     QStringLiteral("@/out")},
                    1,
                    "Check the Camera or Connection !"},
        FailureCase{"IndexRefused",
                    kCamera + QStringList{QStringLiteral("--refuse-index"), QStringLiteral("1000")},
                    {QStringLiteral("index")},
                    1,
                    "Connection Error !"},
        FailureCase{"IndexTimesOut",
                    kCamera + QStringList{QStringLiteral("--hangup-after-packets"),
                                          QStringLiteral("2"), QStringLiteral("--hangup-close")},
                    {QStringLiteral("index")},
                    1,
                    "time-out"},
        // The camera stalls right after the green block of a packed photo (320 x 480 6-bit
        // samples: 576 packets), so no size query of the red block is answered: the link's
        // time-out status word is named, not passed off as some line error.
        FailureCase{"SizeQueryUnanswered",
                    {QStringLiteral("--count"), QStringLiteral("1"), QStringLiteral("--modes"),
                     QStringLiteral("16"), QStringLiteral("--faults-on"), QStringLiteral("photo"),
                     QStringLiteral("--pause-after-packet"), QStringLiteral("576"),
                     QStringLiteral("--pause-ms"), QStringLiteral("20000")},
                    {QStringLiteral("download"), QStringLiteral("--all"), QStringLiteral("--out"),
                     QStringLiteral("@/out")},
                    1,
                    "the download failed: the camera did not answer in time (status 0x0100)"},
        FailureCase{"NoSuchPhoto",
                    kCamera,
                    {QStringLiteral("download"), QStringLiteral("5"), QStringLiteral("--out"),
                     QStringLiteral("@/out")},
                    1,
                    "there is no photo 5"},
        FailureCase{"NoOutFolder",
                    kCamera,
                    {QStringLiteral("download"), QStringLiteral("--all")},
                    2,
                    "download needs --out DIR"},
        FailureCase{"ExposureOutOfRange",
                    kCamera,
                    {QStringLiteral("exposure"), QStringLiteral("12")},
                    2,
                    "The Range : 1 ~ 9"},
        FailureCase{"EraseUnconfirmed", kCamera, {QStringLiteral("erase")}, 2, "--yes"},
        FailureCase{
            "UnknownCommand", kCamera, {QStringLiteral("frobnicate")}, 2, "unknown command"},
        FailureCase{
            "NoConfigFolder",
            kCamera,
            {QStringLiteral("--config"), QStringLiteral("@/missing"), QStringLiteral("index")},
            2,
            "there is no folder"}),
    [](const auto& info) { return std::string(info.param.what); });

// A FIFO named TARN.CFG is neither read nor written (either would wait for the other end): the
// index is listed with the defaults and the run says why the settings were not used.
// Without --port it tries COM1, then COM2, and says what each of them answered, not only the
// last.
TEST_F(LumettaCli, WithoutACameraItNamesEveryPortItTried) {
    // A fresh folder in which neither port path is ever created, so both ports are certain to be
    // absent whatever devices the machine has.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString first = folder.filePath(QStringLiteral("no-port-1"));
    const QString second = folder.filePath(QStringLiteral("no-port-2"));
    // Two commands, since each has to report the ports it tried in the same way.
    for (const char* command : {"ping", "index"}) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Set only in the child's copy of the environment; the test process and later tests keep
        // their own values.
        environment.insert(QStringLiteral("LUMETTA_COM1"), first);
        environment.insert(QStringLiteral("LUMETTA_COM2"), second);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(LUMETTA_CLI_PATH),
                      {QStringLiteral("--config"), folder.path(), QString::fromLatin1(command)});
        ASSERT_TRUE(process.waitForFinished(60000)) << command;
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        EXPECT_EQ(process.exitCode(), 1) << command;
        EXPECT_TRUE(err.contains(QStringLiteral("No Connection !"))) << err.toStdString();
        // The message must give both the port's name and the path it was mapped to, so that a user
        // can see which setting led there.
        EXPECT_TRUE(err.contains(QStringLiteral("COM1 (%1): no such device").arg(first)))
            << command << ": " << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("COM2 (%1): no such device").arg(second)))
            << command << ": " << err.toStdString();
    }
}

TEST_F(LumettaCli, AFifoInPlaceOfTheSettingsFileIsRefusedWithoutWaiting) {
    CameraRig rig(threePhotos());
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    const QString config = colorParameterFilePath(rig.folder());
    // Mode 0600 lets the owner read and write, so a refusal can only come from the kind of file,
    // not from its permissions.
    ASSERT_EQ(::mkfifo(QFile::encodeName(config).constData(), 0600), 0);

    const CliRun run = runCli(base(rig) + QStringList{QStringLiteral("index")});

    // The status is 1 although the listing is complete: settings that could not be used still
    // count as a failure of the run.
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_EQ(run.out.count(QLatin1Char('\n')), 3) << "the index is listed all the same";
    EXPECT_TRUE(run.err.contains(QStringLiteral("Color Parameter Error !")));
    EXPECT_TRUE(run.err.contains(QStringLiteral("not a regular file"))) << run.err.toStdString();
    // The word struct is required, since the function stat hides the type of the same name.
    struct stat info {};
    // lstat looks at the entry without opening it, so the check cannot block on the FIFO. That it
    // is still a FIFO shows the program did not replace it with a regular file.
    ASSERT_EQ(::lstat(QFile::encodeName(config).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(LumettaCli, CtrlCCancelsADownloadAndSaysSo) {
    // Only the folder and the settings come from the rig; the camera is started separately below
    // so that it runs at line speed.
    CameraRig rig({}, false);
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    // A camera paced like a 115200-baud line: one photo takes several seconds.
    test_support::VcamProcess camera(
        {QStringLiteral("--exit-on-stdin-eof"), QStringLiteral("--count"), QStringLiteral("1")});
    ASSERT_TRUE(camera.started()) << camera.failure().toStdString();
    const QString out = rig.folder() + QStringLiteral("/out");

    QProcess process;
    process.start(QStringLiteral(LUMETTA_CLI_PATH),
                  {QStringLiteral("--port"), camera.path(), QStringLiteral("--config"),
                   rig.folder(), QStringLiteral("download"), QStringLiteral("--all"),
                   QStringLiteral("--out"), out});
    // Needed before the kill below: processId() is 0 for a process that is not running, and
    // kill(0, ...) would signal the test's own process group.
    ASSERT_TRUE(process.waitForStarted());
    QString err;
    // Waits up to about 30 seconds (300 x 100 ms) for the photo to begin, so that the signal lands
    // during the transfer. The text is collected because a message may arrive in pieces.
    // waitForReadyRead watches standard output by default, so news on standard error is picked up
    // after 100 ms at the latest.
    for (int i = 0; i < 300 && !err.contains(QStringLiteral("Loading Image")); ++i) {
        process.waitForReadyRead(100);
        err += QString::fromLocal8Bit(process.readAllStandardError());
    }
    ASSERT_TRUE(err.contains(QStringLiteral("Loading Image"))) << err.toStdString();
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);

    ASSERT_TRUE(process.waitForFinished(30000));
    // Earlier reads emptied the buffer, so the rest is appended; the checks below look at
    // everything the program said.
    err += QString::fromLocal8Bit(process.readAllStandardError());
    // NormalExit means that the program caught the signal and left by itself; a process ended by
    // the signal would give CrashExit.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    // 128 + 2, SIGINT being signal 2.
    EXPECT_EQ(process.exitCode(), 130) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("cancelled"))) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("Check the Camera"))) << "Cancel is no failure";
    // A folder that was never made lists as empty too, so this holds whether or not the download
    // got as far as creating it.
    EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty());
}

} // namespace

namespace {

// ---- Signals keep finished work -------------------------------------------------------------

struct SignalCase {
    const char* what;
    int signal;
    // 128 plus the signal's number: SIGHUP is 1, giving 129; SIGINT is 2, giving 130; SIGTERM is
    // 15, giving 143.
    int exitCode; // as a shell reports a program that signal ended
};

// Must stay in the namespace of SignalCase: GoogleTest finds it through the argument's type.
void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << c.what;
}

class LumettaCliSignal : public ::testing::TestWithParam<SignalCase> {};

// The signal arrives while the second photo is on its way: the first is in the output folder,
// whole, and nothing else is.
TEST_P(LumettaCliSignal, DuringTheSecondPhotoKeepsTheFirst) {
    const SignalCase& c = GetParam();
    CameraRig rig({}, false);
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    // Paced like a 115200-baud line: each photo takes seconds.
    test_support::VcamProcess camera(
        {QStringLiteral("--exit-on-stdin-eof"), QStringLiteral("--count"), QStringLiteral("2")});
    ASSERT_TRUE(camera.started()) << camera.failure().toStdString();
    const QString out = rig.folder() + QStringLiteral("/out");
    // The appearance of this file is the cue for the signal: the first photo is then done and the
    // second still has seconds to go.
    const QString first = out + QStringLiteral("/P01N.bmp");

    QProcess process;
    // A system temp folder of the test's own, to see that nothing of the program lands there.
    QTemporaryDir systemTemp;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), systemTemp.path());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(LUMETTA_CLI_PATH),
                  {QStringLiteral("--port"), camera.path(), QStringLiteral("--config"),
                   rig.folder(), QStringLiteral("download"), QStringLiteral("--all"),
                   QStringLiteral("--out"), out});
    ASSERT_TRUE(process.waitForStarted());
    QString err;
    // Waits up to about two minutes (1200 x 100 ms), and gives up early if the program ends, so
    // that a failed start does not cost the full time. The static exists() asks the file system
    // anew on each pass.
    for (int i = 0; i < 1200 && !QFileInfo::exists(first) && process.state() == QProcess::Running;
         ++i) {
        process.waitForReadyRead(100);
        err += QString::fromLocal8Bit(process.readAllStandardError());
    }
    ASSERT_TRUE(QFileInfo::exists(first)) << err.toStdString();
    ::kill(static_cast<pid_t>(process.processId()), c.signal);

    ASSERT_TRUE(process.waitForFinished(30000));
    err += QString::fromLocal8Bit(process.readAllStandardError());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), c.exitCode) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("cancelled"))) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("Check the Camera"))) << "a signal is no failure";

    const std::unique_ptr<CDibImage> image = readBitmap(first);
    ASSERT_NE(image, nullptr) << "the first photo is a whole bitmap";
    EXPECT_EQ(image->width(), 640);
    EXPECT_EQ(image->height(), 480);
    // 54 bytes of headers (14 + 40), then 480 rows of 640 x 3 = 1920 bytes. 1920 is a multiple of
    // 4, so rows have no padding, and the file has 921654 bytes.
    EXPECT_EQ(readFile(first).size(), 54 + 640 * 480 * 3);
    // Hidden is included so that an unfinished file under a dot name would show up as well.
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("P01N.bmp")})
        << "no part of the second photo, no stray files";
    // The program's temp folder went with it.
    EXPECT_TRUE(QDir(rig.folder() + QStringLiteral("/run/lumetta"))
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                    .isEmpty());
    EXPECT_TRUE(QDir(systemTemp.path())
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
}

// A download that ends normally: its photos were in the program's temp folder while it ran,
// and neither that folder nor anything else of the program stays in the runtime folder or
// the system temp folder.
TEST(LumettaCliLeftovers, ANormalEndLeavesNoFileInAnyTempFolder) {
    CameraRig rig({}, false);
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    // Without pacing the three photos arrive quickly; unlike the signal tests, this one needs no
    // time window in the middle of a transfer.
    test_support::VcamProcess camera({QStringLiteral("--exit-on-stdin-eof"),
                                      QStringLiteral("--no-pace"), QStringLiteral("--count"),
                                      QStringLiteral("3")});
    ASSERT_TRUE(camera.started()) << camera.failure().toStdString();
    QTemporaryDir systemTemp;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), systemTemp.path());
    QProcess process;
    process.setProcessEnvironment(env);
    const QString out = rig.folder() + QStringLiteral("/out");
    process.start(QStringLiteral(LUMETTA_CLI_PATH),
                  {QStringLiteral("--port"), camera.path(), QStringLiteral("--config"),
                   rig.folder(), QStringLiteral("download"), QStringLiteral("--all"),
                   QStringLiteral("--out"), out});
    ASSERT_TRUE(process.waitForFinished(60000));
    // The streamed part is evaluated only when the check fails, so standard error is read just for
    // the failure message.
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 3);
    const QString privateFolder = rig.folder() + QStringLiteral("/run/lumetta");
    // Keeps the next check from passing for nothing: a folder that does not exist would also list
    // as empty.
    ASSERT_TRUE(QFileInfo(privateFolder).isDir()) << "the program worked there";
    EXPECT_EQ(QDir(privateFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
    EXPECT_EQ(
        QDir(systemTemp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList());
}

INSTANTIATE_TEST_SUITE_P(Signals, LumettaCliSignal,
                         ::testing::Values(SignalCase{"SIGTERM", SIGTERM, 143},
                                           SignalCase{"SIGHUP", SIGHUP, 129},
                                           SignalCase{"SIGINT", SIGINT, 130}),
                         [](const auto& info) { return std::string(info.param.what); });

// ---- Two programs at once -------------------------------------------------------------------

// A picture of one colour, blue, green, red, as the camera's photo folder takes it.
bool writeSolidPicture(const QString& path, std::uint8_t blue, std::uint8_t green,
                       std::uint8_t red) {
    // 640 pixels of 3 bytes make rows of 1920 bytes, a multiple of 4, so there is no padding. The
    // loop below relies on this when it walks the buffer as one run of triples; with another width
    // the colours could drift from row to row.
    CDibImage image(640, 480, 24);
    auto* pixels =
        static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(image.pixelBytes())));
    if (pixels == nullptr) {
        return false;
    }
    for (qsizetype k = 0; k + 2 < image.pixelBytes(); k += 3) {
        pixels[k] = blue;
        pixels[k + 1] = green;
        pixels[k + 2] = red;
    }
    // From here on this function neither frees nor touches the buffer. The one earlier exit is the
    // failed allocation, where there is nothing to free.
    image.adoptBits(pixels);
    return image.Save(path).ok();
}

// 0 blue, 1 green, 2 red: the channel with the highest mean in a 24-bit bitmap; -1 when the
// file is no such bitmap.
int dominantChannel(const QString& path) {
    const std::unique_ptr<CDibImage> image = readBitmap(path);
    // -1 equals no channel number, so a missing, empty or differently coded file fails the
    // caller's comparison without a separate check.
    if (image == nullptr || image->bitCount() != 24) {
        return -1;
    }
    double sums[3] = {0, 0, 0};
    // Takes whole triples only. Each channel gets the same number of samples, so the largest sum
    // is also the largest mean and no division is needed.
    for (qsizetype k = 0; k + 2 < image->pixelBytes(); k += 3) {
        for (int c = 0; c < 3; ++c) {
            sums[c] += image->bits[k + c];
        }
    }
    // The distance from the start is the channel: sums of 5, 9, 2 give 1. On a tie max_element
    // returns the first, so the lower channel wins.
    return static_cast<int>(std::max_element(sums, sums + 3) - sums);
}

// A camera whose three photos (P01N, P02N, P03N) have the colours of `channels`, in order.
struct ColouredCamera {
    // Declared before vcam on purpose: members are destroyed in reverse order, so the camera
    // process goes first and its picture folder is removed after it.
    QTemporaryDir photos;
    std::vector<int> channels;
    // Stays null when a picture could not be written; started() must be checked before anything
    // uses it.
    std::unique_ptr<test_support::VcamProcess> vcam;

    explicit ColouredCamera(std::vector<int> order) : channels(std::move(order)) {
        for (std::size_t k = 0; k < channels.size(); ++k) {
            std::uint8_t bgr[3] = {40, 40, 40};
            // One channel is raised well above the other two, so it should still lead after the
            // photo is coded and colour-corrected. For the order {2, 1, 0}, photo1.bmp gets blue
            // 40, green 40, red 210.
            bgr[channels[k]] = 210;
            if (!writeSolidPicture(photos.filePath(QStringLiteral("photo%1.bmp").arg(k + 1)),
                                   bgr[0], bgr[1], bgr[2])) {
                return;
            }
        }
        vcam = std::make_unique<test_support::VcamProcess>(
            QStringList{QStringLiteral("--exit-on-stdin-eof"), QStringLiteral("--no-pace"),
                        QStringLiteral("--photos"), photos.path()});
    }
    bool started() const { return vcam != nullptr && vcam->started(); }
};

// Two downloads at once, from two cameras holding different pictures under the same names:
// each program works in a temp folder of its own, so each gets its own camera's photos.
TEST(LumettaCliTogether, TwoDownloadsAtOnceEachGetTheirOwnPhotos) {
    CameraRig rig({}, false);
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    // The orders differ at every position (2 and 0, 1 and 2, 0 and 1), so a photo taken from the
    // other camera shows whichever of the three it is.
    ColouredCamera cameras[2] = {ColouredCamera({2, 1, 0}), ColouredCamera({0, 2, 1})};
    for (const ColouredCamera& camera : cameras) {
        // Also guards cameras[k].vcam->path() below, which needs a camera that exists.
        ASSERT_TRUE(camera.started());
    }
    // Repeated because a clash between the two programs would depend on timing.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        QProcess processes[2];
        QString outs[2];
        // Both programs are started before either is waited for; waiting inside this loop would
        // run them one after the other and test nothing shared.
        for (int k = 0; k < 2; ++k) {
            // Round and camera are both in the name, as in out-1-0, so files of an earlier round
            // cannot stand in for missing ones.
            outs[k] = rig.folder() + QStringLiteral("/out-%1-%2").arg(round).arg(k);
            processes[k].start(QStringLiteral(LUMETTA_CLI_PATH),
                               {QStringLiteral("--port"), cameras[k].vcam->path(),
                                QStringLiteral("--config"), rig.folder(),
                                QStringLiteral("download"), QStringLiteral("--all"),
                                QStringLiteral("--out"), outs[k]});
        }
        for (int k = 0; k < 2; ++k) {
            ASSERT_TRUE(processes[k].waitForFinished(120000));
            EXPECT_EQ(processes[k].exitCode(), 0)
                << processes[k].readAllStandardError().toStdString();
            for (int photo = 0; photo < 3; ++photo) {
                const QString path = outs[k] + QStringLiteral("/P0%1N.bmp").arg(photo + 1);
                // Compares the strongest channel rather than exact pixels, because the download
                // corrects the colours and the values written differ from those in the source
                // pictures.
                EXPECT_EQ(dominantChannel(path), cameras[k].channels[photo])
                    << "camera " << k << ", " << path.toStdString();
            }
        }
    }
    EXPECT_TRUE(QDir(rig.folder() + QStringLiteral("/run/lumetta"))
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                    .isEmpty())
        << "every program removed its temp folder";
}

} // namespace
