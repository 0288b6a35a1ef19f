// The photo edit commands: the turns and flips of an opened file and of camera photos (with a
// record not yet downloaded, and a temp file that cannot be written), Resize with its early ends
// and its resampler, and Bright against the library called directly. The headless cases drive
// EditCommands with a recording window and a scripted Ui; the camera cases run the main window
// against the virtual camera and read the temp files back from disk.
#include "command_ids.h"
#include "edit_commands.h"
#include "edit_dialogs.h"
#include "img_view.h"
#include "main_frame.h"
#include "photo_edit.h"
#include "shell_test_support.h"
#include "status_panes.h"
#include "status_texts.h"
#include "temp_folder.h"
#include "view_switch.h"
#include "zelcolor_program.h"

#include "../support/scoped_env.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Stands in for the main window behind EditCommands and keeps the status codes in the order they
// were posted. The tests compare the whole list, so a status too many fails them as surely as a
// missing one.
class RecordingEditWindow final : public EditWindow {
public:
    std::vector<int> statuses;
    // What the status bar's pixel pane said at each notification, when a store is given.
    const PhotoStore* store = nullptr;
    QStringList pixelTexts;

    void postStatus(int code) override {
        statuses.push_back(code);
        if (store != nullptr) {
            // The text is worked out during the call, from the store as it is at that moment, so a
            // test can tell whether the record's size was already up to date when the status went
            // out. A code with no pixel text adds an empty string, which keeps the list in step
            // with the codes posted while a store is set.
            const std::optional<QString> pixels = statusNotification(code, *store).pixels;
            pixelTexts.append(pixels.value_or(QString()));
        }
    }
};

// A 24-bit picture whose bytes differ from pixel to pixel (value(x, y, k) per byte), or flat.
std::unique_ptr<CDibImage> makePicture(int width, int height, int flat = -1) {
    auto picture = std::make_unique<CDibImage>(width, height, 24);
    const qsizetype rowBytes = picture->RowBytes();
    // The buffer comes zeroed, so the padding at the end of a row holds 0: a row 6 pixels wide has
    // 18 bytes of picture and 2 of padding.
    auto* bits = static_cast<std::uint8_t*>(std::calloc(picture->pixelBytes(), 1));
    for (int y = 0; y < height; ++y) {
        // Here x counts bytes, not pixels. The byte at x = 3, y = 2 is (21 + 26 + 6) % 253 = 53.
        // The x * y term gives each row its own step, so a row that lands in the wrong place shows
        // up in a comparison.
        for (int x = 0; x < width * 3; ++x) {
            bits[y * rowBytes + x] =
                static_cast<std::uint8_t>(flat >= 0 ? flat : (x * 7 + y * 13 + x * y) % 253);
        }
    }
    // The buffer is handed to the picture here and is not freed in this function.
    picture->adoptBits(bits);
    return picture;
}

// The pixel bytes of a picture, padding left out.
std::vector<std::uint8_t> pixelsOf(const CDibImage& picture) {
    // Three bytes a pixel are assumed, so the picture must be a 24-bit one with its bits set. A 6
    // x 4 picture holds 4 rows of 20 bytes and gives 72 packed bytes. Packed bytes can be compared
    // between pictures and passed to the library, which takes no row length.
    std::vector<std::uint8_t> packed;
    const qsizetype rowBytes = picture.RowBytes();
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint8_t* row = picture.bits + y * rowBytes;
        packed.insert(packed.end(), row, row + picture.width() * 3);
    }
    return packed;
}

// A file that cannot be opened and one that yields an empty image both come back as null, so
// callers check the pointer before they read from it.
std::unique_ptr<CDibImage> readBitmap(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    auto image = std::make_unique<CDibImage>(file);
    return image->isEmpty() ? nullptr : std::move(image);
}

