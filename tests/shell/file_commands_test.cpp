// The file commands on real files: Open of BMP and JPEG pictures (and the refusals), Save, Save
// As and Save All of photos downloaded from the virtual camera, the failures that must leave an
// old file whole, and the ways in from outside the menus (a dropped file). Headless through the
// file area with a scripted Ui where no widget is involved; the real window, offscreen, where
// the photo view shows the result.
#include "command_ids.h"
#include "file_commands.h"
#include "file_fixtures.h"
#include "img_view.h"
#include "main_frame.h"
#include "mask_changes.h"
#include "other_user.h"
#include "save_all_dialog.h"
#include "shell_test_support.h"
#include "status_panes.h"
#include "view_switch.h"

#include "../support/file_size_limit.h"
#include "../support/photo_metadata_reader.h"
#include "../support/scoped_env.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

using test_support::garbage;
using test_support::readFile;
using test_support::withFrameSize;
using test_support::writeFile;

// ---- Pictures

// A 24-bit picture whose pixel at (x, y from the top) is colour(x, y).
std::unique_ptr<CDibImage> makePicture(int width, int height,
                                       const std::function<QRgb(int, int)>& colour) {
    // The image starts without pixels of its own; they are built in a separate buffer and handed
    // over once filled.
    auto image = std::make_unique<CDibImage>(width, height, 24);
    const qsizetype rowBytes = image->RowBytes();
    // calloc clears the buffer, so padding at the end of a row is zero and whole buffers can be
    // compared byte for byte. A 642 pixel row, for one, has 1926 colour bytes and is padded to
    // 1928 in a BMP.
    auto* pixels =
        static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(image->pixelBytes()), 1));
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom first. With a height of 480, y = 0 goes to stored row 479 and y =
        // 479 to row 0, so callers can think from the top down.
        std::uint8_t* row = pixels + static_cast<qsizetype>(height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            const QRgb c = colour(x, y);
            // The bytes of a pixel are in the order blue, green, red.
            row[3 * x] = static_cast<std::uint8_t>(qBlue(c));
            row[3 * x + 1] = static_cast<std::uint8_t>(qGreen(c));
            row[3 * x + 2] = static_cast<std::uint8_t>(qRed(c));
        }
    }
    // The buffer is given to the image here and must not be freed or used by this function
    // afterwards.
    image->adoptBits(pixels);
    return image;
}

// Each channel follows a different rule, so a flipped picture or swapped channels change the
// bytes. Values wrap at 256: (300, 10) gives 44, 10, 54.
QRgb gradient(int x, int y) {
    return qRgb(x % 256, y % 256, (x + y) % 256);
}

// The pixel at (x, y from the top) of a 24-bit CDibImage.
QRgb pixelAt(const CDibImage& image, int x, int y) {
    // The same bottom-up row mapping as in makePicture, so the two agree on which row is the top.
    // x and y must lie inside the picture, as nothing checks them here.
    const std::uint8_t* p =
        image.bits + static_cast<qsizetype>(image.height() - 1 - y) * image.RowBytes() + 3 * x;
    return qRgb(p[2], p[1], p[0]);
}

// Uses the image's own writer, so the result serves both as an input file for Open and as the
// exact content expected of a BMP save. A failed write is reported, but the bytes so far are still
// returned.
QByteArray bmpBytes(const CDibImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.Write(buffer));
    return bytes;
}

// An 8-bit picture with all pixel bytes zero. Only its depth and size matter to the test that
// opens it, so no colours are set.
QByteArray eightBitBmp(int width, int height) {
    CDibImage image(width, height, 8);
    image.adoptBits(
        static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(image.pixelBytes()), 1)));
    return bmpBytes(image);
}

// A JPEG written by Qt's encoder: red in the top half, blue in the bottom half.
QByteArray redOverBlueJpeg(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    // The whole picture starts blue and the loop paints rows 0 to height / 2 - 1 red. For 48 rows
    // that is 0 to 23; an odd height would leave the middle row blue.
    image.fill(Qt::blue);
    for (int y = 0; y < height / 2; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, qRgb(255, 0, 0));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The high quality keeps the two colours near their pure values, so the tests can use simple
    // thresholds on them.
    EXPECT_TRUE(image.save(&buffer, "JPG", 95));
    return bytes;
}

// Mean absolute difference per channel between two pictures of the same size.
double meanDifference(const CDibImage& a, const QImage& b) {
    // The picture b must cover each position of a, because its pixels are asked for by a's
    // coordinates. An empty a would divide 0 by 0, so callers check sizes first.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = pixelAt(a, x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    // Three channels are summed for each pixel, so dividing by 3 x width x height gives a figure
    // from 0 (identical) to 255.
    return sum / (3.0 * a.width() * a.height());
}

// ---- The file area without a window

// A main window with no display: it records the status notifications and view switches.
class HeadlessFileWindow final : public FileWindow {
public:
    void closeMainWindow() override {}
    void switchToPhotoView() override { ++photoViewSwitches; }
    // The codes are kept in the order they arrive, so a test can compare the whole sequence and
    // catch an extra or repeated notice.
    void postStatus(int code) override { statuses.push_back(code); }
    int photoViewSwitches = 0;
    std::vector<int> statuses;
};

// The file area over plain parts in the test's working folder, with its masks as the window
// has them at start.
class FileCommandsTest : public ShellTest {
protected:
    // The base set-up runs before this class adds its own step. onMainWindowCreated then gives the
    // state its starting masks, which the tests read back after a command has changed them.
    void SetUp() override {
        ShellTest::SetUp();
        onMainWindowCreated(state, false);
    }

    // The path is returned even when the write fails; the failure is recorded and the test goes
    // on.
    QString file(const QString& name, const QByteArray& bytes) const {
        const QString path = environment->filePath(name);
        EXPECT_TRUE(writeFile(path, bytes));
        return path;
    }

    CTarnDoc document;
    PhotoStore store;
    MainWindowState state;
    HeadlessFileWindow window;
    // Declared last because it is built from the members above: members are initialised in the
    // order of declaration and destroyed in reverse, so the commands go before the parts they work
    // on.
    FileCommands commands{document, store, state, ui, window};
};

