// The photo store: temp names, reset, the fills, attaching downloads, loadPhoto and spillPhoto.
#include "photo_store.h"

#include "mask_changes.h"
#include "model_test_support.h"
#include "temp_folder.h"

#include <QBuffer>
#include <QDir>
#include <gtest/gtest.h>

#include <functional>

using namespace model_test;

namespace {

// Each expected name is an F for modes 16 and up, then P, the number padded to two digits, and a
// letter for the mode. Modes 0 to 4 give N, F, H, L, B and modes 16 to 20 give the same five
// letters, so 12 with mode 17 is FP12F. Other modes give no letter: 7 with mode 7 is P07 and 13
// with mode 21 is FP13.
TEST(TempName, FollowsPrefixNumberAndModeLetter) {
    struct Case {
        int number;
        int mode;
        const char* name;
    };
    const Case cases[] = {
        {5, 0, "P05N"},    {1, 0, "P01N"},    {2, 1, "P02F"},    {3, 2, "P03H"},
        {4, 3, "P04L"},    {6, 4, "P06B"},    {7, 7, "P07"},     {8, 15, "P08"},
        {9, 16, "FP09N"},  {12, 17, "FP12F"}, {10, 18, "FP10H"}, {11, 19, "FP11L"},
        {12, 20, "FP12B"}, {13, 21, "FP13"},  {32, 255, "FP32"}, {5, 5, "P05"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tempNameFor(c.number, c.mode), QString::fromLatin1(c.name))
            << c.number << " mode " << c.mode;
        // The rule is worked out again from the mode alone, and the table holds both sides of its
        // edges: 4 and 5, 15 and 16, 20 and 21.
        const bool letter = (c.mode <= 4) || (c.mode >= 16 && c.mode <= 20);
        EXPECT_EQ(modeHasLetter(c.mode), letter) << c.mode;
    }
}

// The tag ends up in the red byte of each pixel, so a test can tell which thumbnail a record
// holds.
std::unique_ptr<CDibImage> thumbnail(std::uint8_t tag) {
    return makeGradient(64, 48, tag);
}

// The member order matters. The runtime folder must exist before env points XDG_RUNTIME_DIR at it,
// and both come before the store, so the store works under this test's own folder. Destruction
// runs the other way: the store goes while the variable and the folder are still there.
class PhotoStoreTest : public ::testing::Test {
protected:
    QTemporaryDir runtime;
    ScopedEnv env{"XDG_RUNTIME_DIR", QFile::encodeName(runtime.path())};
    PhotoStore store;
    MainWindowState state;