// The edit commands over their own store and state, in a private environment.
class EditCommandsTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs outside its
    // private environment.
    void SetUp() override { ASSERT_TRUE(environment.ok()); }

    // An opened file holding `photo`.
    void openFile(std::unique_ptr<CDibImage> photo) {
        store.fillFromFile(std::move(photo), environment.filePath(QStringLiteral("photo.bmp")),
                           false, state);
        // No main window is there to switch views in these headless cases, so the state is set by
        // hand.
        state.activeView = ViewPhoto;
    }

    // A camera listing of one downloaded record holding `photo` in its temp file, its index
    // image 64 x 48; the photo stays out of memory.
    void cameraRecord(std::unique_ptr<CDibImage> photo, std::int32_t quarterTurns = 0) {
        state.imageSource = SourceCamera;
        store.beginIndexFill(1);
        ASSERT_TRUE(store.fillIndexRecord(0, makePicture(64, 48), 0));
        store.endIndexFill();
        // The turn count is only noted on the record and the photo is stored in the shape given. A
        // photo meant to be turned once must therefore be passed in already upright, as 480 x 640
        // with a count of 1.
        store.records[0].quarterTurns = quarterTurns;
        ASSERT_TRUE(store.attachDownloadedPhoto(0, std::move(photo)).ok());
    }

    // Declared first, so the environment is in place before the store is built and is torn down
    // after it.
    ShellEnvironment environment{false};
    PhotoStore store;
    MainWindowState state;
    ColorParameter params = kDefaultColorParameter;
    RecordingUi ui;
    RecordingEditWindow window;
    // Declared last because it is built from the members above. It works on those same objects: a
    // test may change params or the window's store after this point and the commands see the
    // change.
    EditCommands commands{store, state, params, ui, window};
};

