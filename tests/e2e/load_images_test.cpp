// Load Images and Load All Images end to end: the progress window's values, the trace lines,
// Cancel, a failing photo after a good one, a refused photo, photos that do not fit, nothing to
// fetch, and no camera command starting from inside a transfer's event dispatch.
#include "camera_rig.h"
#include "photo_download.h"
#include "selection_commands.h"
#include "status_texts.h"
#include "transfer_errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <string>

namespace {

QStringList cameraOf(int count, const char* modes) {
    return {QStringLiteral("--count"), QString::number(count), QStringLiteral("--modes"),
            QString::fromLatin1(modes)};
}

std::vector<std::uint32_t> selectedRecords(const PhotoStore& store) {
    std::vector<std::uint32_t> selected;
    for (std::uint32_t i = 0; i < store.photoCount; ++i) {
        if (store.records[i].selected) {
            selected.push_back(i);
        }
    }
    return selected;
}

// Checks one photo's progress: 10 and 15, then for each block k a run of packet positions from
// 15 + 10 k toward 25 + 10 k, then 55, 65, 75, 85, 90, 95; the bar never moves back (the value
// 15 + 10 k set once block k is in lies below where its packets took the bar, and is not shown).
void expectPhotoProgress(const std::vector<int>& positions) {
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()))
        << "the bar moved back: " << ::testing::PrintToString(positions);
    std::size_t at = 0;
    const auto next = [&]() { return at < positions.size() ? positions[at++] : -1; };
    ASSERT_EQ(next(), 10);
    ASSERT_EQ(next(), 15);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const int from = 15 + 10 * k;
        int last = -1;
        int run = 0;
        while (at < positions.size() && positions[at] >= from && positions[at] < from + 10) {
            last = positions[at++];
            ++run;
        }
        // The block's packets moved the bar most of the way through its step.
        EXPECT_GE(run, 1);
        EXPECT_GE(last, from + 8);
    }
    const std::vector<int> rest(positions.begin() + static_cast<std::ptrdiff_t>(at),
                                positions.end());
    EXPECT_EQ(rest, (std::vector<int>{55, 65, 75, 85, 90, 95}));
}

class OnePhotoProgress : public ::testing::TestWithParam<int> {};

TEST_P(OnePhotoProgress, SetsEveryValueAndEndsWithExit15) {
    CameraRig rig(cameraOf(1, GetParam() == 0 ? "0" : "16"));
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    ASSERT_EQ(rig.commands.OnLoadIndex().end, CommandEnd::Done);
    TransferTrace trace;

    const CommandReport report = rig.commands.OnLoadImages();

    EXPECT_EQ(report.end, CommandEnd::Done);
    EXPECT_EQ(trace.exits(), QStringList{QStringLiteral("Exit 15")});
    EXPECT_EQ(rig.host.starts, 1);
    EXPECT_EQ(rig.host.closes, 1);
    ASSERT_EQ(rig.host.positions.size(), 1u);
    expectPhotoProgress(rig.host.positions[0]);
    // The text beside the bar counts the photo's blocks as the bar's steps do.
    ASSERT_EQ(rig.host.blockNumbers.size(), 1u);
    EXPECT_EQ(rig.host.blockNumbers[0], (std::vector<std::string>{"1/3", "2/3", "3/3"}));

    // Every block's packets came through with their rate and time left.
    int blocksCompleted = 0;
    bool rateShown = false;
    for (const RecordingHost::Packet& packet : rig.host.packets) {
        if (packet.photo != 1) {
            continue;
        }
        EXPECT_GE(packet.secondsLeft, 0.0);
        rateShown = rateShown || packet.bytesPerSecond > 0.0;
        blocksCompleted += packet.received == packet.size ? 1 : 0;
    }
    EXPECT_EQ(blocksCompleted, 3);
    EXPECT_TRUE(rateShown);
    EXPECT_EQ(rig.host.busyStarts, 2) << "once for the index, once for the photo";
    EXPECT_EQ(rig.host.busyStops, 2);
    EXPECT_FALSE(rig.state.transferDispatching);
}