// Follows one picture from the picker to the record, the state and the window's notices. Both
// sides are multiples of 8 (80 x 8 and 60 x 8), which Open requires.
TEST_F(FileCommandsTest, OpenAcceptsA640By480BitmapAndShowsItAsTheOneOpenedPhoto) {
    const std::unique_ptr<CDibImage> picture = makePicture(640, 480, gradient);
    const QString path = file(QStringLiteral("photo.bmp"), bmpBytes(*picture));
    const QString working = QDir::currentPath();
    // The answer has to be queued before the command runs, since the scripted Ui replies from it
    // while OnFileOpen is at work.
    ui.answerOpenFile(path);

    commands.OnFileOpen();

    ASSERT_EQ(ui.calls.size(), 1u);
    EXPECT_EQ(ui.calls[0].kind, QStringLiteral("open file"));
    EXPECT_EQ(ui.calls[0].title, QStringLiteral("Open File"));
    // Every picture Open reads shows at once; the types of their own follow.
    EXPECT_EQ(
        ui.calls[0].filters,
        (QStringList{QStringLiteral("All pictures (*.BMP *.DIB *.JPG *.JPEG *.JPE *.JFIF *.PNG)"),
                     QStringLiteral("BITMAP File (*.BMP)"), QStringLiteral("JPEG Files (*.JPG)"),
                     QStringLiteral("PNG Files (*.PNG)")}));
    EXPECT_TRUE(ui.messages.isEmpty());
    // Fatal on failure, because record 0 is read straight after it.
    ASSERT_EQ(store.photoCount, 1u);
    const PhotoRecord& record = store.records[0];
    ASSERT_TRUE(record.photoInMemory);
    EXPECT_EQ(record.tempName, QStringLiteral("photo.bmp"));
    EXPECT_FALSE(record.isJpeg);
    EXPECT_EQ(record.width, 640);
    EXPECT_EQ(record.height, 480);
    EXPECT_EQ(record.quarterTurns, 0);
    EXPECT_TRUE(record.downloaded && record.selected);
    // The sizes must match before the memcmp below, which reads that many bytes from both buffers.
    ASSERT_EQ(record.photo->pixelBytes(), picture->pixelBytes());
    EXPECT_EQ(std::memcmp(record.photo->bits, picture->bits,
                          static_cast<std::size_t>(picture->pixelBytes())),
              0);
    EXPECT_EQ(state.imageSource, SourceFile);
    EXPECT_EQ(state.activeView, ViewPhoto);
    EXPECT_EQ(window.photoViewSwitches, 1);
    // Compared as a whole list, so one notice too few or too many fails as well as a wrong code.
    EXPECT_EQ(window.statuses, (std::vector<int>{8, 8}));
    EXPECT_TRUE(state.enableMask[FileBar] & FileBits::Save);
    EXPECT_TRUE(state.enableMask[FileBar] & FileBits::SaveAs);
    // Save resolves its IMG folder from the working folder, so an Open that moved the program to
    // the picture's folder would send later saves elsewhere.
    EXPECT_EQ(QDir::currentPath(), working);
    EXPECT_FALSE(commands.imagingBitmap().holdsPixels())
        << "the picture moved on to the photo: the program holds it once";
}

TEST_F(FileCommandsTest, OpenRefusesPicturesWhoseSidesAreNotMultiplesOf8) {
    // This photo is opened first so that each refusal has a listing it could spoil. Its sides, 64
    // and 48, are both multiples of 8.
    const QString good = file(QStringLiteral("good.bmp"), bmpBytes(*makePicture(64, 48, gradient)));
    ASSERT_TRUE(commands.openFile(good));
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;
    };
    const char* const sides = " pixels: the width and the height must both be multiples of 8";
    // 642 leaves a remainder of 2 when divided by 8, and 484 leaves 4. The width and the height
    // are each wrong once alone, and the 8-bit and JPEG rows show that the size is the reason
    // given for those kinds too.
    const std::vector<Case> cases = {
        {"wide.bmp", bmpBytes(*makePicture(642, 480, gradient)), "wide.bmp is 642 x 480"},
        {"tall.bmp", bmpBytes(*makePicture(640, 484, gradient)), "tall.bmp is 640 x 484"},
        {"eight.bmp", eightBitBmp(642, 480), "eight.bmp is 642 x 480"},
        {"odd.jpg", redOverBlueJpeg(642, 480), "odd.jpg is 642 x 480"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scripted Ui gathers messages across commands, so they are emptied before each case
        // to make the exact comparison below possible.
        ui.messages.clear();
        EXPECT_FALSE(commands.openFile(file(QString::fromLatin1(c.name), c.bytes)));
        QString reason = QString::fromLatin1(c.reason);
        // The table holds only the start of the reason, and the shared ending is added for sizes
        // that end in 480 or 484. A new row with another height would be compared without that
        // ending.
        if (reason.endsWith(QLatin1String(" x 480")) || reason.endsWith(QLatin1String(" x 484"))) {
            reason += QString::fromLatin1(sides);
        }
        // The message, then what is wrong with the picture.
        EXPECT_EQ(ui.messages,
                  QStringList{QStringLiteral("Don't support this format !\n\n") + reason});
        // The earlier photo is still the one listed.
        ASSERT_EQ(store.photoCount, 1u);
        EXPECT_EQ(store.records[0].tempName, QStringLiteral("good.bmp"));
        EXPECT_TRUE(store.records[0].photoInMemory);
    }
}

