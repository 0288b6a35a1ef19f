// Load Index end to end: the virtual camera's index becomes named records with thumbnails that
// equal the library run on the samples it sent; every failure leaves an empty index and the
// message of its kind.
#include "camera_rig.h"
#include "index_download.h"
#include "photo_parameters.h"
#include "reference_pipeline.h"
#include "status_texts.h"
#include "transfer_errors.h"

#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <vector>

namespace {

// Twelve photos: every kind of name, two mode bytes without a letter (7 and 21), mode 17 as
// the twelfth.
const QStringList kTwelveModes = {QStringLiteral("--count"), QStringLiteral("12"),
                                  QStringLiteral("--modes"),
                                  QStringLiteral("0,20,4,7,16,1,18,2,3,19,21,17")};

// A store that still lists something from before, so that emptying it shows.
void fillWithOldListing(PhotoStore& store) {
    store.beginIndexFill(2);
    store.fillIndexRecord(0, std::make_unique<CDibImage>(64, 48, 24), 0);
    store.fillIndexRecord(1, std::make_unique<CDibImage>(64, 48, 24), 1);
    store.endIndexFill();
}

bool contains(const std::vector<int>& values, int value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

TEST(LoadIndex, GivesOneNamedRecordPerCameraPhoto) {
    CameraRig rig(kTwelveModes);
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    // Light modes from an earlier listing: a mode byte without a letter keeps them.
    rig.store.records[3].lightMode = 9;
    rig.store.records[10].lightMode = 5;
    rig.params.gainG = rig.params.gainR = rig.params.gainB = 0.7f;

    const CommandReport report = rig.commands.OnLoadIndex();

    EXPECT_EQ(report.end, CommandEnd::Done);
    EXPECT_TRUE(rig.ui.messages.isEmpty()) << rig.ui.messages.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(rig.store.photoCount, 12u);
    struct Expected {
        const char* name;
        int modeByte;
        int lightMode;
    };
    const Expected expected[] = {{"P01N", 0, 0},    {"FP02B", 20, 20}, {"P03B", 4, 4},
                                 {"P04", 7, 9},     {"FP05N", 16, 16}, {"P06F", 1, 1},
                                 {"FP07H", 18, 18}, {"P08H", 2, 2},    {"P09L", 3, 3},
                                 {"FP10L", 19, 19}, {"FP11", 21, 5},   {"FP12F", 17, 17}};
    for (std::uint32_t i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const PhotoRecord& record = rig.store.records[i];
        EXPECT_EQ(record.tempName.toStdString(), expected[i].name);
        EXPECT_EQ(record.number, static_cast<int>(i + 1));
        EXPECT_EQ(record.lightMode, expected[i].lightMode);
        EXPECT_EQ(rig.commands.indexModeByte(i), expected[i].modeByte);
        EXPECT_EQ(record.width, 640);
        EXPECT_EQ(record.height, 480);
        EXPECT_EQ(record.bitsPerPixel, 24);
        EXPECT_TRUE(record.hasThumbnail);
        EXPECT_FALSE(record.downloaded);
        EXPECT_FALSE(record.photoInMemory);
        EXPECT_FALSE(record.isJpeg);
        EXPECT_EQ(record.quarterTurns, 0);
        EXPECT_EQ(record.selected, i == 0) << "only the first record is selected";
    }
    EXPECT_EQ(rig.store.currentIndex, 0);
    EXPECT_FALSE(rig.store.multiSelect);

    // The camera's gains replaced those of the parameter set.
    EXPECT_FLOAT_EQ(rig.params.gainG, 0.95f);
    EXPECT_FLOAT_EQ(rig.params.gainR, 1.02f);
    EXPECT_FLOAT_EQ(rig.params.gainB, 1.10f);

    // Index received: Print and Print Preview, the camera commands, Copy; Save stays off.
    EXPECT_EQ(rig.state.enableMask[FileBar] & 48u, 48u);
    EXPECT_EQ(rig.state.enableMask[FileBar] & 12u, 0u);
    EXPECT_EQ(rig.state.enableMask[CameraBar] & 62u, 62u);
    EXPECT_EQ(rig.state.enableMask[ImageBar] & 128u, 128u);
    // Twelve rows (the view was never laid out: one cell per row), the first one shown:
    // Next on, PREVIOUS off, beside the three bar switches.
    EXPECT_EQ(rig.state.enableMask[NavBar], 7u | 16u);
    EXPECT_EQ(rig.state.imageSource, SourceCamera);
    EXPECT_EQ(rig.state.activeView, ViewIndex);
    EXPECT_FALSE(rig.state.transferDispatching);
    // The command ends in the index view with the status notification and a repaint.
    EXPECT_EQ(rig.window.indexViewSwitches, 1);
    EXPECT_TRUE(contains(rig.window.statuses, StatusPhotoInfo));
    EXPECT_GE(rig.window.repaints, 1);
    EXPECT_EQ(rig.host.busyStarts, 1);
    EXPECT_EQ(rig.host.busyStops, 1);
    EXPECT_EQ(rig.host.cursorBegins, 1);
    EXPECT_EQ(rig.host.cursorEnds, 1);
    EXPECT_EQ(rig.host.starts, 0) << "the index shows no progress window";
}

TEST(LoadIndex, ThumbnailsEqualTheLibraryOnTheSamplesSent) {
    CameraRig rig(kTwelveModes);
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    // Targets far apart, so that choosing the wrong one shows.
    rig.params.indexGamma = 150.0;
    rig.params.bulbIdxGamma = 220.0;

    ASSERT_EQ(rig.commands.OnLoadIndex().end, CommandEnd::Done);
    const std::vector<std::uint8_t> index = rig.dumped(QStringLiteral("index.bin"));
    ASSERT_EQ(index.size(), 12u * kIndexRecordBytes);
    ASSERT_EQ(rig.store.photoCount, 12u);

    for (std::uint32_t i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const std::uint8_t* record = index.data() + i * kIndexRecordBytes;
        const int mode = record[0];
        const double target = mode == 4 ? rig.params.bulbIdxGamma : rig.params.indexGamma;
        const std::vector<std::uint8_t> expected = referenceThumbnail(record + 1, target);

        const CDibImage& thumbnail = *rig.store.records[i].thumbnail;
        ASSERT_EQ(thumbnail.width(), 64);
        ASSERT_EQ(thumbnail.height(), 48);
        ASSERT_EQ(thumbnail.bitCount(), 24);
        ASSERT_NE(thumbnail.bits, nullptr);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), thumbnail.bits));