    // Runs a whole index fill in the order the store expects: begin, one record per index, end.
    // The loop uses the count that beginIndexFill returns, which can be lower than the one asked
    // for (40 gives 32). A failed ASSERT leaves only this helper, skips endIndexFill and lets the
    // calling test go on.
    void fillIndex(std::uint32_t count, std::uint8_t mode = 0) {
        const std::uint32_t kept = store.beginIndexFill(count);
        for (std::uint32_t i = 0; i < kept; ++i) {
            ASSERT_TRUE(store.fillIndexRecord(i, thumbnail(static_cast<std::uint8_t>(i)), mode));
        }
        store.endIndexFill();
    }
};

TEST_F(PhotoStoreTest, StartsEmpty) {
    EXPECT_EQ(store.photoCount, 0u);
    EXPECT_EQ(store.currentIndex, 0);
    EXPECT_FALSE(store.multiSelect);
    // Walks the whole table rather than photoCount entries, since a count of 0 would check
    // nothing.
    for (const PhotoRecord& record : store.records) {
        EXPECT_FALSE(record.hasThumbnail);
        EXPECT_EQ(record.thumbnail, nullptr);
        EXPECT_FALSE(record.photoInMemory);
    }
}

TEST_F(PhotoStoreTest, EveryRefillShowsTheIndexFromItsFirstRow) {
    // Load Index chosen (the index download then resets and fills), an emptied store (Delete
    // All, a failed Preference), Open.
    const std::function<void(PhotoStore&, MainWindowState&)> refills[] = {
        [](PhotoStore&, MainWindowState& s) { onLoadIndexChosen(s); },
        [](PhotoStore& p, MainWindowState& s) { p.resetStore(s); },
        [](PhotoStore& p, MainWindowState& s) {
            p.fillFromFile(makeGradient(64, 48), QStringLiteral("/photos/a.bmp"), false, s);
        },
    };
    int k = 0;
    for (const auto& refill : refills) {
        SCOPED_TRACE(k++);
        // Each lap lists 20 photos and scrolls to row 3 first, so the 0 checked below can only
        // come from the refill. The trace number is the position in the list above: 0 Load Index,
        // 1 reset, 2 open.
        fillIndex(20);
        state.topRow = 3;
        refill(store, state);
        EXPECT_EQ(state.topRow, 0);
    }
}

TEST_F(PhotoStoreTest, FillingFromTheIndexSetsEveryField) {
    store.beginIndexFill(3);
    ASSERT_TRUE(store.fillIndexRecord(0, thumbnail(1), 0));
    ASSERT_TRUE(store.fillIndexRecord(1, thumbnail(2), 20));
    ASSERT_TRUE(store.fillIndexRecord(2, thumbnail(3), 4));
    store.endIndexFill();
    EXPECT_EQ(store.photoCount, 3u);
    EXPECT_EQ(store.currentIndex, 0);
    EXPECT_FALSE(store.multiSelect);
    const PhotoRecord& second = store.records[1];
    EXPECT_TRUE(second.hasThumbnail);
    ASSERT_NE(second.thumbnail, nullptr);
    // Pixels are stored blue, green, red, so byte 2 is the red of the first pixel, which holds the
    // tag. Record 1 was given tag 2.
    EXPECT_EQ(second.thumbnail->bits[2], 2); // its own thumbnail
    EXPECT_EQ(second.number, 2);
    EXPECT_EQ(second.tempName, QStringLiteral("FP02B"));
    EXPECT_EQ(second.lightMode, 20);
    // The size is that of the full photo: the thumbnail handed in is only 64 x 48, yet the record
    // says 640 x 480.
    EXPECT_EQ(second.width, 640);
    EXPECT_EQ(second.height, 480);
    EXPECT_EQ(second.bitsPerPixel, 24);
    EXPECT_FALSE(second.isJpeg);
    EXPECT_FALSE(second.downloaded);
    EXPECT_FALSE(second.photoInMemory);
    EXPECT_FALSE(second.selected);
    EXPECT_EQ(second.quarterTurns, 0);
    EXPECT_TRUE(store.records[0].selected) << "record 0 is selected after the fill";
    // Mode 4 and mode 20 share the letter B; only the leading F tells P03B from FP02B.
    EXPECT_EQ(store.records[2].tempName, QStringLiteral("P03B"));
}

// A fetch takes the record's shape fields as they are when it starts.
TEST_F(PhotoStoreTest, ShapeCarriesTheRecordsSizeModeAndOrientation) {
    PhotoRecord record;
    record.width = 640;
    record.height = 480;
    record.lightMode = 20;
    record.flipH = true;
    record.flipV = false;
    record.quarterTurns = 3;

    const develop::PhotoShape shape = record.shape();
    EXPECT_EQ(shape.width, 640);
    EXPECT_EQ(shape.height, 480);
    EXPECT_EQ(shape.lightMode, 20);
    EXPECT_TRUE(shape.orientation.flipH);
    EXPECT_FALSE(shape.orientation.flipV);
    EXPECT_EQ(shape.orientation.quarterTurns, 3);
    // An odd number of quarter turns swaps the sides, so three turns make 640 x 480 into 480 x
    // 640. Two turns, checked below, leave the size as it was.
    EXPECT_EQ(shape.orientedSize(), (develop::PictureSize{480, 640}));

    // The flips change places here, so a shape that mixed up the two axes would fail one of the
    // two rounds.
    record.flipH = false;
    record.flipV = true;
    record.quarterTurns = 2;
    EXPECT_FALSE(record.shape().orientation.flipH);
    EXPECT_TRUE(record.shape().orientation.flipV);
    EXPECT_EQ(record.shape().orientedSize(), (develop::PictureSize{640, 480}));
}

// The light mode outlives a refill. Both records start with mode 3; mode byte 7 has no letter, so
// record 0 keeps 3, while 17 has one and replaces it. The name still follows the new byte, which
// is why record 0 is called P01 and not P01L.
TEST_F(PhotoStoreTest, ModeByteWithoutALetterKeepsTheOldLightMode) {
    fillIndex(2, 3);
    ASSERT_EQ(store.records[1].lightMode, 3);
    store.beginIndexFill(2);
    ASSERT_TRUE(store.fillIndexRecord(0, thumbnail(0), 7));
    ASSERT_TRUE(store.fillIndexRecord(1, thumbnail(0), 17));
    store.endIndexFill();
    EXPECT_EQ(store.records[0].lightMode, 3);
    EXPECT_EQ(store.records[0].tempName, QStringLiteral("P01"));
    EXPECT_EQ(store.records[1].lightMode, 17);
}

TEST_F(PhotoStoreTest, MoreThan32IndexImagesKeepTheFirst32) {
    EXPECT_EQ(store.beginIndexFill(40), 32u);
    EXPECT_EQ(store.photoCount, 32u);
    for (std::uint32_t i = 0; i < 32; ++i) {
        ASSERT_TRUE(store.fillIndexRecord(i, thumbnail(0), 0));
    }
    // Nothing lands beyond the table (the sanitizer build would see it); the thumbnail is freed.
    EXPECT_FALSE(store.fillIndexRecord(32, thumbnail(0), 0));
    // 32 is the first index past the table and 255 is the largest an eight-bit index can hold.
    EXPECT_FALSE(store.fillIndexRecord(255, thumbnail(0), 0));
    store.endIndexFill();
    EXPECT_EQ(store.records[31].tempName, QStringLiteral("P32N"));
}

// Index 2 lies well inside the table of 32, so it is the count given to beginIndexFill that turns
// it away, not the table size.
TEST_F(PhotoStoreTest, RecordsBeyondTheCountAreNotFilled) {
    store.beginIndexFill(2);
    EXPECT_FALSE(store.fillIndexRecord(2, thumbnail(0), 0));
    EXPECT_FALSE(store.records[2].hasThumbnail);
}

TEST_F(PhotoStoreTest, ResetOfAPartlyFilledStoreReleasesOnlyWhatIsThere) {
    // A failed index download: the count is set but only the first records got a thumbnail.
    store.beginIndexFill(5);
    ASSERT_TRUE(store.fillIndexRecord(0, thumbnail(0), 1));
    ASSERT_TRUE(store.fillIndexRecord(1, thumbnail(0), 1));
    // Record 1 gets a photo, a flip and turns by hand, so the reset has something to clear in
    // those fields. Records 2 to 4 never got a thumbnail and must come through the same loop
    // unharmed.
    store.records[1].setPhoto(makeGradient(8, 8));
    store.records[1].downloaded = true;
    store.records[1].flipH = true;
    store.records[1].quarterTurns = 3;
    store.resetStore();
    EXPECT_EQ(store.photoCount, 0u);
    for (std::uint32_t i = 0; i < 5; ++i) {
        const PhotoRecord& record = store.records[i];
        EXPECT_FALSE(record.hasThumbnail);
        EXPECT_EQ(record.thumbnail, nullptr);
        EXPECT_FALSE(record.photoInMemory);
        EXPECT_EQ(record.photo, nullptr);
        EXPECT_TRUE(record.tempName.isEmpty());
        EXPECT_FALSE(record.downloaded);
        EXPECT_FALSE(record.selected);
        EXPECT_FALSE(record.flipH);
        EXPECT_EQ(record.quarterTurns, 0);
        EXPECT_EQ(record.width, 0);
        EXPECT_EQ(record.height, 0);
        EXPECT_EQ(record.bitsPerPixel, 0);
    }
    // The number and the light mode are not part of a reset.
    EXPECT_EQ(store.records[1].number, 2);
    EXPECT_EQ(store.records[1].lightMode, 1);
}

// The index wraps as an unsigned eight-bit value: 255 + 2 is 257, which is stored as 1, and 0 - 1
// is stored as 255. Code that steps through photos must therefore expect values past the table.
TEST_F(PhotoStoreTest, CurrentIndexIsEightBitsWide) {
    fillIndex(3);
    store.currentIndex = 255;
    store.currentIndex += 2; // wraps to 1
    EXPECT_EQ(store.currentIndex, 1);
    EXPECT_EQ(&store.current(), &store.records[1]);
    store.currentIndex = static_cast<std::uint8_t>(0 - 1);
    EXPECT_EQ(store.currentIndex, 255);
    // Beyond the table the current record falls back to record 0 rather than reading outside.
    EXPECT_EQ(&store.current(), &store.records[0]);
}

TEST_F(PhotoStoreTest, AttachingAFirstDownloadWritesTheTempFileAndTakesItsSize) {
    fillIndex(2);
    // The photo is upright on purpose: the index fill set 640 x 480, so 480 x 640 in the record
    // shows that the size came from the download.
    auto photo = makeGradient(480, 640, 9);
    // The pixels are copied now because the photo is moved into the store below and its pointer is
    // null afterwards.
    const QByteArray expectedPixels(reinterpret_cast<const char*>(photo->bits),
                                    photo->pixelBytes());
    // Set by hand so that the check below sees the download clear it.
    store.records[1].isJpeg = true;
    const QDateTime before = QDateTime::currentDateTime();
    ASSERT_TRUE(store.attachDownloadedPhoto(1, std::move(photo)).ok());
    const QDateTime after = QDateTime::currentDateTime();
    const PhotoRecord& record = store.records[1];
    EXPECT_FALSE(record.isJpeg) << "a downloaded photo is a bitmap";
    EXPECT_TRUE(record.downloaded);
    EXPECT_TRUE(record.downloadedAt >= before && record.downloadedAt <= after)
        << record.downloadedAt.toString(Qt::ISODateWithMs).toStdString();
    EXPECT_TRUE(record.selected);
    EXPECT_FALSE(record.photoInMemory);
    EXPECT_EQ(record.photo, nullptr);
    EXPECT_EQ(record.width, 480);
    EXPECT_EQ(record.height, 640);
    const QString path = store.tempPath(1);
    EXPECT_EQ(path, programTempFolder().filePath(QStringLiteral("P02N")));
    // Going up twice from the file gives the lumetta folder, so the photo sits one folder deeper,
    // in runtime/lumetta/<folder>/P02N.
    EXPECT_EQ(QFileInfo(QFileInfo(path).absolutePath()).absolutePath(),
              runtime.filePath(QStringLiteral("lumetta")))
        << "in this program's folder inside the private folder";
    const QByteArray file = readFile(path);
    // The pixel block starts at byte 54, after the 14-byte file header and the 40-byte info
    // header; a 24-bit bitmap has no colour table here.
    EXPECT_EQ(file.mid(54), expectedPixels);
}

// The second photo differs in size and tag, yet the call reports success and changes nothing. Only
// the first attach of a record writes the file, takes the size and sets the time.
TEST_F(PhotoStoreTest, AttachingAnAlreadyDownloadedPhotoLeavesTheFile) {
    fillIndex(1);
    ASSERT_TRUE(store.attachDownloadedPhoto(0, makeGradient(640, 480, 1)).ok());
    const QByteArray first = readFile(store.tempPath(0));
    const QDateTime downloadedAt = store.records[0].downloadedAt;
    ASSERT_TRUE(store.attachDownloadedPhoto(0, makeGradient(16, 16, 2)).ok());
    EXPECT_EQ(readFile(store.tempPath(0)), first);
    EXPECT_EQ(store.records[0].width, 640);
    EXPECT_EQ(store.records[0].downloadedAt, downloadedAt) << "the photo came when it first came";
}

TEST_F(PhotoStoreTest, AFailedFirstWriteLeavesTheRecordNotDownloaded) {
    fillIndex(1);
    // A folder where the photo's file should go makes the write fail.
    ASSERT_TRUE(QDir().mkpath(store.tempPath(0)));
    const FileResult result = store.attachDownloadedPhoto(0, makeGradient(640, 480));
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.reason().isEmpty());
    EXPECT_FALSE(store.records[0].downloaded);
    EXPECT_FALSE(store.records[0].downloadedAt.isValid());
    EXPECT_EQ(store.records[0].width, 640);
    EXPECT_FALSE(store.records[0].photoInMemory);
}