TEST_F(FileCommandsTest, OpenRefusesDamagedTruncatedAndMislabelledFilesWithTheReason) {
    // Both sources are whole pictures of an accepted size, so what the cases below do to them is
    // the only cause for refusal.
    const QByteArray bmp = bmpBytes(*makePicture(64, 48, gradient));
    const QByteArray jpeg = redOverBlueJpeg(64, 48);
    // Files that are empty, cut short, random after a plausible start, or of another kind than
    // their name says. The 54 bytes of headers.bmp are a BMP's two headers without pixels, and
    // noend.jpg lacks just the two-byte end marker. 60000 and 0 are multiples of 8, so the side
    // rule cannot be what refuses those two; at three bytes a pixel, 60000 x 60000 would need 10.8
    // billion bytes.
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"empty.bmp", QByteArray()},
        {"empty.jpg", QByteArray()},
        {"half.bmp", bmp.left(bmp.size() / 2)},
        {"headers.bmp", bmp.left(54)},
        {"start.bmp", QByteArray("BM") + garbage(3000, 1)},
        {"garbage.bmp", garbage(4000, 2)},
        {"garbage.jpg", garbage(4000, 3)},
        {"half.jpg", jpeg.left(jpeg.size() / 2)},
        {"headers.jpg", jpeg.left(150)},
        {"noend.jpg", jpeg.chopped(2)},
        {"start.jpg", QByteArray("\xFF\xD8\xFF", 3) + garbage(3000, 4)},
        {"huge.jpg", withFrameSize(jpeg, 60000, 60000)},
        {"zero.jpg", withFrameSize(jpeg, 0, 48)},
        {"anim.jpg", QByteArray("GIF89a") + garbage(300, 5)},
        {"anim.bmp", QByteArray("GIF89a") + garbage(300, 6)},
        {"text.jpg", QByteArray("not a picture\n")},
    };
    // A photo listed before: every refusal leaves it as it was.
    const std::unique_ptr<CDibImage> before = makePicture(64, 48, gradient);
    ASSERT_TRUE(commands.openFile(file(QStringLiteral("before.bmp"), bmpBytes(*before))));
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        ui.messages.clear();
        EXPECT_FALSE(commands.openFile(file(QString::fromLatin1(name), bytes)));
        // The window says it did not open the file, and why: the reason names the file.
        ASSERT_EQ(ui.messages.size(), 1);
        // The first line is fixed and the rest depends on the damage, so only the opening and the
        // file's name are checked. It also differs from the message for a picture that is readable
        // but has the wrong size.
        EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("Cannot open the picture !\n\n")))
            << ui.messages[0].toStdString();
        EXPECT_TRUE(ui.messages[0].contains(QString::fromLatin1(name)))
            << ui.messages[0].toStdString();
        ASSERT_EQ(store.photoCount, 1u);
        const PhotoRecord& record = store.records[0];
        EXPECT_EQ(record.tempName, QStringLiteral("before.bmp"));
        ASSERT_TRUE(record.photoInMemory);
        // The name alone would not reveal a refused file that had already written into the listed
        // photo, so the pixels are compared as well.
        EXPECT_EQ(std::memcmp(record.photo->bits, before->bits,
                              static_cast<std::size_t>(before->pixelBytes())),
                  0);
        EXPECT_EQ(state.imageSource, SourceFile);
    }
    // A missing file, as the picker's own create question lets through.
    ui.messages.clear();
    // This path was never written. It must end in the same message as a damaged file and leave the
    // listing alone.
    EXPECT_FALSE(commands.openFile(environment->filePath(QStringLiteral("missing.bmp"))));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("Cannot open the picture !\n\n")));
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("missing.bmp")));
    EXPECT_EQ(store.records[0].tempName, QStringLiteral("before.bmp"));
}

TEST_F(FileCommandsTest, OpenReadsAJpegTheRightWayUpAndItsSaveOpensAgain) {
    const QString path = file(QStringLiteral("red.JPG"), redOverBlueJpeg(64, 48));
    ASSERT_TRUE(commands.openFile(path));
    const PhotoRecord& record = store.records[0];
    ASSERT_TRUE(record.photoInMemory);
    EXPECT_TRUE(record.isJpeg);
    // Row 2 lies in the red half (0 to 23) and row 45 in the blue half (24 to 47), both well away
    // from the edge where JPEG mixes the colours. The colour is kept as a value, so it can still
    // be compared after another file has been opened.
    const QRgb top = pixelAt(*record.photo, 32, 2);
    const QRgb bottom = pixelAt(*record.photo, 32, 45);
    EXPECT_GT(qRed(top), 200);
    EXPECT_LT(qBlue(top), 60);
    EXPECT_GT(qBlue(bottom), 200);
    EXPECT_LT(qRed(bottom), 60);

    // Save writes BMP content under the opened file's own name into IMG...
    commands.OnFileSave();
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Save Successfully  !")});
    const QString saved = environment->filePath(QStringLiteral("IMG/red.JPG"));
    // Only the start of the file tells its type here: the name still ends in JPG. Opening it below
    // must go by the content, which is why isJpeg turns false.
    EXPECT_TRUE(readFile(saved).startsWith("BM"));
    // ...and that file opens again, as the BMP it holds.
    ui.messages.clear();
    ASSERT_TRUE(commands.openFile(saved));
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_FALSE(store.records[0].isJpeg);
    // Exact equality is right this time, because the second file is a BMP and loses nothing.
    EXPECT_EQ(pixelAt(*store.records[0].photo, 32, 2), top);
}

TEST_F(FileCommandsTest, SaveAllEndsWithoutSavingForACancelOrAFileListing) {
    ASSERT_TRUE(
        commands.openFile(file(QStringLiteral("a.bmp"), bmpBytes(*makePicture(64, 48, gradient)))));
    const QString working = QDir::currentPath();
    // An empty optional stands for Cancel. The dialog is still opened, so saveAllStart holds the
    // values it was offered.
    ui.answerDialog<SaveAllRecord>(QStringLiteral("save all"), std::nullopt);
    commands.OnSaveAll();
    ASSERT_TRUE(ui.saveAllStart.has_value());
    const QString digits = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    EXPECT_EQ(ui.saveAllStart->savePrefix, digits + QStringLiteral("_"));
    EXPECT_EQ(ui.saveAllStart->savePath,
              working + QStringLiteral("/") + digits + QStringLiteral("/"));
    EXPECT_EQ(ui.saveAllStart->saveFormat, QStringLiteral("BMP"));

    // The offered values are sent back unchanged, as if the user had pressed OK at once. The
    // record is valid, so it is the file listing that ends the command.
    SaveAllRecord record = *ui.saveAllStart;
    ui.answerDialog<SaveAllRecord>(QStringLiteral("save all"), record);
    commands.OnSaveAll();
    EXPECT_TRUE(ui.messages.isEmpty()) << "a file listing has no camera photos to save";
    // The target folder must not be created either, not only left empty.
    EXPECT_FALSE(QFileInfo::exists(record.savePath));
    EXPECT_EQ(QDir::currentPath(), working);
}

TEST_F(FileCommandsTest, AFileSizeLimitMidSaveLeavesTheOldFileWholeAndNoPartialFile) {
    // 640 x 480 x 3 is 921600 bytes, nine times the limit of 102400 set below, so the write starts
    // well and then fails part way.
    ASSERT_TRUE(commands.openFile(
        file(QStringLiteral("photo.bmp"), bmpBytes(*makePicture(640, 480, gradient)))));
    ASSERT_TRUE(QDir().mkpath(environment->filePath(QStringLiteral("IMG"))));
    const QString old = environment->filePath(QStringLiteral("IMG/photo.bmp"));
    const QByteArray oldBytes("the user's old file");
    ASSERT_TRUE(writeFile(old, oldBytes));
    {
        // A full disk part way through the 900 KiB photo.
        const test_support::ScopedFileSizeLimit limit(100 * 1024);
        // The limit lives only as long as this block, so the checks after it and the test's own
        // files are not held to it.
        commands.OnFileSave();
    }
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Save Error ! ")});
    EXPECT_EQ(readFile(old), oldBytes);
    // Hidden files are listed too, so a half-written temporary file left beside the old one would
    // show up here.
    EXPECT_EQ(
        QDir(environment->filePath(QStringLiteral("IMG"))).entryList(QDir::Files | QDir::Hidden),
        QStringList{QStringLiteral("photo.bmp")});
}