// Rows of 64 and of 40 pixels take 192 and 120 bytes, both multiples of four, so no padding is
// involved in this test; the next one covers padded rows.
TEST_F(EditCommandsTest, FourRightTurnsGiveThePhotoBackAndCountTheTurns) {
    openFile(makePicture(64, 40));
    const std::vector<std::uint8_t> start = pixelsOf(*store.records[0].photo);

    commands.OnTurn(TurnKind::Right90);
    // The reference is kept across the later turns, so it relies on a turn changing the record in
    // place and not moving the table.
    const PhotoRecord& record = store.records[0];
    EXPECT_EQ(record.photo->width(), 40);
    EXPECT_EQ(record.photo->height(), 64);
    EXPECT_EQ(record.width, 40);
    EXPECT_EQ(record.height, 64);
    EXPECT_EQ(record.quarterTurns, 1);
    EXPECT_EQ(window.statuses, std::vector<int>{StatusPhotoInfo});
    // One turn is already done, so three more bring the count from 1 through 2 and 3 back to 0,
    // and the size back to 64 x 40.
    for (int i = 0; i < 3; ++i) {
        commands.OnTurn(TurnKind::Right90);
    }
    EXPECT_EQ(record.quarterTurns, 0);
    EXPECT_EQ(record.width, 64);
    EXPECT_EQ(pixelsOf(*record.photo), start);
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(EditCommandsTest, TurnsOfAPhotoWithPaddedRowsKeepEveryPixel) {
    // 6 pixels make 18 bytes, padded to 20: the turned picture (4 wide) has 12-byte rows.
    openFile(makePicture(6, 4));
    const std::vector<std::uint8_t> start = pixelsOf(*store.records[0].photo);
    commands.OnTurn(TurnKind::Left90);
    EXPECT_EQ(store.records[0].photo->width(), 4);
    // The count runs clockwise from 0 to 3, so one left turn from 0 is stored as 3, the same as
    // three right turns.
    EXPECT_EQ(store.records[0].quarterTurns, 3);
    commands.OnTurn(TurnKind::Right90);
    EXPECT_EQ(pixelsOf(*store.records[0].photo), start);
}

TEST_F(EditCommandsTest, FlipHorizontalTwiceGivesThePhotoAndTheFlagBack) {
    openFile(makePicture(64, 40));
    const std::vector<std::uint8_t> start = pixelsOf(*store.records[0].photo);
    commands.OnTurn(TurnKind::FlipHorizontal);
    EXPECT_TRUE(store.records[0].flipH);
    // Without this check a flip that did nothing would pass, since the photo would also equal its
    // start after the second one.
    EXPECT_NE(pixelsOf(*store.records[0].photo), start);
    commands.OnTurn(TurnKind::FlipHorizontal);
    EXPECT_FALSE(store.records[0].flipH);
    EXPECT_FALSE(store.records[0].flipV);
    EXPECT_EQ(pixelsOf(*store.records[0].photo), start);
    EXPECT_EQ(store.records[0].quarterTurns, 0);
    EXPECT_TRUE(window.statuses.empty()) << "a flip posts no size";
}

struct TurnCountCase {
    TurnKind kind;
    std::int32_t before;
    std::int32_t after;
};

// A right turn adds 1, a half turn 2 and a left turn 3, modulo four: left from 2 is 5, hence 1,
// and half from 3 is also 5, hence 1. Flips leave the count alone.
TEST(QuarterTurnsAfter, WrapsAtFourBothWays) {
    const TurnCountCase cases[] = {
        {TurnKind::Right90, 0, 1},      {TurnKind::Right90, 3, 0},        {TurnKind::Left90, 0, 3},
        {TurnKind::Left90, 2, 1},       {TurnKind::Half, 3, 1},           {TurnKind::Half, 2, 0},
        {TurnKind::FlipVertical, 3, 3}, {TurnKind::FlipHorizontal, 1, 1},
    };
    for (const TurnCountCase& c : cases) {
        EXPECT_EQ(quarterTurnsAfter(c.before, c.kind), c.after)
            << static_cast<int>(c.kind) << " from " << c.before;
    }
}

TEST_F(EditCommandsTest, Turn180FromThreeQuarterTurnsGivesOne) {
    openFile(makePicture(40, 64));
    ASSERT_EQ(store.records[0].quarterTurns, 1) << "a tall file opens as turned once";
    // The count goes from 1 to 0 and then wraps to 3. The half turn below makes that 5, hence 1,
    // and leaves the photo's 40 x 64 size as it is.
    commands.OnTurn(TurnKind::Left90);
    commands.OnTurn(TurnKind::Left90);
    ASSERT_EQ(store.records[0].quarterTurns, 3);
    commands.OnTurn(TurnKind::Half);
    EXPECT_EQ(store.records[0].quarterTurns, 1);
    EXPECT_EQ(store.records[0].width, 40);
    EXPECT_EQ(store.records[0].height, 64);
    EXPECT_EQ(window.statuses.back(), StatusPhotoInfo);
}

// A temp file that cannot be written after a turn: the user is told, the turned photo stays in
// memory and reaches its file on the return to the index.
TEST_F(EditCommandsTest, AFailedTempFileWriteIsReportedAndTheTurnIsKept) {
    cameraRecord(makePicture(64, 48));
    // The photo has to be in memory before its temp file is removed, because it is read from that
    // file.
    ASSERT_TRUE(store.loadPhoto(0));
    const std::vector<std::uint8_t> start = pixelsOf(*store.records[0].photo);
    const QString path = store.tempPath(0);
    ASSERT_TRUE(QFile::remove(path));
    // A folder at the same path makes the write fail for whichever user runs the test, even one to
    // whom file permissions do not apply.
    ASSERT_TRUE(QDir().mkdir(path)) << "a folder where the file should go";

    commands.OnTurn(TurnKind::Right90);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Save Error ! ")});
    const PhotoRecord& record = store.records[0];
    ASSERT_TRUE(record.photoInMemory);
    EXPECT_EQ(record.photo->width(), 48);
    EXPECT_EQ(record.quarterTurns, 1);

    ASSERT_TRUE(QDir().rmdir(path));
    // With the folder out of the way, the photo still held in memory is written out. The file then
    // has the turned picture, although the write at the time of the turn failed.
    ASSERT_TRUE(store.spillPhoto(SourceCamera).ok());
    std::unique_ptr<CDibImage> written = readBitmap(path);
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->width(), 48);
    EXPECT_EQ(written->height(), 64);
    std::vector<std::uint8_t> turned(start.size());
    // The width and height passed are those of the result, 48 x 64, not those of the 64 x 48
    // source. Neither width needs padding, so the packed bytes can go straight in.
    ASSERT_TRUE(develop::editPlanes(start.data(), turned.data(), 48, 64,
                                    develop::PlaneEdit::RotateRight90));
    EXPECT_EQ(pixelsOf(*written), turned);
}