TEST_F(PhotoStoreTest, AttachingNeverWritesThroughALinkAtTheName) {
    fillIndex(1);
    QTemporaryDir victimDir;
    const QString victim = victimDir.filePath(QStringLiteral("victim"));
    ASSERT_TRUE(writeFile(victim, "keep me"));
    // The private folder has to exist before a link can be put inside it.
    ASSERT_TRUE(privateTempFolder().ok());
    // QFile::link takes the target first and the name of the new link second, so the photo's name
    // now leads to the victim file.
    ASSERT_TRUE(QFile::link(victim, store.tempPath(0)));
    EXPECT_FALSE(store.attachDownloadedPhoto(0, makeGradient(8, 8)).ok());
    EXPECT_EQ(readFile(victim), QByteArray("keep me"));
}

TEST_F(PhotoStoreTest, LoadPhotoReadsTheTempFileBack) {
    fillIndex(2);
    auto photo = makeGradient(32, 24, 5);
    const QByteArray pixels(reinterpret_cast<const char*>(photo->bits), photo->pixelBytes());
    ASSERT_TRUE(store.attachDownloadedPhoto(1, std::move(photo)).ok());
    // Attaching leaves the photo out of memory, so this first load has to read the file; the
    // second load further down finds the photo already there.
    ASSERT_TRUE(store.loadPhoto(1));
    const PhotoRecord& record = store.records[1];
    EXPECT_TRUE(record.photoInMemory);
    ASSERT_NE(record.photo, nullptr);
    EXPECT_EQ(
        QByteArray(reinterpret_cast<const char*>(record.photo->bits), record.photo->pixelBytes()),
        pixels);
    EXPECT_TRUE(store.loadPhoto(1)) << "already in memory";
}