// EXIF's way of writing a time, as exiv2 prints it.
QString exifTime(const QDateTime& when) {
    // Each field has a fixed width and the largest unit comes first, so two such strings compare
    // in the order of their times. The check of the saving time relies on that.
    return when.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss"));
}

// The story a saved file tells, as exiv2 reads it; the tool's failure fails the test.
QHash<QString, QString> storyOf(const QString& file) {
    // A tool error is recorded as a failure, but the values are still returned; callers then fail
    // on their own comparisons instead of stopping here.
    const ExivTags tags = readExivTags(file);
    EXPECT_TRUE(tags.error.isEmpty()) << tags.error.toStdString();
    return tags.values;
}

// An opened picture keeps nothing of its own metadata: its JPEG save names this program and
// the save, and nothing of a camera or a download the picture never had here.
TEST_F(FileCommandsTest, AJpegSavedFromAnOpenedPictureTellsNothingOfThePictureItCameFrom) {
    // Three fields that must not survive: one is replaced by this program's own name, and the
    // other two must be absent from the new file.
    imaging::PhotoMetadata foreign;
    foreign.software = QStringLiteral("Another camera 2.0");
    foreign.digitized = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6));
    foreign.description = QStringLiteral("A beach far away");
    const QString source = environment->filePath(QStringLiteral("beach.jpg"));
    ASSERT_TRUE(
        imaging::saveJpeg(source, *makePicture(64, 48, gradient), imaging::kJpegSaveValues, foreign)
            .ok());
    // Makes sure the source really carries the description. Without this, its absence from the
    // saved file would prove nothing.
    ASSERT_EQ(storyOf(source).value(QStringLiteral("Exif.Image.ImageDescription")),
              foreign.description);
    ASSERT_TRUE(commands.openFile(source));

    const QString target = environment->filePath(QStringLiteral("again.jpg"));
    ui.answerSaveFile(ChosenFile{target, 1});
    commands.OnFileSaveAs();
    ASSERT_EQ(ui.messages, QStringList{QStringLiteral("Save Successfully  !")});
    const QHash<QString, QString> story = storyOf(target);
    EXPECT_EQ(story.value(QStringLiteral("Exif.Image.Software")),
              QStringLiteral("Lumetta " LUMETTA_VERSION_TEXT));
    // The size is that of the picture being saved, so it is written even when no camera data is
    // known.
    EXPECT_EQ(story.value(QStringLiteral("Exif.Photo.PixelXDimension")), QStringLiteral("64"));
    EXPECT_EQ(story.value(QStringLiteral("Exif.Photo.PixelYDimension")), QStringLiteral("48"));
    for (const char* key : {"Exif.Image.ImageDescription", "Exif.Photo.DateTimeDigitized"}) {
        // contains() is used because value() gives an empty string both for an absent tag and for
        // one written empty.
        EXPECT_FALSE(story.contains(QLatin1String(key))) << key;
    }
}

TEST_F(FileCommandsTest, SaveAsIntoAFolderWithoutWritePermissionSaysSaveErrorAndKeepsTheOldFile) {
    // Root may write into a folder whatever its permission bits say, so the refusal can only be
    // seen as an ordinary user.
    RUN_AS_AN_UNPRIVILEGED_USER_UNDER_ROOT();
    ASSERT_TRUE(commands.openFile(
        file(QStringLiteral("photo.bmp"), bmpBytes(*makePicture(64, 48, gradient)))));
    const QString locked = environment->filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    const QByteArray oldBytes("old");
    // One old file for each format, so that the BMP, JPEG and PNG saves all meet the locked
    // folder.
    for (const char* name : {"old.bmp", "old.jpg", "old.png"}) {
        ASSERT_TRUE(writeFile(locked + QLatin1Char('/') + QLatin1String(name), oldBytes));
    }
    // Without write permission no file can be created, renamed or removed in the folder. Read and
    // execute stay, because the test still lists the folder and reads the old files.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    for (const char* name : {"old.bmp", "old.jpg", "old.png"}) {
        SCOPED_TRACE(name);
        ui.messages.clear();
        const QString target = locked + QLatin1Char('/') + QLatin1String(name);
        ui.answerSaveFile(ChosenFile{target, 0});
        commands.OnFileSaveAs();
        EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Save Error ! ")});
        EXPECT_EQ(readFile(target), oldBytes);
    }
    // Three entries, hidden ones included, mean that no failed save left a file of its own behind.
    EXPECT_EQ(QDir(locked).entryList(QDir::Files | QDir::Hidden).size(), 3);
    // The permission is given back because the files in the folder cannot be deleted without it
    // when the test's folder is cleared away.
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// ---- Photos from the camera

// The window with five photos listed by the virtual camera (modes 0 and 16 in turn, so record 5
// is P05N and record 2 FP02N), of which records 1, 2 and 5 are downloaded.
class CameraFileCommandsTest : public ShellTest {
protected:
    // The order matters: the camera is attached first, then the window is made, the index is
    // loaded to create the records, and only then can records be selected and their photos
    // fetched.
    CMainFrame& downloadedFrame() {
        attachCamera({QStringLiteral("--count"), QStringLiteral("5"), QStringLiteral("--modes"),
                      QStringLiteral("0,16")});
        CMainFrame& window = makeFrame();
        window.runCommand(CmdLoadIndex);
        EXPECT_EQ(window.store().photoCount, 5u) << ui.messages.join(" | ").toStdString();
        // Records are counted from 0, so these are photos 2 and 5. Index 0 is not selected here,
        // yet it is expected among the downloaded ones below.
        window.store().records[1].selected = true;
        window.store().records[4].selected = true;
        window.runCommand(CmdLoadImages);
        EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
        for (std::uint32_t i : {0u, 1u, 4u}) {
            EXPECT_TRUE(window.store().records[i].downloaded) << i;
        }
        return window;
    }

    // Record i's photo as its temp file holds it.
    std::unique_ptr<CDibImage> tempPhoto(CMainFrame& window, std::uint32_t i) {
        // Reads the file and not the record's photo, because the record may have released its
        // pixels; Save All does so after each run.
        QFile file(window.store().tempPath(i));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return std::make_unique<CDibImage>(file);
    }
};