INSTANTIATE_TEST_SUITE_P(Codings, OnePhotoProgress, ::testing::Values(0, 16), [](const auto& info) {
    return std::string(info.param == 0 ? "Dpcm" : "Packed");
});

TEST(LoadImages, CancelDuringTheSecondBlockShowsNothingAndKeepsTheRecordNotDownloaded) {
    CameraRig rig(cameraOf(2, "0,16"));
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    ASSERT_EQ(rig.commands.OnLoadIndex().end, CommandEnd::Done);
    rig.host.cancelPhoto = 1;
    rig.host.cancelBlock = 2;
    rig.host.cancelAfterPackets = 20;
    TransferTrace trace;

    const CommandReport report = rig.commands.OnLoadAllImages();

    EXPECT_EQ(report.end, CommandEnd::Cancelled);
    EXPECT_EQ(report.outcome.code(), ERR_CANCELLED);
    EXPECT_TRUE(rig.ui.messages.isEmpty()) << rig.ui.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(trace.exits(), (QStringList{QStringLiteral("Exit 3"), QStringLiteral("Exit 14")}));
    EXPECT_FALSE(rig.store.records[0].downloaded);
    EXPECT_FALSE(QFileInfo::exists(rig.store.tempPath(0)));
    EXPECT_FALSE(rig.store.records[1].downloaded);
    EXPECT_EQ(rig.host.starts, 1) << "the second photo is not fetched";
    EXPECT_EQ(rig.host.closes, 1);
    EXPECT_EQ(selectedRecords(rig.store), std::vector<std::uint32_t>{0});
    EXPECT_EQ(rig.state.activeView, ViewIndex);
    EXPECT_EQ(rig.window.photoViewSwitches, 0);
    EXPECT_EQ(rig.host.busyStops, rig.host.busyStarts);

    // The camera is still usable: Load Images again fetches the photo.
    rig.host.cancelPhoto = 0;
    EXPECT_EQ(rig.commands.OnLoadImages().end, CommandEnd::Done);
    EXPECT_TRUE(rig.store.records[0].downloaded);
}

// Cancel found at each of the fetch's checks: the position after which it is pressed (at that
// position when dispatches is 0, else during the n-th event dispatch after it), or after the
// last packet of a block.
struct CancelPoint {
    const char* what;
    int mode;
    int position;   // 0: count from the end of block `block` instead
    int block;      // 1-based
    int dispatches; // 0: pressed as the position is shown
    const char* exit;
};

// Test names and failure output show the case by its name.
void PrintTo(const CancelPoint& c, std::ostream* os) {
    *os << c.what;
}

class CancelAtEveryCheck : public ::testing::TestWithParam<CancelPoint> {};