        if (mode == 4) {
            // The bulb target made a difference: indexGamma would have given another picture.
            const std::vector<std::uint8_t> other =
                referenceThumbnail(record + 1, rig.params.indexGamma);
            EXPECT_FALSE(std::equal(other.begin(), other.end(), thumbnail.bits));
        }
    }
}

TEST(LoadIndex, AgainAfterDownloadsDisablesSaveAndSaveAsAndForgetsTheDownloads) {
    CameraRig rig({QStringLiteral("--count"), QStringLiteral("2")});
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    ASSERT_EQ(rig.commands.OnLoadIndex().end, CommandEnd::Done);
    ASSERT_EQ(rig.commands.OnLoadImages().downloaded, 1);
    ASSERT_TRUE(rig.commands.ReturnToIndex().switched);
    ASSERT_EQ(rig.state.enableMask[FileBar], 255u);
    const QString firstFile = rig.store.tempPath(0);

    EXPECT_EQ(rig.commands.OnLoadIndex().end, CommandEnd::Done);

    // Save and Save As wait for the next download; Print and Print Preview stay.
    EXPECT_EQ(rig.state.enableMask[FileBar], 255u & ~12u);
    EXPECT_FALSE(rig.store.records[0].downloaded);
    EXPECT_EQ(rig.store.records[0].width, 640);
    // The temp file of the earlier listing is left on disk.
    EXPECT_TRUE(QFile::exists(firstFile));
}

TEST(LoadIndex, FallsBackToCom2WhenCom1HasNoCamera) {
    CameraRig rig({QStringLiteral("--count"), QStringLiteral("2")});
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    qputenv("LUMETTA_COM2", qgetenv("LUMETTA_COM1"));
    qputenv("LUMETTA_COM1", QFile::encodeName(rig.folder() + QStringLiteral("/nothing")));

    EXPECT_EQ(rig.commands.OnLoadIndex().end, CommandEnd::Done);
    EXPECT_EQ(rig.store.photoCount, 2u);
    EXPECT_EQ(rig.link.portName(), QStringLiteral("COM2"));
}

// A camera that cannot be reached: nothing answers on COM1 or COM2, or the one on COM1 says
// nothing at all.
struct NoCameraCase {
    const char* what;
    bool camera;
    QStringList options;
};

// Test names and failure output show the case by its name.
void PrintTo(const NoCameraCase& c, std::ostream* os) {
    *os << c.what;
}

class LoadIndexWithoutCamera : public ::testing::TestWithParam<NoCameraCase> {};

