// lumetta-cli against the virtual camera: downloads into a folder, the index and its
// thumbnails, the camera commands, and a clear message and exit status for every failure.
#include "camera_rig.h"
#include "color_parameter_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <ostream>

#include <csignal>
#include <cstring>
#include <string>

namespace {

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

CliRun runCli(const QStringList& arguments, int timeoutMs = 60000) {
    QProcess process;
    process.start(QStringLiteral(LUMETTA_CLI_PATH), arguments);
    CliRun run;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.err = QStringLiteral("lumetta-cli did not finish");
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::unique_ptr<CDibImage> readBitmap(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    auto image = std::make_unique<CDibImage>(file);
    return image->isEmpty() ? nullptr : std::move(image);
}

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
    const QString out = rig.folder() + QStringLiteral("/photos/new");

    const CliRun run =
        runCli(base(rig) + QStringList{QStringLiteral("download"), QStringLiteral("--all"),
                                       QStringLiteral("--out"), out});

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList names = {QStringLiteral("P01N"), QStringLiteral("FP02B"),
                               QStringLiteral("P03B")};
    QStringList listed;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString path = QDir(out).filePath(name + QStringLiteral(".bmp"));
        listed << path;
        const std::unique_ptr<CDibImage> image = readBitmap(path);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width(), 640);
        EXPECT_EQ(image->height(), 480);
        EXPECT_EQ(image->bitCount(), 24);
        // The copy of the photo the download made.
        const QByteArray temp = fileBytes(QDir(rig.tempFolder()).filePath(name));
        ASSERT_FALSE(temp.isEmpty());
        EXPECT_EQ(fileBytes(path), temp);
    }
    EXPECT_EQ(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), listed);
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 3) << "no stray files";

    // TARN.CFG keeps the camera's gains.
    const QByteArray config = fileBytes(colorParameterFilePath(rig.folder()));
    ASSERT_EQ(config.size(), 528);
    EXPECT_FLOAT_EQ(colorParameterFromFileBytes(config).gainG, 0.95f);
}

TEST_F(LumettaCli, DownloadsOnlyThePhotosAskedFor) {
    CameraRig rig(threePhotos());
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    const QString out = rig.folder() + QStringLiteral("/out");

    const CliRun run =
        runCli(base(rig) + QStringList{QStringLiteral("download"), QStringLiteral("3"),
                                       QStringLiteral("2"), QStringLiteral("--out"), out});

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QStringList files = QDir(out).entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files, (QStringList{QStringLiteral("FP02B.bmp"), QStringLiteral("P03B.bmp")}));
    EXPECT_TRUE(run.err.indexOf(QStringLiteral("didn't exist")) < 0) << run.err.toStdString();
}

TEST_F(LumettaCli, ListsTheIndexAndSavesTheThumbnails) {
    CameraRig rig({QStringLiteral("--count"), QStringLiteral("3"), QStringLiteral("--modes"),
                   QStringLiteral("0,7,17")});
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    const QString thumbs = rig.folder() + QStringLiteral("/thumbs");

    const CliRun run = runCli(
        base(rig) + QStringList{QStringLiteral("index"), QStringLiteral("--thumbs"), thumbs});

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("1\tP01N\tmode 0\n2\tP02\tmode 7\n3\tFP03F\tmode 17\n"));
    for (const char* name : {"P01N", "P02", "FP03F"}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<CDibImage> thumbnail =
            readBitmap(QDir(thumbs).filePath(QString::fromLatin1(name) + QStringLiteral(".bmp")));
        ASSERT_NE(thumbnail, nullptr);
        EXPECT_EQ(thumbnail->width(), 64);
        EXPECT_EQ(thumbnail->height(), 48);
    }
}

TEST_F(LumettaCli, ReadsTheGainsSetsTheExposureAndErases) {
    CameraRig rig(threePhotos());
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();

    CliRun run = runCli(base(rig) + QStringList{QStringLiteral("gains")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("green 0.95\nred 1.02\nblue 1.10\n"));

    run = runCli(base(rig) + QStringList{QStringLiteral("exposure"), QStringLiteral("9")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Set Successfully ! \n"));
    EXPECT_TRUE(rig.vcam->log().contains(QStringLiteral("exposure level 9")))
        << "the camera got the level asked for: " << rig.vcam->log().toStdString();

    run = runCli(base(rig) + QStringList{QStringLiteral("erase"), QStringLiteral("--yes")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();

    // The camera is empty now: an index with nothing in it.
    run = runCli(base(rig) + QStringList{QStringLiteral("index")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.contains(QStringLiteral("No Image !")));
}

// Every failure ends with a non-zero status and says what went wrong.
struct FailureCase {
    const char* what;
    QStringList vcamOptions; // empty: no camera at all
    QStringList arguments;   // after --port and --config; "@" stands for the rig's folder
    int exitCode;
    const char* says;
};

// Test names and failure output show the case by its name.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.what;
}

class LumettaCliFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(LumettaCliFailure, ExitsNonZeroWithAClearMessage) {
    const FailureCase& c = GetParam();
    const bool camera = !c.vcamOptions.isEmpty();
    CameraRig rig(c.vcamOptions, camera);
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    // A regular file where a folder is wanted.
    QFile blocker(rig.folder() + QStringLiteral("/a-file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QStringList arguments{QStringLiteral("--port"),
                          camera ? rig.vcam->path() : rig.folder() + QStringLiteral("/no-port"),
                          QStringLiteral("--config"), rig.folder()};
    for (const QString& argument : c.arguments) {
        arguments << QString(argument).replace(QLatin1Char('@'), rig.folder());
    }

    const CliRun run = runCli(arguments);

    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.says))) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(rig.folder() + QStringLiteral("/out/P01N.bmp")));
}

const QStringList kCamera = threePhotos();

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

TEST_F(LumettaCli, CtrlCCancelsADownloadAndSaysSo) {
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
    ASSERT_TRUE(process.waitForStarted());
    QString err;
    for (int i = 0; i < 300 && !err.contains(QStringLiteral("Loading Image")); ++i) {
        process.waitForReadyRead(100);
        err += QString::fromLocal8Bit(process.readAllStandardError());
    }
    ASSERT_TRUE(err.contains(QStringLiteral("Loading Image"))) << err.toStdString();
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);

    ASSERT_TRUE(process.waitForFinished(30000));
    err += QString::fromLocal8Bit(process.readAllStandardError());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 130) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("cancelled"))) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("Check the Camera"))) << "Cancel is no failure";
    EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty());
}

} // namespace