TEST_F(CameraFileCommandsTest, SaveWritesTheCurrentCameraPhotoIntoImgAfterItsTempName) {
    CMainFrame& window = downloadedFrame();
    const QString working = QDir::currentPath();
    // Index 4 is photo 5, whose temp name gives P05N.
    window.store().currentIndex = 4;
    window.runCommand(CmdSave);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Save Successfully  !")});
    const QString saved = environment->filePath(QStringLiteral("IMG/P05N.bmp"));
    ASSERT_TRUE(QFileInfo::exists(saved));
    // Compared byte for byte, so the BMP save must neither lose nor add anything to the downloaded
    // file.
    EXPECT_EQ(readFile(saved), readFile(window.store().tempPath(4)));
    EXPECT_EQ(QDir::currentPath(), working);
    // The status bar says where the file went, until the next command.
    EXPECT_EQ(window.statusPanes().messageText(), QStringLiteral("Saved to ") + saved);

    // A save that fails says why there.
    ASSERT_TRUE(QFile::remove(saved));
    // A folder now has the file's name, and a file cannot take the place of a folder. This makes
    // the save fail without touching permissions, so it works for any user.
    ASSERT_TRUE(QDir().mkpath(saved));
    ui.messages.clear();
    window.runCommand(CmdSave);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Save Error ! ")});
    EXPECT_TRUE(window.statusPanes().messageText().startsWith(QStringLiteral("Not saved: ")))
        << window.statusPanes().messageText().toStdString();
    EXPECT_TRUE(window.statusPanes().messageText().contains(saved));
    // The blocking folder is removed again before the next case.
    ASSERT_TRUE(QDir(saved).removeRecursively());

    // A record never downloaded has nothing to save.
    ui.messages.clear();
    // Index 2 is photo 3, which downloadedFrame leaves without a download. The command must stop
    // with a message and not write an empty P03N.bmp.
    window.store().currentIndex = 2;
    window.runCommand(CmdSave);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("The image didn't exist  !")});
    EXPECT_FALSE(QFileInfo::exists(environment->filePath(QStringLiteral("IMG/P03N.bmp"))));
}

TEST_F(CameraFileCommandsTest, SaveAsTakesTheExtensionInCapitals) {
    CMainFrame& window = downloadedFrame();
    const QString working = QDir::currentPath();
    // Save As works on the current record. The test does not set one, so it relies on record 0
    // being current after the download.
    const std::unique_ptr<CDibImage> photo = tempPhoto(window, 0);
    ASSERT_FALSE(photo->isEmpty());
    const QString img = environment->filePath(QStringLiteral("IMG"));

    // "jpg" in small letters: a JPEG that another decoder reads at the same size, close to the
    // photo.
    ui.answerSaveFile(ChosenFile{img + QStringLiteral("/photo.jpg"), 0});
    window.runCommand(CmdSaveAs);
    ASSERT_FALSE(ui.calls.empty());
    // Refers into the Ui's list of calls, so it is read only before the next command can add to
    // that list.
    const test_support::UiCall& picker = ui.calls.front();
    EXPECT_EQ(picker.title, QStringLiteral("Save File As"));
    EXPECT_EQ(picker.filters, (QStringList{QStringLiteral("BITMAP File (*.BMP)"),
                                           QStringLiteral("JPEG Files (*.JPG)"),
                                           QStringLiteral("PNG Files (*.PNG)")}));
    EXPECT_EQ(picker.name, QStringLiteral("*.BMP"));
    // The picker starts in IMG, the same folder Save writes to, although the user may choose
    // another.
    EXPECT_EQ(picker.folder, img);
    EXPECT_TRUE(picker.confirmOverwrite);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Save Successfully  !")});
    EXPECT_EQ(window.statusPanes().messageText(), QStringLiteral("Saved to %1/photo.jpg").arg(img));
    QImage jpeg;
    ASSERT_TRUE(jpeg.loadFromData(readFile(img + QStringLiteral("/photo.jpg")), "JPG"));
    EXPECT_EQ(jpeg.size(), QSize(photo->width(), photo->height()));
    // JPEG changes the pixels a little; an average of 2 out of 255 allows for that but not for a
    // flipped picture or swapped channels.
    EXPECT_LT(meanDifference(*photo, jpeg), 2.0);
    // section() with 0 and -2 cuts off the last part of the path, the file's name, and so yields
    // the folder of the temp files.
    EXPECT_TRUE(QFileInfo::exists(window.store().tempPath(0).section(QLatin1Char('/'), 0, -2) +
                                  QStringLiteral("/tmp")))
        << "the JPEG goes through the scratch file tmp";

    // "BMP" and "png": the photo exactly.
    ui.messages.clear();
    // Two answers are queued and the two commands take them in this order, so the BMP is written
    // first and the PNG second.
    ui.answerSaveFile(ChosenFile{img + QStringLiteral("/photo.Bmp"), 0});
    ui.answerSaveFile(ChosenFile{img + QStringLiteral("/photo.png"), 2});
    window.runCommand(CmdSaveAs);
    window.runCommand(CmdSaveAs);
    EXPECT_EQ(ui.messages, (QStringList{QStringLiteral("Save Successfully  !"),
                                        QStringLiteral("Save Successfully  !")}));
    // The extension is matched without regard to case, but the file keeps the name as the user
    // typed it.
    EXPECT_EQ(readFile(img + QStringLiteral("/photo.Bmp")), bmpBytes(*photo));
    QImage png;
    ASSERT_TRUE(png.loadFromData(readFile(img + QStringLiteral("/photo.png")), "PNG"));
    ASSERT_EQ(png.size(), QSize(photo->width(), photo->height()));
    EXPECT_EQ(meanDifference(*photo, png), 0.0) << "PNG is lossless";

    // "jpeg", "gif" or none: nothing is written, and the user is told.
    for (const char* name : {"photo.jpeg", "photo.gif", "photo"}) {
        SCOPED_TRACE(name);
        ui.messages.clear();
        const QString target = img + QLatin1Char('/') + QLatin1String(name);
        // The number beside the path is 1, as for story.jpg in a later test, and still the name is
        // refused. The extension decides the format, and "jpeg" is not among those taken.
        ui.answerSaveFile(ChosenFile{target, 1});
        window.runCommand(CmdSaveAs);
        EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Don't support this format !")});
        EXPECT_FALSE(QFileInfo::exists(target));
    }
    // Cancel writes nothing and says nothing.
    ui.messages.clear();
    // No file chosen means Cancel, which must not be reported as an error.
    ui.answerSaveFile(std::nullopt);
    window.runCommand(CmdSaveAs);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(QDir::currentPath(), working);
}