TEST_F(PhotoStoreTest, LoadPhotoFailsCleanlyOnAMissingOrDamagedFile) {
    struct Case {
        const char* name;
        std::function<void(const QString&)> damage;
    };
    const Case cases[] = {
        {"removed", [](const QString& path) { QFile::remove(path); }},
        {"truncated inside the pixels",
         [](const QString& path) { QFile::resize(path, QFileInfo(path).size() - 10); }},
        {"not a bitmap", [](const QString& path) { writeFile(path, QByteArray(5000, 'z')); }},
        {"empty", [](const QString& path) { writeFile(path, QByteArray()); }},
        {"replaced by a link",
         [](const QString& path) {
             // The link leads to the intact bitmap under its new name, so the load can fail only
             // because the name is a link, not because of the content.
             const QString moved = path + QStringLiteral(".real");
             QFile::rename(path, moved);
             QFile::link(moved, path);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Attaching writes a file only for a record that isn't downloaded yet, so each lap begins
        // with a new listing.
        fillIndex(1);
        ASSERT_TRUE(store.attachDownloadedPhoto(0, makeGradient(64, 48)).ok());
        c.damage(store.tempPath(0));
        EXPECT_FALSE(store.loadPhoto(0));
        EXPECT_FALSE(store.records[0].photoInMemory);
        EXPECT_EQ(store.records[0].photo, nullptr);
        // Clears the name for the next lap. Removing a link deletes the link and not its target,
        // so the moved file is removed by itself; in the other cases it doesn't exist and the
        // result is ignored.
        QFile::remove(store.tempPath(0) + QStringLiteral(".real"));
        QFile::remove(store.tempPath(0));
    }
}

// Three refusals: index 0 is listed but not downloaded, 1 is just past the count, and 200 is past
// the table.
TEST_F(PhotoStoreTest, LoadPhotoRefusesRecordsNotDownloadedOrNotListed) {
    fillIndex(1);
    EXPECT_FALSE(store.loadPhoto(0));
    EXPECT_FALSE(store.loadPhoto(1));
    EXPECT_FALSE(store.loadPhoto(200));
}

TEST_F(PhotoStoreTest, SpillPhotoWritesTheShownPhotoBackAndReleasesIt) {
    fillIndex(2);
    ASSERT_TRUE(store.attachDownloadedPhoto(1, makeGradient(64, 48, 1)).ok());
    // spillPhoto takes no index and works on the current record, so this must be set before the
    // call.
    store.currentIndex = 1;
    ASSERT_TRUE(store.loadPhoto(1));
    store.records[1].photo->bits[0] = 0xEE; // an edit
    ASSERT_TRUE(store.spillPhoto(SourceCamera).ok());
    EXPECT_FALSE(store.records[1].photoInMemory);
    EXPECT_EQ(store.records[1].photo, nullptr);
    // Byte 54 is the blue of the first pixel, which the gradient made 0, so 0xEE proves the edit
    // reached the file. The cast is needed because char may be signed and would then compare as a
    // negative number.
    EXPECT_EQ(static_cast<std::uint8_t>(readFile(store.tempPath(1))[54]), 0xEE);
}

TEST_F(PhotoStoreTest, SpillPhotoDoesNothingForAFileListingOrAPhotoNotInMemory) {
    auto photo = makeGradient(64, 48);
    store.fillFromFile(std::move(photo), QStringLiteral("/some/where/PIC.BMP"), false, state);
    EXPECT_TRUE(store.spillPhoto(state.imageSource).ok());
    EXPECT_TRUE(store.records[0].photoInMemory) << "an opened file stays in memory";
    // Now the source is the camera, but the one record was never downloaded, so there is nothing
    // to write and no file may appear.
    fillIndex(1);
    EXPECT_TRUE(store.spillPhoto(SourceCamera).ok());
    EXPECT_FALSE(QFile::exists(store.tempPath(0)));
}

TEST_F(PhotoStoreTest, AFailedSpillKeepsThePhotoInMemory) {
    fillIndex(1);
    ASSERT_TRUE(store.attachDownloadedPhoto(0, makeGradient(64, 48)).ok());
    ASSERT_TRUE(store.loadPhoto(0));
    // The file written by the attach has to go first, as mkdir fails on a name already in use.
    ASSERT_TRUE(QFile::remove(store.tempPath(0)));
    ASSERT_TRUE(QDir().mkdir(store.tempPath(0))); // the write cannot replace a folder
    const FileResult result = store.spillPhoto(SourceCamera);
    EXPECT_FALSE(result.ok());
    // After a failed write the copy in memory is the only one that holds the user's edits, so it
    // must not be released.
    EXPECT_TRUE(store.records[0].photoInMemory);
    EXPECT_NE(store.records[0].photo, nullptr);
}

// A link planted where the private folder should be: the photo goes to a fresh private folder
// in the system temp folder, never through the link.
TEST_F(PhotoStoreTest, AnUnusableTempFolderIsReplacedByAFreshOne) {
    QTemporaryDir systemTemp;
    // On Unix, Qt takes the system temp folder from TMPDIR, so the fallback folder lands where
    // this test can look for it.
    ScopedEnv tmpdir{"TMPDIR", QFile::encodeName(systemTemp.path())};
    // Starts without a program folder, so the tempPath call below has to choose one with the link
    // already in place.
    removeProgramTempFolder();
    fillIndex(1);
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), runtime.filePath(QStringLiteral("lumetta"))));
    const QString path = store.tempPath(0);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.startsWith(QFileInfo(systemTemp.path()).absoluteFilePath() +
                                QStringLiteral("/lumetta-")))
        << path.toStdString();
    ASSERT_TRUE(store.attachDownloadedPhoto(0, makeGradient(8, 8)).ok());
    EXPECT_TRUE(QFileInfo(path).isFile());
    // The link's target stays empty, so nothing was written through it.
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    removeProgramTempFolder();
    EXPECT_FALSE(QFileInfo::exists(path)) << "the fresh folder goes with the program's folder";
}