TEST_P(CancelAtEveryCheck, EndsThePhotoAsACancelAtThatExit) {
    const CancelPoint& c = GetParam();
    CameraRig rig(cameraOf(1, c.mode == 0 ? "0" : "16"));
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    ASSERT_EQ(rig.commands.OnLoadIndex().end, CommandEnd::Done);
    bool marked = false;
    int dispatchesSince = 0;
    rig.host.onProgress = [&](int position) {
        if (c.position != 0 && position == c.position && !marked && rig.host.starts == 1) {
            marked = true;
            rig.host.cancel = rig.host.cancel || c.dispatches == 0;
        }
    };
    rig.host.onDispatch = [&]() {
        if (c.position == 0 && !marked && !rig.host.packets.empty()) {
            const RecordingHost::Packet& last = rig.host.packets.back();
            marked = last.photo == 1 && last.block == c.block && last.received == last.size;
        }
        if (marked && c.dispatches > 0 && ++dispatchesSince == c.dispatches) {
            rig.host.cancel = true;
        }
    };
    TransferTrace trace;

    const CommandReport report = rig.commands.OnLoadImages();

    EXPECT_EQ(report.end, CommandEnd::Cancelled);
    EXPECT_EQ(report.outcome.code(), ERR_CANCELLED);
    EXPECT_TRUE(rig.ui.messages.isEmpty()) << rig.ui.messages.join(QLatin1Char('|')).toStdString();
    QStringList exits{QString::fromLatin1(c.exit)};
    if (exits.front() != QStringLiteral("Exit 14")) {
        exits << QStringLiteral("Exit 14");
    }
    EXPECT_EQ(trace.exits(), exits);
    EXPECT_FALSE(rig.store.records[0].downloaded);
    EXPECT_FALSE(QFileInfo::exists(rig.store.tempPath(0)));
    EXPECT_EQ(rig.state.activeView, ViewIndex);
    EXPECT_EQ(rig.host.closes, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, CancelAtEveryCheck,
                         ::testing::Values(CancelPoint{"ResultBuffer", 0, 10, 0, 1, "Exit 1"},
                                           CancelPoint{"WorkPlanes", 0, 15, 0, 1, "Exit 2"},
                                           CancelPoint{"AfterTheFirstBlock", 0, 0, 1, 2, "Exit 4"},
                                           CancelPoint{"DpcmGreen", 0, 55, 0, 0, "Exit 5"},
                                           CancelPoint{"DpcmRed", 0, 65, 0, 0, "Exit 6"},
                                           CancelPoint{"DpcmBlue", 0, 75, 0, 0, "Exit 7"},
                                           CancelPoint{"BeforePackedRed", 16, 55, 0, 1, "Exit 8"},
                                           CancelPoint{"BeforePackedBlue", 16, 65, 0, 1, "Exit 9"},
                                           CancelPoint{"AfterPackedBlue", 16, 75, 0, 1, "Exit 10"},
                                           CancelPoint{"Interpolation", 0, 75, 0, 1, "Exit 11"},
                                           CancelPoint{"Colour", 16, 85, 0, 0, "Exit 12"},
                                           CancelPoint{"Orientation", 0, 90, 0, 0, "Exit 13"},
                                           CancelPoint{"LastDispatch", 16, 95, 0, 0, "Exit 14"}),
                         [](const auto& info) { return std::string(info.param.what); });

// A photo of the selection fails for another reason than Cancel.
struct PhotoFailureCase {
    const char* what;
    QStringList options;
    std::uint32_t error;
    int downloadedFirst; // how many photos came before the failing one
    QStringList exits;   // the fetch's trace lines, in order
};

// Test names and failure output show the case by its name.
void PrintTo(const PhotoFailureCase& c, std::ostream* os) {
    *os << c.what;
}

class LoadImagesFailure : public ::testing::TestWithParam<PhotoFailureCase> {};

TEST_P(LoadImagesFailure, KeepsWhatCameBeforeAndShowsOneMessage) {
    const PhotoFailureCase& c = GetParam();
    CameraRig rig(cameraOf(3, "0,16,0") + c.options);
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    ASSERT_EQ(rig.commands.OnLoadIndex().end, CommandEnd::Done);
    TransferTrace trace;

    const CommandReport report = rig.commands.OnLoadAllImages();

    EXPECT_EQ(report.end, CommandEnd::Failed);
    EXPECT_EQ(report.outcome.code(), c.error);
    EXPECT_EQ(report.downloaded, c.downloadedFirst);
    EXPECT_EQ(rig.ui.messages, QStringList{QStringLiteral("Check the Camera or Connection !")});
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rig.store.records[i].downloaded, i < c.downloadedFirst);
        EXPECT_EQ(QFileInfo::exists(rig.store.tempPath(i)), i < c.downloadedFirst);
    }
    EXPECT_EQ(rig.host.starts, c.downloadedFirst + 1) << "nothing after the failure is fetched";
    EXPECT_EQ(selectedRecords(rig.store), std::vector<std::uint32_t>{rig.store.currentIndex});
    EXPECT_EQ(rig.state.activeView, ViewIndex) << "a failure shows no photo";
    EXPECT_EQ(trace.exits().count(QStringLiteral("Exit 15")), c.downloadedFirst);
    EXPECT_EQ(trace.exits().last(), QStringLiteral("Exit 14"));
    EXPECT_EQ(trace.exits(), c.exits);
    // Photos that did arrive enable every file command and the turns and flips (image bar 124
    // beside the Copy of the index); with none, the masks stay those of the index. No photo
    // view was shown, so the zoom commands and Bright stay off and the camera bar is the
    // index's.
    EXPECT_EQ(rig.state.enableMask[FileBar], c.downloadedFirst > 0 ? 255u : 0xF3u);
    EXPECT_EQ(rig.state.enableMask[ImageBar], c.downloadedFirst > 0 ? 128u | 124u : 128u);
    EXPECT_EQ(rig.state.enableMask[CameraBar], 63u);
    if (c.downloadedFirst == 1) {
        // The hang-up came in the second photo's first block (576 packets of 200 bytes), after
        // every block of the first photo had come whole.
        for (int k = 0; k < 3; ++k) {
            EXPECT_LE(rig.dumped(QStringLiteral("photo-0-block%1.bin").arg(k)).size(), 575u * 200u);
        }
        EXPECT_EQ(rig.dumped(QStringLiteral("photo-1-block0.bin")).size(), 115200u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadImagesFailure,
    ::testing::Values(PhotoFailureCase{"SecondHangsUpAfterAGoodFirst",
                                       {QStringLiteral("--hangup-after-packets"),
                                        QStringLiteral("575"), QStringLiteral("--hangup-close"),
                                        QStringLiteral("--faults-on"), QStringLiteral("photo")},
                                       ERR_TIMEOUT,
                                       1,
                                       // The lost block ends the second photo at its exit.
                                       {QStringLiteral("Exit 15"), QStringLiteral("Exit 3"),
                                        QStringLiteral("Exit 14")}},
                      PhotoFailureCase{"FirstRefused",
                                       {QStringLiteral("--refuse-photo"), QStringLiteral("1000")},
                                       ERR_NOT_ACCEPTED,
                                       0,
                                       // A refused request skips every step up to the end.
                                       {QStringLiteral("Exit 14")}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(LoadImages, LoadAllWithEverythingDownloadedFetchesNothingAndShowsTheFirstPhoto) {
    CameraRig rig(cameraOf(3, "0,16,4"));
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    ASSERT_EQ(rig.commands.OnLoadIndex().end, CommandEnd::Done);
    ASSERT_EQ(rig.commands.OnLoadAllImages().downloaded, 3);
    ASSERT_TRUE(rig.commands.ReturnToIndex().switched);
    rig.store.currentIndex = 2;
    rig.host = RecordingHost();
    rig.window = RecordingWindow();

    const CommandReport report = rig.commands.OnLoadAllImages();

    EXPECT_EQ(report.end, CommandEnd::Done);
    EXPECT_EQ(report.downloaded, 0);
    EXPECT_EQ(rig.host.starts, 0) << "nothing is fetched";
    EXPECT_TRUE(rig.ui.messages.isEmpty());
    EXPECT_EQ(rig.store.currentIndex, 0);
    EXPECT_EQ(selectedRecords(rig.store), std::vector<std::uint32_t>{0});
    EXPECT_TRUE(rig.store.records[0].photoInMemory);
    EXPECT_EQ(rig.state.activeView, ViewPhoto);
    EXPECT_EQ(rig.window.photoViewSwitches, 1);
}

TEST(LoadImages, SeveralSelectedUnselectsThoseAlreadyDownloadedAndFetchesTheRest) {
    CameraRig rig(cameraOf(3, "0,16,0"));
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    ASSERT_EQ(rig.commands.OnLoadIndex().end, CommandEnd::Done);
    // The second photo first, on its own, then back to the index.
    rig.store.records[0].selected = false;
    rig.store.records[1].selected = true;
    rig.store.currentIndex = 1;
    ASSERT_EQ(rig.commands.OnLoadImages().downloaded, 1);
    ASSERT_TRUE(rig.commands.ReturnToIndex().switched);
    rig.host = RecordingHost();
    rig.window = RecordingWindow();

    selectAll(rig.store);
    const CommandReport report = rig.commands.OnLoadImages();

    EXPECT_EQ(report.end, CommandEnd::Done);
    EXPECT_EQ(report.downloaded, 2);
    EXPECT_TRUE(rig.ui.messages.isEmpty()) << rig.ui.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rig.host.starts, 2) << "the downloaded record is not fetched again";
    for (std::uint32_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(rig.store.records[i].downloaded) << i;
    }
    // Each fetched record and the skipped one are unselected and repainted in index order.
    EXPECT_EQ(rig.window.invalidated, (std::vector<std::uint32_t>{0, 1, 2}));
    // Not every record was fetched now, so the current record stays and is shown.
    EXPECT_EQ(rig.store.currentIndex, 1);
    EXPECT_EQ(selectedRecords(rig.store), std::vector<std::uint32_t>{1});
    EXPECT_TRUE(rig.store.records[1].photoInMemory);
    EXPECT_FALSE(rig.store.records[0].photoInMemory);
    EXPECT_EQ(rig.state.activeView, ViewPhoto);
    EXPECT_FALSE(rig.store.multiSelect) << "the photo view ends the multiple selection";
    // The photo view: every file command, Return To Index alone beside Ping Port, every image
    // command, and of the navigation bar only the three bar switches.
    EXPECT_EQ(rig.state.enableMask, (std::array<std::uint32_t, 4>{255, 1 | 64, 511, 7}));
    EXPECT_EQ(rig.window.statuses.back(), StatusPhotoInfo);
}

TEST(LoadImages, OneSelectedRecordAlreadyDownloadedStaysSelected) {
    CameraRig rig(cameraOf(2, "0,16"));
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    ASSERT_EQ(rig.commands.OnLoadIndex().end, CommandEnd::Done);
    ASSERT_EQ(rig.commands.OnLoadAllImages().downloaded, 2);
    ASSERT_TRUE(rig.commands.ReturnToIndex().switched);
    rig.host = RecordingHost();
    rig.window = RecordingWindow();
    // Only the second record is selected; the first is current.
    rig.store.records[0].selected = false;
    rig.store.records[1].selected = true;
    rig.store.currentIndex = 0;

    const CommandReport report = rig.commands.OnLoadImages();

    EXPECT_EQ(report.end, CommandEnd::Done);
    EXPECT_EQ(report.downloaded, 0);
    EXPECT_EQ(rig.host.starts, 0) << "nothing is fetched";
    EXPECT_TRUE(rig.window.invalidated.empty());
    // A lone selection is kept, and the current record is selected beside it and shown.
    EXPECT_EQ(selectedRecords(rig.store), (std::vector<std::uint32_t>{0, 1}));
    EXPECT_TRUE(rig.store.records[0].photoInMemory);
    EXPECT_EQ(rig.state.activeView, ViewPhoto);
}

TEST(LoadImages, FetchingEveryRecordMakesTheFirstCurrent) {
    CameraRig rig(cameraOf(3, "0,16,4"));
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    ASSERT_EQ(rig.commands.OnLoadIndex().end, CommandEnd::Done);
    selectAll(rig.store);
    rig.store.currentIndex = 2;

    const CommandReport report = rig.commands.OnLoadImages();

    EXPECT_EQ(report.end, CommandEnd::Done);
    EXPECT_EQ(report.downloaded, 3);
    EXPECT_EQ(rig.store.currentIndex, 0);
    EXPECT_EQ(selectedRecords(rig.store), std::vector<std::uint32_t>{0});
    EXPECT_TRUE(rig.store.records[0].photoInMemory);
    EXPECT_FALSE(rig.store.records[2].photoInMemory);
    EXPECT_EQ(rig.state.activeView, ViewPhoto);
}

TEST(LoadImages, DownloadingAnAlreadyDownloadedRecordKeepsItsFileAndSize) {
    CameraRig rig(cameraOf(1, "0"));
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    ASSERT_EQ(rig.commands.OnLoadIndex().end, CommandEnd::Done);
    PhotoRecord& record = rig.store.records[0];
    // A first download writes the file, takes the picture's size and is no JPEG.
    record.isJpeg = true;
    ASSERT_EQ(rig.commands.OnLoadImages().downloaded, 1);
    EXPECT_FALSE(record.isJpeg);
    ASSERT_TRUE(rig.commands.ReturnToIndex().switched);
    QFile file(rig.store.tempPath(0));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    ASSERT_FALSE(before.isEmpty());
    rig.window = RecordingWindow();

    // Turned now, the photo would come as 480 x 640; but the record was downloaded already.
    record.quarterTurns = 1;
    record.selected = false;
    const TransferResult downloaded = rig.commands.DownloadPhoto(0);
    EXPECT_TRUE(downloaded.ok());

    EXPECT_EQ(downloaded.code(), 0u);
    EXPECT_TRUE(record.downloaded);
    EXPECT_TRUE(record.selected);
    EXPECT_FALSE(record.photoInMemory) << "the photo lives in its file";
    EXPECT_EQ(record.width, 640);
    EXPECT_EQ(record.height, 480);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before) << "the file stays as it was";
    EXPECT_EQ(rig.window.statuses, std::vector<int>{StatusReady});
    EXPECT_EQ(rig.host.closes, rig.host.starts);
}

// The current record cannot be shown: it was never downloaded, or its temp file has gone.
TEST(LoadImages, SaysTheImageDidNotExistWhenTheCurrentRecordHasNoPhoto) {
    CameraRig rig(cameraOf(2, "0,16"));
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    ASSERT_EQ(rig.commands.OnLoadIndex().end, CommandEnd::Done);
    // Only the second record is selected, the first stays current.
    rig.store.records[0].selected = false;
    rig.store.records[1].selected = true;

    EXPECT_EQ(rig.commands.OnLoadImages().end, CommandEnd::Done);
    EXPECT_TRUE(rig.store.records[1].downloaded);
    EXPECT_EQ(rig.ui.messages, QStringList{QStringLiteral("The image didn't exist  !")});
    EXPECT_EQ(rig.state.activeView, ViewIndex);

    // Downloaded, but its file was removed behind the program's back.
    rig.ui.messages.clear();
    rig.store.currentIndex = 1;
    rig.store.records[1].selected = true;
    ASSERT_TRUE(QFile::remove(rig.store.tempPath(1)));
    EXPECT_EQ(rig.commands.OnLoadImages().end, CommandEnd::Done);
    EXPECT_EQ(rig.ui.messages, QStringList{QStringLiteral("The image didn't exist  !")});
    EXPECT_FALSE(rig.store.records[1].photoInMemory);
    EXPECT_EQ(rig.state.activeView, ViewIndex);
}

// The camera and the line did their part but the photo cannot be kept on disk: the message says
// why, not "Check the Camera or Connection !".
TEST(LoadImages, APhotoThatCannotBeKeptOnDiskSaysWhy) {
    CameraRig rig(cameraOf(1, "0"));
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    ASSERT_EQ(rig.commands.OnLoadIndex().end, CommandEnd::Done);
    // A folder where the photo's file should go.
    ASSERT_TRUE(QDir().mkpath(rig.store.tempPath(0)));

    const CommandReport report = rig.commands.OnLoadImages();
    EXPECT_EQ(report.end, CommandEnd::Failed);
    EXPECT_EQ(report.outcome.code(), ERR_TEMP_FILE);
    ASSERT_EQ(rig.ui.messages.size(), 1) << rig.ui.messages.join(" | ").toStdString();
    EXPECT_FALSE(rig.ui.messages[0].contains(QStringLiteral("Check the Camera")));
    EXPECT_TRUE(rig.ui.messages[0].contains(rig.store.tempPath(0)))
        << rig.ui.messages[0].toStdString();
    EXPECT_FALSE(rig.store.records[0].downloaded);
}

// Photos whose record size the work planes cannot hold, or whose blocks are too short for it.
struct SizeCase {
    const char* what;
    int mode;
    int width;
    int height;
    std::uint32_t error;
    bool asked; // whether the camera was asked for the photo
};

// Test names and failure output show the case by its name.
void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.what;
}

class PhotoSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PhotoSizeTest, IsRefusedWithItsErrorAndTheCameraStaysUsable) {
    const SizeCase& c = GetParam();
    CameraRig rig(cameraOf(1, c.mode == 0 ? "0" : "16"));
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    ASSERT_EQ(rig.commands.OnLoadIndex().end, CommandEnd::Done);
    PhotoRecord& record = rig.store.records[0];
    record.width = c.width;
    record.height = c.height;