// A current index past the listed records (reachable only by its 8-bit wrap-around) turns
// nothing and reads nothing outside the table.
TEST_F(EditCommandsTest, ACurrentIndexPastTheRecordsEditsNothing) {
    cameraRecord(makePicture(64, 48));
    const std::vector<std::uint8_t> index = pixelsOf(*store.records[0].thumbnail);
    // The table has one listed record, so 200 lies far past it. Record 0 is then checked for turns
    // and flips that went to the wrong place.
    store.currentIndex = 200;
    for (TurnKind kind : {TurnKind::Right90, TurnKind::FlipVertical}) {
        commands.OnTurn(kind);
    }
    // An answer is ready so that a Resize which got as far as its dialog would carry on and be
    // noticed, instead of ending as if cancelled.
    ui.answerDialog<ResizeRecord>(QStringLiteral("resize"), ResizeRecord{0});
    commands.OnResize();
    commands.OnBright();
    EXPECT_EQ(pixelsOf(*store.records[0].thumbnail), index);
    EXPECT_EQ(store.records[0].quarterTurns, 0);
    EXPECT_FALSE(store.records[0].flipV);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_TRUE(window.statuses.empty());
}

// ---- Resize

struct ResizeCase {
    const char* what;
    int width;
    int height;
    // Number of clockwise quarter turns noted on the record. An odd count swaps the sides of the
    // chosen size.
    std::int32_t quarterTurns;
    // Position in the dialog's list: 0 is 1024 x 768, 1 is 800 x 600, 2 is 640 x 480 and 3 is 320
    // x 240.
    int choice;
    int resultWidth;
    int resultHeight;
};

class ResizeCommand : public EditCommandsTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(ResizeCommand, GivesTheChosenSizeOrLeavesThePhoto) {
    const ResizeCase& c = GetParam();
    cameraRecord(makePicture(c.width, c.height), c.quarterTurns);
    ASSERT_TRUE(store.loadPhoto(0));
    const std::vector<std::uint8_t> start = pixelsOf(*store.records[0].photo);
    ui.answerDialog<ResizeRecord>(QStringLiteral("resize"), ResizeRecord{c.choice});
    // Set just before the command, so the one pixel text recorded is that of Resize. It matches
    // the new size only if the record was updated before the status was posted.
    window.store = &store;

    commands.OnResize();

    const PhotoRecord& record = store.records[0];
    // The status bar tells the size the photo has now.
    EXPECT_EQ(window.pixelTexts, QStringList{statusPixelsText(c.resultWidth, c.resultHeight)});
    ASSERT_TRUE(record.photoInMemory);
    EXPECT_EQ(record.photo->width(), c.resultWidth);
    EXPECT_EQ(record.photo->height(), c.resultHeight);
    EXPECT_EQ(record.width, c.resultWidth);
    EXPECT_EQ(record.height, c.resultHeight);
    EXPECT_EQ(window.statuses, std::vector<int>{StatusPhotoInfo});
    // One matching side is enough for the photo to be left alone: 640 x 400 with 640 x 480 chosen
    // stays 640 x 400. The status is posted in that case too.
    const bool unchanged = c.resultWidth == c.width && c.resultHeight == c.height;
    if (unchanged) {
        EXPECT_EQ(pixelsOf(*record.photo), start);
    } else {
        // The scratch copy lies in this program's folder, which goes when the program ends,
        // never in the shared private folder above it.
        EXPECT_TRUE(QFile::exists(programTempFolder().filePath(QStringLiteral("tmp1.tmp"))));
        EXPECT_FALSE(QFile::exists(privateTempFolder().filePath(QStringLiteral("tmp1.tmp"))));
    }
    // The photo's own file is not touched by Resize.
    std::unique_ptr<CDibImage> onDisk = readBitmap(store.tempPath(0));
    ASSERT_NE(onDisk, nullptr);
    // The file keeps the old size while memory holds the new one: in the portrait case 480 wide on
    // disk and 768 in memory.
    EXPECT_EQ(onDisk->width(), c.width);
    EXPECT_TRUE(ui.messages.isEmpty());
}