// A JPEG or PNG saved from a camera photo says, as a photo manager reads it, which program
// wrote it and when, when the photo came from the camera, its size and which camera photo in
// which light mode it is; Save All's JPEGs say the same of each photo.
TEST_F(CameraFileCommandsTest, SavedJpegsAndPngsTellWhichCameraPhotoTheyAre) {
    CMainFrame& window = downloadedFrame();
    const QString img = environment->filePath(QStringLiteral("IMG"));
    window.store().currentIndex = 4;
    // This time and the one taken after the last save enclose the saving times written into the
    // files.
    const QString before = exifTime(QDateTime::currentDateTime());
    ui.answerSaveFile(ChosenFile{img + QStringLiteral("/story.jpg"), 1});
    ui.answerSaveFile(ChosenFile{img + QStringLiteral("/story.png"), 2});
    window.runCommand(CmdSaveAs);
    window.runCommand(CmdSaveAs);
    ASSERT_EQ(ui.messages, (QStringList{QStringLiteral("Save Successfully  !"),
                                        QStringLiteral("Save Successfully  !")}));

    // Save All is given a format of its own here. Its path has no slash at the end, and the files
    // must still land inside the folder.
    SaveAllRecord record;
    record.savePrefix = QStringLiteral("trip_");
    record.savePath = environment->filePath(QStringLiteral("all"));
    record.saveFormat = QStringLiteral("JPG");
    window.runCommand(CmdReturnToIndex);
    ui.answerDialog<SaveAllRecord>(QStringLiteral("save all"), record);
    window.runCommand(CmdSaveAll);
    const QString after = exifTime(QDateTime::currentDateTime());

    struct Case {
        QString file;
        std::uint32_t record;
        const char* description;
    };
    // The record index, the number in the description and the number in the file name belong
    // together: index 1 is photo 2, saved as trip_02.jpg. The same photo saved as JPEG and as PNG
    // must tell the same story.
    const Case cases[] = {
        {img + QStringLiteral("/story.jpg"), 4, "Camera photo 5 (P05N), light mode N"},
        {img + QStringLiteral("/story.png"), 4, "Camera photo 5 (P05N), light mode N"},
        {record.savePath + QStringLiteral("/trip_02.jpg"), 1,
         "Camera photo 2 (FP02N), light mode N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const PhotoRecord& photo = window.store().records[c.record];
        // An invalid time would make the expected text below empty, and an absent tag would then
        // pass as equal.
        ASSERT_TRUE(photo.downloadedAt.isValid());
        const QHash<QString, QString> story = storyOf(c.file);
        EXPECT_EQ(story.value(QStringLiteral("Exif.Image.Software")),
                  QStringLiteral("Lumetta " LUMETTA_VERSION_TEXT));
        EXPECT_EQ(story.value(QStringLiteral("Exif.Image.ImageDescription")),
                  QLatin1String(c.description));
        EXPECT_EQ(story.value(QStringLiteral("Exif.Photo.DateTimeDigitized")),
                  exifTime(photo.downloadedAt));
        const QString saved = story.value(QStringLiteral("Exif.Image.DateTime"));
        // Compared as text, which the fixed layout of exifTime allows. Both ends are included
        // because the times are cut to whole seconds and a fast run may have all three equal.
        EXPECT_TRUE(saved >= before && saved <= after)
            << saved.toStdString() << " not in " << before.toStdString() << " .. "
            << after.toStdString();
        // exiv2's wording for a picture whose first row is the top, so a viewer must not turn it
        // again.
        EXPECT_EQ(story.value(QStringLiteral("Exif.Image.Orientation")),
                  QStringLiteral("top, left"));
        EXPECT_EQ(story.value(QStringLiteral("Exif.Photo.PixelXDimension")),
                  QString::number(photo.width));
        EXPECT_EQ(story.value(QStringLiteral("Exif.Photo.PixelYDimension")),
                  QString::number(photo.height));
    }
}

TEST_F(CameraFileCommandsTest, SaveAllWritesEveryDownloadedPhotoIntoAFolderMadeWithItsParents) {
    CMainFrame& window = downloadedFrame();
    window.runCommand(CmdReturnToIndex);
    ASSERT_EQ(window.state().activeView, ViewIndex);
    const QString working = QDir::currentPath();
    // The indices downloadedFrame fetched. The gap after 1 shows that file numbers follow the
    // photo and not the count of files written.
    const std::vector<std::uint32_t> downloaded = {0, 1, 4};

    for (const QString& format : {QStringLiteral("BMP"), QStringLiteral("JPG")}) {
        SCOPED_TRACE(format.toStdString());
        ui.messages.clear();
        ui.captions.clear();
        ui.calls.clear();
        SaveAllRecord record;
        record.savePrefix = QStringLiteral("trip_");
        // None of these folders exists yet, so parents have to be made as well. One path ends in a
        // slash and the other does not, and both must lead to the same kind of result.
        record.savePath = environment->filePath(
            format == QLatin1String("BMP") ? QStringLiteral("a/b/c") : QStringLiteral("d/e/"));
        record.saveFormat = format;
        ui.answerDialog<SaveAllRecord>(QStringLiteral("save all"), record);
        window.runCommand(CmdSaveAll);

        EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Total  images saved  :  3 ")});
        EXPECT_EQ(ui.captions, QStringList{QStringLiteral(" Saving  Total ")});
        // The dialog, the start and end of the wait and the closing message make at least four
        // calls; the indexing below needs that many. The wait must end before the message, or the
        // user would face it with the busy state still on.
        ASSERT_GE(ui.calls.size(), 4u);
        EXPECT_EQ(ui.calls[1].kind, QStringLiteral("wait"));
        EXPECT_EQ(ui.calls[ui.calls.size() - 2].kind, QStringLiteral("end wait"));
        EXPECT_EQ(ui.calls.back().kind, QStringLiteral("information"));

        const QString suffix =
            format == QLatin1String("BMP") ? QStringLiteral(".bmp") : QStringLiteral(".jpg");
        QStringList expected;
        for (std::uint32_t i : downloaded) {
            // Pads the photo number to two digits: index 0 becomes trip_01 and index 4 trip_05.
            expected << QStringLiteral("trip_%1").arg(i + 1, 2, 10, QLatin1Char('0')) + suffix;
        }
        QDir folder(record.savePath);
        // The sorted listing is compared as a whole, so a file too many fails as well as one too
        // few.
        EXPECT_EQ(folder.entryList(QDir::Files, QDir::Name), expected);
        for (std::uint32_t i : downloaded) {
            const QString saved = folder.filePath(
                QStringLiteral("trip_%1").arg(i + 1, 2, 10, QLatin1Char('0')) + suffix);
            if (format == QLatin1String("BMP")) {
                // A BMP save must equal the temp file exactly, while a JPEG can only be close to
                // it, hence the two ways of checking.
                EXPECT_EQ(readFile(saved), readFile(window.store().tempPath(i))) << i;
            } else {
                QImage jpeg;
                ASSERT_TRUE(jpeg.loadFromData(readFile(saved), "JPG")) << i;
                EXPECT_LT(meanDifference(*tempPhoto(window, i), jpeg), 2.0) << i;
            }
            EXPECT_FALSE(window.store().records[i].photoInMemory) << "Save All releases " << i;
        }
        EXPECT_EQ(QDir::currentPath(), working);
    }

    // A taken name is overwritten once the new file is complete.
    ui.messages.clear();
    // No format is set, so the record's default applies; the expected trip_01.bmp shows that it is
    // BMP.
    SaveAllRecord again;
    again.savePrefix = QStringLiteral("trip_");
    again.savePath = environment->filePath(QStringLiteral("a/b/c/"));
    ASSERT_TRUE(writeFile(again.savePath + QStringLiteral("trip_01.bmp"), "old"));
    ui.answerDialog<SaveAllRecord>(QStringLiteral("save all"), again);
    window.runCommand(CmdSaveAll);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Total  images saved  :  3 ")});
    // The full content is compared, so the short old text must be wholly replaced.
    EXPECT_EQ(readFile(again.savePath + QStringLiteral("trip_01.bmp")),
              readFile(window.store().tempPath(0)));
}

TEST_F(CameraFileCommandsTest, SaveAllCountsOnlyTheSavesThatSucceeded) {
    CMainFrame& window = downloadedFrame();
    window.runCommand(CmdReturnToIndex);
    // Record 2's temp file is gone behind the program's back.
    ASSERT_TRUE(QFile::remove(window.store().tempPath(1)));
    // Three photos still count as downloaded, but only two can be read, so one save fails in the
    // middle of the run.
    SaveAllRecord record;
    record.savePrefix = QStringLiteral("p");
    record.savePath = environment->filePath(QStringLiteral("out"));
    ui.answerDialog<SaveAllRecord>(QStringLiteral("save all"), record);
    window.runCommand(CmdSaveAll);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Total  images saved  :  2 ")});
    // The failed photo leaves a gap at 02 and no empty file, and the photo after it is still
    // saved.
    EXPECT_EQ(QDir(record.savePath).entryList(QDir::Files),
              (QStringList{QStringLiteral("p01.bmp"), QStringLiteral("p05.bmp")}));
}

// Working in the per-user folder (the installed program started from a desktop), Save, Save As
// and Save All write under the Pictures folder's Lumetta, and the status bar says where.
TEST_F(CameraFileCommandsTest, InThePerUserFolderPhotosGoToThePicturesFolder) {
    // The window is made before the environment and the working folder change, so the commands
    // must work out the target when they run and cannot keep one from the start.
    CMainFrame& window = downloadedFrame();
    const QString perUser = environment->filePath(QStringLiteral("data/lumetta"));
    const QString pictures = environment->filePath(QStringLiteral("Pictures/Lumetta"));
    ASSERT_TRUE(QDir().mkpath(perUser));
    // An empty settings folder means that no user setting names another Pictures folder, so the
    // usual one under HOME applies.
    ASSERT_TRUE(QDir().mkpath(environment->filePath(QStringLiteral("config"))));
    const test_support::ScopedEnv home("HOME", environment->path().toUtf8());
    const test_support::ScopedEnv data("XDG_DATA_HOME",
                                       environment->filePath(QStringLiteral("data")).toUtf8());
    const test_support::ScopedEnv config("XDG_CONFIG_HOME",
                                         environment->filePath(QStringLiteral("config")).toUtf8());
    // The working folder is now the program's folder under XDG_DATA_HOME, which is the condition
    // for saving to Pictures.
    ASSERT_TRUE(QDir::setCurrent(perUser));

    window.store().currentIndex = 4;
    window.runCommand(CmdSave);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Save Successfully  !")});
    const QString saved = pictures + QStringLiteral("/IMG/P05N.bmp");
    EXPECT_EQ(readFile(saved), readFile(window.store().tempPath(4)));
    EXPECT_EQ(window.statusPanes().messageText(), QStringLiteral("Saved to ") + saved);
    // Nothing may be left under the working folder, where the same command writes in the other
    // tests.
    EXPECT_FALSE(QFileInfo::exists(perUser + QStringLiteral("/IMG")));

    // Save As starts in that IMG.
    ui.calls.clear();
    // Cancelled on purpose: only the folder the picker starts in matters here.
    ui.answerSaveFile(std::nullopt);
    window.runCommand(CmdSaveAs);
    ASSERT_FALSE(ui.calls.empty());
    EXPECT_EQ(ui.calls.front().folder, pictures + QStringLiteral("/IMG"));

    // Save All's dated folder is there too, and a relative path starts there.
    window.runCommand(CmdReturnToIndex);
    SaveAllRecord record = saveAllDefaults(QDate::currentDate(), pictures);
    ui.messages.clear();
    ui.calls.clear();
    ui.answerDialog<SaveAllRecord>(QStringLiteral("save all"), record);
    window.runCommand(CmdSaveAll);
    ASSERT_FALSE(ui.calls.empty());
    // saveAllStart is what the program itself offered, not the record the test answers with, so
    // this checks the program's own choice of folder.
    EXPECT_EQ(ui.saveAllStart->savePath,
              pictures + QDate::currentDate().toString(QStringLiteral("/yyyyMMdd/")));
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Total  images saved  :  3 ")});
    const QString dated =
        pictures + QLatin1Char('/') + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    EXPECT_EQ(QDir(dated).entryList(QDir::Files).size(), 3);
    // The status text names the folder without the slash that ends the path in the record.
    EXPECT_EQ(window.statusPanes().messageText(), QStringLiteral("Saved to ") + dated);
    // A path without a root. It has to be joined to the Pictures folder and not to the working
    // folder, which the two checks after the save tell apart.
    record.savePath = QStringLiteral("trip");
    ui.answerDialog<SaveAllRecord>(QStringLiteral("save all"), record);
    window.runCommand(CmdSaveAll);
    EXPECT_EQ(QDir(pictures + QStringLiteral("/trip")).entryList(QDir::Files).size(), 3);
    EXPECT_FALSE(QFileInfo::exists(perUser + QStringLiteral("/trip")));
}

// ---- The real window

class FileWindowTest : public ShellTest {
protected:
    QString file(const QString& name, const QByteArray& bytes) const {
        const QString path = environment->filePath(name);
        EXPECT_TRUE(writeFile(path, bytes));
        return path;
    }

    // The photo view as it is painted now, and where the photo is in it.
    static QImage rendered(CMainFrame& window, QRect& photo) {
        // Takes what the viewport paints, and photoRect gives the photo's place in that same
        // image. The rectangle is handed back through the parameter so callers can pick points
        // relative to the photo.
        CIMGView* view = window.viewSwitch()->photoView();
        photo = view->photoRect();
        return view->viewport()->grab().toImage();
    }
};

TEST_F(FileWindowTest, AnOpenedJpegWithARedTopShowsRedAtTheTopOfThePhotoView) {
    CMainFrame& window = makeFrame();
    ui.answerOpenFile(file(QStringLiteral("redblue.jpg"), redOverBlueJpeg(640, 480)));
    window.runCommand(CmdOpen);
    ASSERT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    EXPECT_TRUE(window.store().records[0].isJpeg);
    EXPECT_EQ(window.viewSwitch()->currentWidget(), window.viewSwitch()->photoView());
    EXPECT_EQ(window.statusPanes().typeText(), QStringLiteral(" Type  =  JPG"));
    QRect photo;
    const QImage shown = rendered(window, photo);
    ASSERT_FALSE(photo.isEmpty());
    // An eighth of the height from each end is deep inside its colour, since the change from red
    // to blue comes at the half. The points follow the rectangle, so they hold at whatever scale
    // the view shows the photo.
    const QRgb top = shown.pixel(photo.center().x(), photo.top() + photo.height() / 8);
    const QRgb bottom = shown.pixel(photo.center().x(), photo.bottom() - photo.height() / 8);
    EXPECT_GT(qRed(top), 200);
    EXPECT_LT(qBlue(top), 60);
    EXPECT_GT(qBlue(bottom), 200);
    EXPECT_LT(qRed(bottom), 60);
    // Save and Save As are enabled for the opened photo.
    EXPECT_TRUE(window.isCommandEnabled(CmdSave));
    EXPECT_TRUE(window.isCommandEnabled(CmdSaveAs));
}

TEST_F(FileWindowTest, AFileDroppedOnTheWindowOpensAsOpenWouldOpenIt) {
    CMainFrame& window = makeFrame();
    const QString path =
        file(QStringLiteral("dropped.bmp"), bmpBytes(*makePicture(640, 480, gradient)));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at(window.width() / 2, window.height() / 2);
    // The events are built by hand and sent straight to the window, so no pointer or desktop drag
    // is needed.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
    // The drop may be answered before the file is opened, so events are processed in steps of 10
    // ms, for about half a second at most, until a photo is listed.
    for (int i = 0; i < 50 && window.store().photoCount == 0; ++i) {
        QTest::qWait(10);
    }
    ASSERT_EQ(window.store().photoCount, 1u);
    EXPECT_EQ(window.store().records[0].tempName, QStringLiteral("dropped.bmp"));
    EXPECT_EQ(window.viewSwitch()->currentWidget(), window.viewSwitch()->photoView());

    // Two files, or something that is not a local file, are refused at the door.
    QMimeData two;
    // The same valid file twice, so the number of files is the only reason to refuse.
    two.setUrls({QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)});
    QDragEnterEvent enterTwo(at, Qt::CopyAction, &two, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enterTwo);
    EXPECT_FALSE(enterTwo.isAccepted());
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.org/a.jpg"))});
    QDragEnterEvent enterWeb(at, Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enterWeb);
    EXPECT_FALSE(enterWeb.isAccepted());
}