    const TransferResult refused = rig.commands.DownloadPhoto(0);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.code(), c.error);
    EXPECT_FALSE(record.downloaded);
    EXPECT_FALSE(QFileInfo::exists(rig.store.tempPath(0)));
    EXPECT_EQ(record.width, c.width) << "a failed fetch leaves the record as it was";
    const bool photoPackets =
        std::any_of(rig.host.packets.begin(), rig.host.packets.end(),
                    [](const RecordingHost::Packet& packet) { return packet.photo != 0; });
    EXPECT_EQ(photoPackets, c.asked);
    EXPECT_EQ(rig.host.closes, 1);

    record.width = 640;
    record.height = 480;
    const TransferResult downloaded = rig.commands.DownloadPhoto(0);
    EXPECT_TRUE(downloaded.ok());
    EXPECT_EQ(downloaded.code(), 0u);
    EXPECT_TRUE(record.downloaded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhotoSizeTest,
    ::testing::Values(SizeCase{"TooWideAndHigh", 0, 1280, 960, ERR_PHOTO_SIZE, false},
                      SizeCase{"OneRowPairTooMany", 16, 1024, 770, ERR_PHOTO_SIZE, false},
                      SizeCase{"OddWidth", 0, 641, 480, ERR_PHOTO_SIZE, false},
                      SizeCase{"NoSize", 16, 0, 0, ERR_PHOTO_SIZE, false},
                      SizeCase{"DpcmBlocksTooShort", 0, 800, 600, ERR_DECOMPRESS, true},
                      SizeCase{"PackedBlocksTooShort", 16, 1024, 768, ERR_DECOMPRESS, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(LoadImages, NoCameraCommandStartsFromInsideATransfer) {
    CameraRig rig(cameraOf(2, "0,16"));
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    std::vector<CommandEnd> nested;
    std::vector<bool> flagDuringDispatch;
    rig.host.onDispatch = [&]() {
        flagDuringDispatch.push_back(rig.state.transferDispatching);
        if (nested.size() >= 8) {
            return;
        }
        const std::uint32_t listed = rig.store.photoCount;
        nested.push_back(rig.commands.OnLoadIndex().end);
        nested.push_back(rig.commands.OnLoadImages().end);
        nested.push_back(rig.commands.OnLoadAllImages().end);
        nested.push_back(rig.commands.LoadSelectedPhotos().end);
        EXPECT_EQ(rig.store.photoCount, listed) << "the store was not touched";
    };

    ASSERT_EQ(rig.commands.OnLoadIndex().end, CommandEnd::Done); // dispatches per packet
    ASSERT_EQ(rig.store.photoCount, 2u);
    ASSERT_EQ(rig.commands.OnLoadAllImages().end, CommandEnd::Done);

    EXPECT_EQ(nested, std::vector<CommandEnd>(8, CommandEnd::Busy));
    ASSERT_FALSE(flagDuringDispatch.empty());
    EXPECT_EQ(std::count(flagDuringDispatch.begin(), flagDuringDispatch.end(), false), 0);
    EXPECT_FALSE(rig.state.transferDispatching) << "the flag is cleared once the transfer ends";
    EXPECT_TRUE(rig.store.records[0].downloaded);
    EXPECT_TRUE(rig.store.records[1].downloaded);
    EXPECT_EQ(rig.host.starts, 2);
}

} // namespace