// The portrait case has a count of 1, so 1024 x 768 becomes 768 x 1024. A count of 2 is even, so
// the half-turned photo gets 320 x 240 unswapped.
INSTANTIATE_TEST_SUITE_P(
    , ResizeCommand,
    ::testing::Values(ResizeCase{"upright portrait to 1024 x 768", 480, 640, 1, 0, 768, 1024},
                      ResizeCase{"landscape to 800 x 600", 640, 480, 0, 1, 800, 600},
                      ResizeCase{"half-turned landscape to 320 x 240", 640, 480, 2, 3, 320, 240},
                      ResizeCase{"same size", 640, 480, 0, 2, 640, 480},
                      ResizeCase{"width matches", 640, 400, 0, 2, 640, 400},
                      ResizeCase{"height matches", 500, 480, 0, 2, 500, 480}),
    [](const auto& info) {
        std::string name = info.param.what;
        // GoogleTest accepts only letters, digits and underscores in a parameter's name, so "same
        // size" becomes "same_size". Descriptions must still differ after this, since duplicate
        // names are refused. The cast is needed because isalnum is undefined for negative char
        // values.
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

TEST_F(EditCommandsTest, AResizedFlatGreyPhotoStaysFlat) {
    // Choice 0 enlarges the 640 x 480 photo and choice 3 shrinks it, so the resampler is tried in
    // both directions.
    for (int choice : {0, 3}) {
        SCOPED_TRACE(choice);
        cameraRecord(makePicture(640, 480, 128));
        ASSERT_TRUE(store.loadPhoto(0));
        ui.answerDialog<ResizeRecord>(QStringLiteral("resize"), ResizeRecord{choice});
        commands.OnResize();
        const std::vector<std::uint8_t> pixels = pixelsOf(*store.records[0].photo);
        EXPECT_EQ(pixels.size(), resizeTarget({choice}).width() *
                                     static_cast<std::size_t>(resizeTarget({choice}).height()) * 3);
        for (std::uint8_t v : pixels) {
            // Averaging equal bytes must give the same byte again, and the tolerance of 1 leaves
            // room for rounding. ASSERT stops at the first bad byte; EXPECT could report over two
            // million of them for the 1024 x 768 result.
            ASSERT_LE(std::abs(v - 128), 1);
        }
    }
}

// Another user made the private folder first: the downloads go to the program's fallback
// folder, and so does Resize's scratch copy, instead of failing with "Save Error !".
TEST_F(EditCommandsTest, ResizeWorksWhenThePrivateFolderIsUnusable) {
    QTemporaryDir systemTemp;
    const test_support::ScopedEnv tmpdir("TMPDIR", QFile::encodeName(systemTemp.path()));
    const test_support::ScopedEnv noRuntime("XDG_RUNTIME_DIR", QByteArray());
    // Drops the folder already in use, so that the next request makes one under the new TMPDIR.
    // The record is filled after this, which puts its temp file there as well.
    removeProgramTempFolder();
    const QString shared = systemTemp.filePath(QStringLiteral("lumetta-%1").arg(::geteuid()));
    ASSERT_TRUE(QDir().mkdir(shared));
    // The mode is set separately because the umask limits the one mkdir gives. Being open to
    // everybody is what makes the folder unusable here, as the check below confirms.
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
    ASSERT_FALSE(privateTempFolder().ok());

    cameraRecord(makePicture(640, 480));
    ASSERT_TRUE(store.loadPhoto(0));
    ui.answerDialog<ResizeRecord>(QStringLiteral("resize"), ResizeRecord{1});
    commands.OnResize();
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    EXPECT_EQ(store.records[0].photo->width(), 800);
    EXPECT_TRUE(QDir(shared).isEmpty()) << "nothing went into the other user's folder";
    const QString scratch = programTempFolder().filePath(QStringLiteral("tmp1.tmp"));
    EXPECT_TRUE(scratch.startsWith(systemTemp.path())) << scratch.toStdString();
    EXPECT_TRUE(QFile::exists(scratch));
    // Done while the changed environment still holds, so that later tests do not go on with a
    // folder under a temporary directory that is about to vanish.
    removeProgramTempFolder();
}

TEST_F(EditCommandsTest, ResizeOfARecordNotDownloadedOrCancelledChangesNothing) {
    state.imageSource = SourceCamera;
    store.beginIndexFill(1);
    ASSERT_TRUE(store.fillIndexRecord(0, makePicture(64, 48), 0));
    store.endIndexFill();
    ui.answerDialog<ResizeRecord>(QStringLiteral("resize"), ResizeRecord{0});
    commands.OnResize();
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("The image didn't exist  !")});
    // The record already has a width of 640 from the index alone. Had the resize gone through,
    // choice 0 would have made it 1024.
    EXPECT_EQ(store.records[0].width, 640);
    EXPECT_FALSE(store.records[0].photoInMemory);

    ui.messages.clear();
    cameraRecord(makePicture(640, 480));
    // An empty answer plays the part of Cancel. The photo was not loaded beforehand, so its
    // absence from memory afterwards shows that the command stopped before reading it.
    ui.answerDialog<ResizeRecord>(QStringLiteral("resize"), std::nullopt);
    commands.OnResize();
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_FALSE(store.records[0].photoInMemory) << "Cancel ends before the photo is read";
    EXPECT_TRUE(window.statuses.empty());
}