TEST_F(FileWindowTest, AnOpenedPictureIsHeldOnceByThePhotoAndClosingReleasesIt) {
    CMainFrame& window = makeFrame();
    ASSERT_TRUE(
        window.openFile(file(QStringLiteral("a.bmp"), bmpBytes(*makePicture(64, 48, gradient)))));
    EXPECT_FALSE(window.fileCommands().imagingBitmap().holdsPixels());
    // The bitmap used for opening is empty while the photo has its pixels, which shows that they
    // were handed over and not copied.
    EXPECT_NE(window.store().records[0].photo->bits, nullptr);
    window.close();
    EXPECT_FALSE(window.fileCommands().imagingBitmap().holdsPixels());
}

// The Save All dialog's form only edits the record: Browser through the Ui's folder picker, the
// format buttons, and OK refused while a field is over its limit.
TEST_F(FileWindowTest, TheSaveAllFormEditsTheRecordAndRefusesAnOverlongPath) {
    // A fixed date and folder keep the starting values the same on whatever day the test runs.
    SaveAllRecord start = saveAllDefaults(QDate(2026, 12, 24), QStringLiteral("/w"));
    CSaveAllDialog dialog(start, ui);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Save All"));
    // Opening the form and filling its fields must not alter the record.
    EXPECT_EQ(dialog.record(), start);
    ASSERT_NE(dialog.formatButton(QStringLiteral("BMP")), nullptr);
    ASSERT_NE(dialog.formatButton(QStringLiteral("JPG")), nullptr);
    EXPECT_EQ(dialog.formatButton(QStringLiteral("PNG")), nullptr) << "Save All offers BMP and JPG";
    EXPECT_EQ(dialog.formatButton(QStringLiteral("JPG"))->text(), QStringLiteral("Jpg"));
    EXPECT_TRUE(dialog.formatButton(QStringLiteral("BMP"))->isChecked());

    // The picker's answer is taken as it is; the folder need not exist for the form to show it.
    ui.answerFolder(QStringLiteral("/media/card"));
    QTest::mouseClick(dialog.browserButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.pathEdit()->text(), QStringLiteral("/media/card"));
    ASSERT_FALSE(ui.calls.empty());
    EXPECT_EQ(ui.calls.back().title, QStringLiteral("Select Directory to Save"));
    dialog.formatButton(QStringLiteral("JPG"))->setChecked(true);
    EXPECT_EQ(dialog.record().saveFormat, QStringLiteral("JPG"));

    // Typing stops at 32 characters in the prefix.
    dialog.prefixEdit()->clear();
    // 40 keys are sent and the field keeps 32, so the limit on typing needs no message.
    QTest::keyClicks(dialog.prefixEdit(), QString(40, QLatin1Char('x')));
    EXPECT_EQ(dialog.prefixEdit()->text().size(), 32);

    // A browsed path of 97 characters: OK says so and the dialog stays open.
    const QString longPath = QStringLiteral("/") + QString(96, QLatin1Char('d'));
    // One slash and 96 letters make 97 characters, one over the limit. The path box must hold them
    // all, uncut, for OK to find it too long.
    ui.answerFolder(longPath);
    QTest::mouseClick(dialog.browserButton(), Qt::LeftButton);
    dialog.show();
    ui.messages.clear();
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Enter no more than 96 characters.")});
    EXPECT_TRUE(dialog.isVisible());
    // Rejected is also the result of a dialog that has not been closed yet, so this is read
    // together with the visibility above.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    // The same dialog goes on after the refusal: a short path is enough for OK to close it, with
    // no message this time.
    dialog.pathEdit()->setText(QStringLiteral("/media/card"));
    ui.messages.clear();
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