TEST_F(PhotoStoreTest, FillingFromAFileMakesOneSelectedDownloadedRecord) {
    // Leaves the store with four records, multi-selection on and the last record current, so the
    // first lap shows that opening a file resets all three.
    fillIndex(4);
    ASSERT_TRUE(store.attachDownloadedPhoto(0, makeGradient(8, 8)).ok());
    store.multiSelect = true;
    store.currentIndex = 3;
    struct Case {
        int width;
        int height;
        bool jpeg;
        int quarterTurns;
    };
    // A photo that is not wider than tall gets one quarter turn: 640 x 480 stays at 0, 480 x 640
    // gets 1, and the square 8 x 8 also gets 1.
    for (const Case c : {Case{640, 480, false, 0}, Case{480, 640, true, 1}, Case{8, 8, false, 1}}) {
        store.fillFromFile(makeGradient(c.width, c.height), QStringLiteral("/photos/IMG 1.JPG"),
                           c.jpeg, state);
        EXPECT_EQ(store.photoCount, 1u);
        EXPECT_EQ(store.currentIndex, 0);
        EXPECT_FALSE(store.multiSelect);
        const PhotoRecord& record = store.records[0];
        EXPECT_TRUE(record.photoInMemory);
        EXPECT_FALSE(record.hasThumbnail);
        EXPECT_EQ(record.thumbnail, nullptr);
        // Only the last part of the path is kept, spaces and extension included.
        EXPECT_EQ(record.tempName, QStringLiteral("IMG 1.JPG"));
        EXPECT_TRUE(record.selected);
        EXPECT_TRUE(record.downloaded);
        EXPECT_FALSE(record.downloadedAt.isValid()) << "an opened file never came from the camera";
        EXPECT_EQ(record.number, 1);
        EXPECT_EQ(record.lightMode, 0);
        EXPECT_EQ(record.width, c.width);
        EXPECT_EQ(record.height, c.height);
        EXPECT_EQ(record.isJpeg, c.jpeg);
        EXPECT_EQ(record.quarterTurns, c.quarterTurns);
        EXPECT_EQ(state.imageSource, SourceFile);
        EXPECT_FALSE(store.records[1].hasThumbnail) << "the old listing is released";
        EXPECT_TRUE(store.loadPhoto(0)) << "the opened photo is in memory";
    }
}

} // namespace