// The second argument of resizedSize is the turn count, and odd counts swap the sides.
// resizeLeavesAsIs compares width with width and height with height and swaps nothing itself, so
// 480 x 640 against 640 x 480 does not match, while 480 x 480 matches by its height.
TEST(ResizeRules, KeepsAnUprightPhotoUpright) {
    EXPECT_EQ(resizeTarget(ResizeRecord{}), QSize(640, 480));
    EXPECT_EQ(resizedSize(QSize(1024, 768), 0), QSize(1024, 768));
    EXPECT_EQ(resizedSize(QSize(1024, 768), 1), QSize(768, 1024));
    EXPECT_EQ(resizedSize(QSize(800, 600), 2), QSize(800, 600));
    EXPECT_EQ(resizedSize(QSize(320, 240), 3), QSize(240, 320));
    EXPECT_TRUE(resizeLeavesAsIs(QSize(640, 400), QSize(640, 480)));
    EXPECT_TRUE(resizeLeavesAsIs(QSize(480, 480), QSize(640, 480)));
    EXPECT_FALSE(resizeLeavesAsIs(QSize(480, 640), QSize(640, 480)));
}

// ---- Bright

TEST_F(EditCommandsTest, BrightGivesTheBytesOfTheLibraryOperationsInOrder) {
    openFile(makePicture(320, 240));
    // Set after the commands were built: the values must reach both the dialog's request and the
    // sharpening itself.
    params.sharpenThreshold = 10.0F;
    params.sharpenFactor = 0.7F;
    params.sharpenAddUp = 2.0F;
    std::vector<std::uint8_t> expected = pixelsOf(*store.records[0].photo);
    const develop::BrightnessGammaSettings settings{25, -30, true, 2};
    ui.answerDialog<develop::BrightnessGammaSettings>(QStringLiteral("brightness & gamma"),
                                                      settings);

    commands.OnBright();

    // Each operation works on the bytes the one before left, so the order is part of the expected
    // result: brightness 25, gamma -30, white balance, then sharpening twice, as the last setting
    // asks. Rows of 320 pixels have no padding, so the packed copy is laid out like the photo.
    ZULLIGHT(expected.data(), 320, 240, 25);
    ZULGAMMA(expected.data(), 320, 240, -30);
    AutoWhiteBalance(expected.data(), 320, 240);
    SharpenImage(expected.data(), 320, 240, 10.0F, 0.7F, 2.0F);
    SharpenImage(expected.data(), 320, 240, 10.0F, 0.7F, 2.0F);
    EXPECT_EQ(pixelsOf(*store.records[0].photo), expected);
    EXPECT_EQ(window.statuses, (std::vector<int>{StatusProcessing, StatusReady}));
    ASSERT_EQ(ui.brightnessGammaRequests.size(), 1u);
    EXPECT_EQ(ui.brightnessGammaRequests[0].width, 320);
    EXPECT_EQ(ui.brightnessGammaRequests[0].sharpen.threshold, 10.0F);
    // The wait cursor around the work, ended before "Ready".
    QStringList kinds;
    for (const test_support::UiCall& call : ui.calls) {
        kinds << call.kind;
    }
    // The exact list also proves that no message box or second dialog came up in between.
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("brightness & gamma"), QStringLiteral("wait"),
                                  QStringLiteral("end wait")}));
}

