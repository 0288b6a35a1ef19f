// Photos from a folder of BMP and JPEG pictures.
#include "photos.h"
#include "vcam_harness.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <fstream>

namespace vcam {
namespace {

using vcamtest::TempFolder;

// Writes small pictures into a scratch folder, loads them with loadPhotoFolder and checks the
// labels, modes, colour planes, notes and error of the result. Most tests save through
// savePicture; those that need a pattern paint their own image. The ASSERT in savePicture leaves
// only the helper, so the calling test runs on after a failed save and meets the problem again
// when it loads.
void savePicture(const std::string& path, int width, int height, QColor colour,
                 const char* format) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(path), format)) << path;
}

// The division drops the fraction, so 255 comes out only when every sample is 255, and 0 means an
// average below 1. The plane must not be empty, since its size is the divisor.
std::uint8_t mean(const Bytes& plane) {
    unsigned long sum = 0;
    for (const std::uint8_t v : plane) {
        sum += v;
    }
    return static_cast<std::uint8_t>(sum / plane.size());
}

TEST(PhotoFolder, ModeFromTheFileName) {
    struct Case {
        const char* name;
        std::optional<int> mode;
    };
    // The mode is a number from 0 to 255 after an m or M, standing between two dots just before
    // the extension. That is why m7.jpg, with no dot in front, has none, and 256 is refused rather
    // than wrapped to 0.
    const Case cases[] = {
        {"harbour.m20.jpg", 20},     {"a.M4.bmp", 4},
        {"x.y.m0.jpeg", 0},          {"m7.jpg", std::nullopt},
        {"beach.jpg", std::nullopt}, {"b.m256.jpg", std::nullopt},
        {"b.m.jpg", std::nullopt},   {"b.m2x.jpg", std::nullopt},
        {"b.n20.jpg", std::nullopt}, {"b.m255.bmp", 255},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(modeFromFileName(c.name), c.mode) << c.name;
    }
}

TEST(PhotoFolder, LoadsBmpAndJpegPicturesSortedByNameWithTheirModes) {
    TempFolder folder;
    savePicture(folder.file("b-green.m20.jpg"), 640, 480, QColor(0, 200, 0), "JPG");
    savePicture(folder.file("a-red.bmp"), 320, 240, QColor(200, 0, 0), "BMP");
    savePicture(folder.file("c-blue.M4.JPEG"), 1280, 960, QColor(0, 0, 200), "JPG");
    std::ofstream(folder.file("notes.txt")) << "not a picture";

    // With an empty mode list the names decide, and a picture whose name gives no mode gets 0. The
    // text file is passed over without failing the load.
    const FolderLoad load = loadPhotoFolder(folder.path(), {}, kMaxPhotos);
    ASSERT_TRUE(load.ok) << load.error;
    ASSERT_EQ(load.photos.size(), 3u);
    // The pictures were saved in the order b, a, c, so this order can only come from sorting.
    EXPECT_EQ(load.photos[0].label, "a-red.bmp");
    EXPECT_EQ(load.photos[1].label, "b-green.m20.jpg");
    EXPECT_EQ(load.photos[2].label, "c-blue.M4.JPEG");
    EXPECT_EQ(load.photos[0].mode, 0);
    EXPECT_EQ(load.photos[1].mode, 20);
    EXPECT_EQ(load.photos[2].mode, 4);
    // Each is scaled to the sensor's size and sampled in its colour pattern.
    const Photo& red = load.photos[0];
    // Green takes half of the 640 x 480 pixels. The source was only 320 x 240, so this also shows
    // that small pictures are enlarged.
    ASSERT_EQ(red.green.size(), 320u * 480);
    EXPECT_NEAR(mean(red.red), 200, 3);
    EXPECT_NEAR(mean(red.green), 0, 3);
    EXPECT_NEAR(mean(load.photos[1].green), 200, 3);
    EXPECT_NEAR(mean(load.photos[2].blue), 200, 3);
}

TEST(PhotoFolder, ExplicitModesWinOverNames) {
    TempFolder folder;
    savePicture(folder.file("one.m20.bmp"), 64, 48, Qt::white, "BMP");
    savePicture(folder.file("two.bmp"), 64, 48, Qt::white, "BMP");
    // A single listed mode serves both pictures: it beats the m20 in the first name and is
    // repeated for the second.
    const FolderLoad load = loadPhotoFolder(folder.path(), {7}, kMaxPhotos);
    ASSERT_TRUE(load.ok) << load.error;
    EXPECT_EQ(load.photos[0].mode, 7);
    EXPECT_EQ(load.photos[1].mode, 7);
}