TEST_P(LoadIndexWithoutCamera, LeavesAnEmptyIndexAndReadsNoGains) {
    CameraRig rig(GetParam().options, GetParam().camera);
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    fillWithOldListing(rig.store);
    // The buttons of an earlier listing with downloaded photos.
    rig.state.enableMask[FileBar] = 255u;
    rig.state.enableMask[CameraBar] = 63u;
    rig.params.gainG = 0.77f;
    rig.params.gainR = 0.88f;
    rig.params.gainB = 0.99f;

    const CommandReport report = rig.commands.OnLoadIndex();

    EXPECT_EQ(report.end, CommandEnd::NoConnection);
    EXPECT_EQ(rig.ui.messages, QStringList{QStringLiteral("No Connection !")});
    EXPECT_EQ(rig.store.photoCount, 0u);
    EXPECT_FALSE(rig.store.records[0].hasThumbnail);
    EXPECT_FLOAT_EQ(rig.params.gainG, 0.77f);
    EXPECT_FLOAT_EQ(rig.params.gainR, 0.88f);
    EXPECT_FLOAT_EQ(rig.params.gainB, 0.99f);
    EXPECT_EQ(rig.state.enableMask[CameraBar], 1u) << "only Ping Port stays";
    EXPECT_EQ(rig.state.enableMask[FileBar], 255u & ~12u) << "Save and Save As off";
    EXPECT_EQ(rig.state.imageSource, SourceCamera);
    EXPECT_EQ(rig.host.busyStarts, 0);
    // The command stops at the message: no transfer, no view switch.
    EXPECT_EQ(rig.window.indexViewSwitches, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadIndexWithoutCamera,
                         ::testing::Values(NoCameraCase{"NoPort", false, {}},
                                           NoCameraCase{
                                               "SilentCamera", true, {QStringLiteral("--silent")}}),
                         [](const auto& info) { return std::string(info.param.what); });

// The index transfer fails after a camera answered the ping.
struct IndexFailureCase {
    const char* what;
    QStringList options;
    std::uint32_t error;
    const char* message;
};

// Test names and failure output show the case by its name.
void PrintTo(const IndexFailureCase& c, std::ostream* os) {
    *os << c.what;
}

class LoadIndexFailure : public ::testing::TestWithParam<IndexFailureCase> {};

TEST_P(LoadIndexFailure, ShowsTheMessageOfItsKindAndLeavesAnEmptyIndex) {
    const IndexFailureCase& c = GetParam();
    CameraRig rig(c.options);
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    fillWithOldListing(rig.store);

    const CommandReport report = rig.commands.OnLoadIndex();

    EXPECT_EQ(report.end, CommandEnd::Failed);
    EXPECT_EQ(report.outcome.code(), c.error);
    EXPECT_EQ(rig.ui.messages, QStringList{QString::fromLatin1(c.message)});
    EXPECT_EQ(rig.store.photoCount, 0u);
    EXPECT_FALSE(rig.store.records[0].hasThumbnail);
    // The gains were read before the index was asked for.
    EXPECT_FLOAT_EQ(rig.params.gainG, 0.95f);
    // Whatever the outcome, the command ends in the index view, not busy.
    EXPECT_EQ(rig.window.indexViewSwitches, 1);
    ASSERT_FALSE(rig.window.statuses.empty());
    EXPECT_EQ(rig.window.statuses.back(), StatusPhotoInfo);
    EXPECT_EQ(rig.host.busyStarts, 1);
    EXPECT_EQ(rig.host.busyStops, 1);
    EXPECT_FALSE(rig.state.transferDispatching);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadIndexFailure,
    ::testing::Values(
        IndexFailureCase{"NeverAccepted",
                         {QStringLiteral("--refuse-index"), QStringLiteral("1000")},
                         ERR_NOT_ACCEPTED,
                         "Connection Error !"},
        IndexFailureCase{"HangsUpInTheBlock",
                         {QStringLiteral("--hangup-after-packets"), QStringLiteral("3"),
                          QStringLiteral("--hangup-close"), QStringLiteral("--faults-on"),
                          QStringLiteral("index")},
                         ERR_TIMEOUT,
                         "Connection Error !"},
        IndexFailureCase{"NoPhotos",
                         {QStringLiteral("--count"), QStringLiteral("0")},
                         ERR_NO_IMAGE,
                         "No Image !"},
        IndexFailureCase{"SizeZero", {QStringLiteral("--size-zero")}, ERR_NO_IMAGE, "No Image !"},
        IndexFailureCase{
            "SizeTooBig", {QStringLiteral("--size-too-big")}, ERR_TOO_BIG, "Error  !"}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