TEST_F(EditCommandsTest, BrightCancelledOrWithoutAPhotoChangesNothing) {
    openFile(makePicture(320, 240));
    const std::vector<std::uint8_t> start = pixelsOf(*store.records[0].photo);
    ui.answerDialog<develop::BrightnessGammaSettings>(QStringLiteral("brightness & gamma"),
                                                      std::nullopt);
    commands.OnBright();
    EXPECT_EQ(pixelsOf(*store.records[0].photo), start);
    EXPECT_TRUE(window.statuses.empty());

    // A camera record whose photo is not in memory: the dialog opens without a preview and OK
    // applies nothing.
    cameraRecord(makePicture(640, 480));
    ui.answerDialog<develop::BrightnessGammaSettings>(
        QStringLiteral("brightness & gamma"), develop::BrightnessGammaSettings{50, 0, false, 0});
    commands.OnBright();
    ASSERT_EQ(ui.brightnessGammaRequests.size(), 2u);
    EXPECT_EQ(ui.brightnessGammaRequests[1].pixels, nullptr);
    EXPECT_FALSE(store.records[0].photoInMemory);
    // The list is not cleared between the two halves, so this covers the cancelled dialog as well.
    EXPECT_TRUE(window.statuses.empty());
}

// ---- Camera photos in the main window

class EditCommandsCamera : public ShellTest {
protected:
    // Load Index with two photos; then Load Images of the records chosen.
    CMainFrame& loadIndex() {
        attachCamera({QStringLiteral("--count"), QStringLiteral("2"), QStringLiteral("--modes"),
                      QStringLiteral("0,0")});
        CMainFrame& frame = makeFrame();
        frame.runCommand(CmdLoadIndex);
        // EXPECT is used because the ASSERT macros return without a value and so work only in
        // functions that return void. A test therefore goes on after a failure here.
        EXPECT_EQ(frame.store().photoCount, 2u) << ui.messages.join(" | ").toStdString();
        return frame;
    }
    void download(CMainFrame& frame, std::uint32_t i) {
        PhotoStore& store = frame.store();
        for (std::uint32_t k = 0; k < store.photoCount; ++k) {
            // Load Images fetches the selected records, so the other marks are cleared to leave
            // just this one.
            store.records[k].selected = k == i;
        }
        store.currentIndex = static_cast<std::uint8_t>(i);
        frame.runCommand(CmdLoadImages);
        // A failure here leaves only this helper, and the calling test carries on, which is why
        // the callers check the photo or its file again before using it.
        ASSERT_TRUE(store.records[i].downloaded) << ui.messages.join(" | ").toStdString();
    }
};