TEST(PhotoFolder, KeepsTheShapeAndCutsOutTheMiddle) {
    // A wide picture of three stripes, red, green, blue: covering 640 x 480 keeps only the
    // middle (green) stripe.
    TempFolder folder;
    // The height already matches, so nothing is scaled and the cut keeps columns 640 to 1279,
    // exactly the green stripe. That allows exact means below.
    QImage image(1920, 480, QImage::Format_RGB888);
    QPainter painter(&image);
    painter.fillRect(0, 0, 640, 480, QColor(255, 0, 0));
    painter.fillRect(640, 0, 640, 480, QColor(0, 255, 0));
    painter.fillRect(1280, 0, 640, 480, QColor(0, 0, 255));
    painter.end();
    ASSERT_TRUE(image.save(QString::fromStdString(folder.file("wide.bmp")), "BMP"));
    const FolderLoad load = loadPhotoFolder(folder.path(), {}, kMaxPhotos);
    ASSERT_TRUE(load.ok) << load.error;
    EXPECT_EQ(mean(load.photos[0].green), 255);
    EXPECT_EQ(mean(load.photos[0].red), 0);
    EXPECT_EQ(mean(load.photos[0].blue), 0);
}

TEST(PhotoFolder, SeesTheSceneMirroredLikeTheSensor) {
    // White on the picture's left half shows on the sensor's right half.
    TempFolder folder;
    QImage image(640, 480, QImage::Format_RGB888);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.fillRect(0, 0, 320, 480, Qt::white);
    painter.end();
    ASSERT_TRUE(image.save(QString::fromStdString(folder.file("half.bmp")), "BMP"));
    const FolderLoad load = loadPhotoFolder(folder.path(), {}, kMaxPhotos);
    ASSERT_TRUE(load.ok) << load.error;
    const Bytes& thumbnail = load.photos[0].thumbnail;
    // Unmirrored, the first thumbnail byte would come from the white half and be 255.
    EXPECT_EQ(thumbnail[0], 0);
    EXPECT_EQ(thumbnail[63], 255);
}

TEST(PhotoFolder, KeepsAtMostTheAllowedNumberAndSaysSo) {
    TempFolder folder;
    for (int i = 0; i < 34; ++i) {
        char name[32];
        // Two digits keep the name order equal to the number order; unpadded, p10 would sort
        // before p2.
        std::snprintf(name, sizeof name, "p%02d.bmp", i);
        savePicture(folder.file(name), 8, 6, QColor(i * 7, 0, 0), "BMP");
    }
    FolderLoad load = loadPhotoFolder(folder.path(), {}, kMaxPhotos);
    ASSERT_TRUE(load.ok) << load.error;
    // The first 32 names are kept, p00 to p31, and the last two are dropped. Going over the limit
    // is no error: the load stays ok and a note reports the number found, not the number kept.
    ASSERT_EQ(load.photos.size(), 32u);
    EXPECT_EQ(load.photos.back().label, "p31.bmp");
    ASSERT_EQ(load.notes.size(), 1u);
    EXPECT_NE(load.notes[0].find("34 pictures"), std::string::npos) << load.notes[0];

    load = loadPhotoFolder(folder.path(), {}, 2);
    ASSERT_TRUE(load.ok);
    EXPECT_EQ(load.photos.size(), 2u);
}

TEST(PhotoFolder, FailsWithAReason) {
    TempFolder folder;
    FolderLoad load = loadPhotoFolder(folder.file("missing"), {}, kMaxPhotos);
    EXPECT_FALSE(load.ok);
    EXPECT_NE(load.error.find("no such folder"), std::string::npos) << load.error;

    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the load. One undecodable picture fails the whole load, and even good.bmp is not
    // returned.
    std::ofstream(folder.file("broken.jpg")) << "this is no JPEG";
    savePicture(folder.file("good.bmp"), 8, 6, Qt::white, "BMP");
    load = loadPhotoFolder(folder.path(), {}, kMaxPhotos);
    EXPECT_FALSE(load.ok);
    EXPECT_TRUE(load.photos.empty());
    EXPECT_NE(load.error.find("broken.jpg"), std::string::npos) << load.error;
}

TEST(PhotoFolder, AnEmptyFolderIsACameraWithNoPhotos) {
    TempFolder folder;
    // An empty folder loads with ok set, unlike the missing one above.
    const FolderLoad load = loadPhotoFolder(folder.path(), {}, kMaxPhotos);
    EXPECT_TRUE(load.ok);
    EXPECT_TRUE(load.photos.empty());
}

} // namespace
} // namespace vcam
