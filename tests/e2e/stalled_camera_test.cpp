// lumetta-cli against a camera that stops in the middle of a download (a stalled USB line, a
// camera busy with its memory): for every pause length and place, the photo is byte for byte
// the one a clean download gives, or the download fails, says so and writes no photo.
#include "blocks.h"
#include "camera_rig.h"
#include "file_fixtures.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using test_support::readFile;

struct CliRun {
    int exitCode = -1;
    QString err;
};

CliRun downloadFirstPhoto(const QString& port, const QString& folder) {
    QProcess process;
    process.start(QStringLiteral(LUMETTA_CLI_PATH),
                  {QStringLiteral("--port"), port, QStringLiteral("--config"), folder,
                   QStringLiteral("download"), QStringLiteral("1"), QStringLiteral("--out"),
                   folder + QStringLiteral("/out")});
    CliRun run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        run.err = QStringLiteral("lumetta-cli did not finish");
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// Where the camera stops: in the index block, or in the first photo's green block (at its
// first packet, in its middle, at its last full packet, inside or after its last short piece).
enum class Place { IndexPacket, GreenFirst, GreenMiddle, GreenLastFull, GreenLastPiece, GreenEnd };

struct StallCase {
    const char* name;
    Place place;
    int atByte; // 0: after the whole packet; else inside it, after these bytes
    int ms;
    bool doubleNak;
    bool mustSucceed; // a pause inside a block is always outlasted; between blocks it may not be
};

void PrintTo(const StallCase& c, std::ostream* os) {
    *os << c.name;
}

// The packets of photo 1's green block, as the camera cuts it.
int greenPackets() {
    const auto blocks = vcam::buildPhotoBlocks(vcam::builtinPhotos(1, {})[0]);
    return static_cast<int>(vcam::packetCount(blocks[0].size()));
}

QStringList pauseOptions(const StallCase& c) {
    int packet = 1;
    switch (c.place) {
    case Place::IndexPacket:
        packet = 3;
        break;
    case Place::GreenFirst:
        packet = 1;
        break;
    case Place::GreenMiddle:
        packet = greenPackets() / 2;
        break;
    case Place::GreenLastFull:
        packet = greenPackets() - 1;
        break;
    case Place::GreenLastPiece:
    case Place::GreenEnd:
        packet = greenPackets();
        break;
    }
    QStringList options = {QStringLiteral("--count"),
                           QStringLiteral("1"),
                           QStringLiteral("--faults-on"),
                           c.place == Place::IndexPacket ? QStringLiteral("index")
                                                         : QStringLiteral("photo"),
                           QStringLiteral("--pause-after-packet"),
                           QString::number(packet),
                           QStringLiteral("--pause-ms"),
                           QString::number(c.ms)};
    if (c.atByte > 0) {
        options << QStringLiteral("--pause-at-byte") << QString::number(c.atByte);
    }
    if (c.doubleNak) {
        options << QStringLiteral("--double-nak");
    }
    return options;
}

// The pause lengths from 0.2 s to 4 s, in the middle of a packet (where a stopped camera
// mostly is) and between two packets; a few lengths at the other places.
const StallCase kStallCases[] = {
    {"InsideAPacket200ms", Place::GreenMiddle, 46, 200, false, true},
    {"InsideAPacket500ms", Place::GreenMiddle, 46, 500, false, true},
    {"InsideAPacket1000ms", Place::GreenMiddle, 46, 1000, false, true},
    {"InsideAPacket1500ms", Place::GreenMiddle, 46, 1500, false, true},
    {"InsideAPacket2000ms", Place::GreenMiddle, 46, 2000, false, true},
    {"InsideAPacket2500ms", Place::GreenMiddle, 46, 2500, false, true},
    {"InsideAPacket3000ms", Place::GreenMiddle, 46, 3000, false, true},
    {"InsideAPacket3500ms", Place::GreenMiddle, 46, 3500, false, true},
    {"InsideAPacket4000ms", Place::GreenMiddle, 46, 4000, false, true},
    {"BetweenPackets200ms", Place::GreenMiddle, 0, 200, false, true},
    {"BetweenPackets1000ms", Place::GreenMiddle, 0, 1000, false, true},
    {"BetweenPackets2000ms", Place::GreenMiddle, 0, 2000, false, true},
    {"BetweenPackets2500ms", Place::GreenMiddle, 0, 2500, false, true},
    {"BetweenPackets3000ms", Place::GreenMiddle, 0, 3000, false, true},
    {"BetweenPackets4000ms", Place::GreenMiddle, 0, 4000, false, true},
    {"InTheIndex2500ms", Place::IndexPacket, 0, 2500, false, true},
    {"AtTheFirstPacket3000ms", Place::GreenFirst, 120, 3000, false, true},
    {"AtTheLastFullPacket2500ms", Place::GreenLastFull, 0, 2500, false, true},
    {"InsideTheLastPiece1000ms", Place::GreenLastPiece, 20, 1000, false, true},
    {"InsideTheLastPiece3500ms", Place::GreenLastPiece, 20, 3500, false, true},
    {"BetweenBlocks500ms", Place::GreenEnd, 0, 500, false, false},
    {"BetweenBlocks3000ms", Place::GreenEnd, 0, 3000, false, false},
    {"InsideAPacketWithNaksAnsweredTwice2500ms", Place::GreenMiddle, 46, 2500, true, true},
    {"BetweenPacketsWithNaksAnsweredTwice2500ms", Place::GreenMiddle, 0, 2500, true, true},
};

class StalledCamera : public ::testing::TestWithParam<StallCase> {};

TEST_P(StalledCamera, PhotoIsWholeOrFailsWithNoPhotoWritten) {
    const StallCase& c = GetParam();
    CameraRig rig(pauseOptions(c));
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    test_support::VcamProcess cleanCamera({QStringLiteral("--exit-on-stdin-eof"),
                                           QStringLiteral("--no-pace"), QStringLiteral("--count"),
                                           QStringLiteral("1")});
    ASSERT_TRUE(cleanCamera.started()) << cleanCamera.failure().toStdString();
    const QString cleanFolder = rig.folder() + QStringLiteral("/clean");
    const QString stalledFolder = rig.folder() + QStringLiteral("/stalled");
    ASSERT_TRUE(QDir().mkpath(cleanFolder) && QDir().mkpath(stalledFolder));

    const CliRun clean = downloadFirstPhoto(cleanCamera.path(), cleanFolder);
    ASSERT_EQ(clean.exitCode, 0) << clean.err.toStdString();
    const QByteArray expected = readFile(cleanFolder + QStringLiteral("/out/P01N.bmp"));
    ASSERT_EQ(expected.size(), 921654);

    const CliRun run = downloadFirstPhoto(rig.vcam->path(), stalledFolder);
    const QDir out(stalledFolder + QStringLiteral("/out"));
    if (c.mustSucceed) {
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    if (run.exitCode == 0) {
        EXPECT_TRUE(readFile(out.filePath(QStringLiteral("P01N.bmp"))) == expected)
            << "the photo differs from the clean download";
        EXPECT_EQ(out.entryList(QDir::Files), QStringList{QStringLiteral("P01N.bmp")});
    } else {
        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("Check the Camera or Connection !")))
            << run.err.toStdString();
        EXPECT_TRUE(out.entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty())
            << out.entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(LumettaCli, StalledCamera, ::testing::ValuesIn(kStallCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The window's Load Images through the same stall: the photo's temporary file is the one a
// clean download gives, and the user is shown nothing.
TEST(LoadImagesFromAStalledCamera, GivesTheWholePhoto) {
    const StallCase stall{"InsideAPacket3000ms", Place::GreenMiddle, 46, 3000, false, true};
    test_support::VcamProcess cleanCamera({QStringLiteral("--exit-on-stdin-eof"),
                                           QStringLiteral("--no-pace"), QStringLiteral("--count"),
                                           QStringLiteral("1")});
    ASSERT_TRUE(cleanCamera.started()) << cleanCamera.failure().toStdString();
    CameraRig rig(pauseOptions(stall));
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    const QString cleanFolder = rig.folder() + QStringLiteral("/clean");
    ASSERT_TRUE(QDir().mkpath(cleanFolder));
    const CliRun clean = downloadFirstPhoto(cleanCamera.path(), cleanFolder);
    ASSERT_EQ(clean.exitCode, 0) << clean.err.toStdString();

    ASSERT_EQ(rig.commands.OnLoadIndex().end, CommandEnd::Done);
    EXPECT_EQ(rig.commands.OnLoadImages().end, CommandEnd::Done);

    EXPECT_TRUE(rig.ui.messages.isEmpty()) << rig.ui.messages.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(rig.store.records[0].downloaded);
    EXPECT_TRUE(readFile(rig.store.tempPath(0)) ==
                readFile(cleanFolder + QStringLiteral("/out/P01N.bmp")))
        << "the photo differs from the clean download";
}

} // namespace