TEST_F(EditCommandsCamera, ACameraPhotoTurnedRightIsTallOnTheStatusBarAndInItsFile) {
    CMainFrame& frame = loadIndex();
    download(frame, 0);
    ASSERT_EQ(frame.state().activeView, ViewPhoto);
    const QString path = frame.store().tempPath(0);
    // Read before the turn, which overwrites this same file.
    std::unique_ptr<CDibImage> before = readBitmap(path);
    ASSERT_NE(before, nullptr);
    ASSERT_EQ(before->width(), 640);
    ASSERT_EQ(before->height(), 480);

    ASSERT_TRUE(frame.isCommandEnabled(CmdTurnRight));
    frame.runCommand(CmdTurnRight);

    EXPECT_EQ(frame.statusPanes().pixelsText(), statusPixelsText(480, 640));
    std::unique_ptr<CDibImage> after = readBitmap(path);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->width(), 480);
    EXPECT_EQ(after->height(), 640);
    const std::vector<std::uint8_t> start = pixelsOf(*before);
    std::vector<std::uint8_t> turned(start.size());
    ASSERT_TRUE(develop::editPlanes(start.data(), turned.data(), 480, 640,
                                    develop::PlaneEdit::RotateRight90));
    EXPECT_EQ(pixelsOf(*after), turned);
    EXPECT_EQ(frame.store().records[0].quarterTurns, 1);
    EXPECT_EQ(frame.store().records[0].thumbnail->width(), 48);
    ASSERT_NE(frame.viewSwitch()->photoViewIfMade(), nullptr);
    // The view must show the turned photo as well: the record, the index image, the file and the
    // view all change with one command.
    EXPECT_EQ(frame.viewSwitch()->photoViewIfMade()->shownPhoto()->width(), 480);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
}

TEST_F(EditCommandsCamera, ATurnBeforeTheDownloadReachesThePhotoDownloadedLater) {
    CMainFrame& frame = loadIndex();
    download(frame, 0); // enables the turns
    frame.runCommand(CmdReturnToIndex);
    ASSERT_EQ(frame.state().activeView, ViewIndex);
    PhotoStore& store = frame.store();
    store.currentIndex = 1;
    const std::vector<std::uint8_t> index = pixelsOf(*store.records[1].thumbnail);

    // Record 1 has an index image but no photo yet. The command reports the missing photo, yet
    // still turns the index image and counts the turn, and that count is what the later download
    // goes by.
    frame.runCommand(CmdTurnRight);

    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("The image didn't exist  !")});
    EXPECT_EQ(store.records[1].quarterTurns, 1);
    EXPECT_EQ(store.records[1].thumbnail->width(), 48);
    EXPECT_EQ(store.records[1].thumbnail->height(), 64);
    std::vector<std::uint8_t> turnedIndex(index.size());
    ASSERT_TRUE(develop::editPlanes(index.data(), turnedIndex.data(), 48, 64,
                                    develop::PlaneEdit::RotateRight90));
    EXPECT_EQ(pixelsOf(*store.records[1].thumbnail), turnedIndex);
    ui.messages.clear();

    // The camera sends the photo as 640 x 480. The count of 1 on the record turns it on arrival,
    // so the file is already 480 x 640.
    download(frame, 1);
    std::unique_ptr<CDibImage> arrived = readBitmap(store.tempPath(1));
    ASSERT_NE(arrived, nullptr);
    EXPECT_EQ(arrived->width(), 480);
    EXPECT_EQ(arrived->height(), 640);
    const std::vector<std::uint8_t> turnedPhoto = pixelsOf(*arrived);

    // The same photo downloaded afresh, unturned, and turned here: the same bytes.
    frame.runCommand(CmdReturnToIndex);
    // Loading the index again starts the records afresh with a count of 0, so the next download
    // arrives unturned and can serve as the reference.
    frame.runCommand(CmdLoadIndex);
    ASSERT_EQ(store.records[1].quarterTurns, 0);
    download(frame, 1);
    std::unique_ptr<CDibImage> upright = readBitmap(store.tempPath(1));
    ASSERT_NE(upright, nullptr);
    ASSERT_EQ(upright->width(), 640);
    const std::vector<std::uint8_t> start = pixelsOf(*upright);
    std::vector<std::uint8_t> turned(start.size());
    ASSERT_TRUE(develop::editPlanes(start.data(), turned.data(), 480, 640,
                                    develop::PlaneEdit::RotateRight90));
    EXPECT_EQ(turnedPhoto, turned);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
}

} // namespace
