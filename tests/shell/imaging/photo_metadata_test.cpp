// The metadata of saved photos: what the JPEG and PNG writers put into a file, read back by the
// exiv2 tool as a user's photo manager would read it, and what a file without metadata holds.
#include "imaging.h"

#include "imaging_test_support.h"
#include "photo_metadata_reader.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

#include <functional>

using namespace imaging;
using namespace imaging_test;

namespace {

// Gives an empty array when the file can't be opened, the same as for an empty file, so a missing
// file shows up in the callers as a failed comparison with the expected bytes.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hides the different save overloads behind one signature, so that each parameterised test body
// runs unchanged for every row of the table below.
struct Writer {
    const char* name;
    const char* fileName;
    std::function<FileResult(const QString&, const CDibImage&, const PhotoMetadata&)> save;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Writer. Without it a failing test would print the raw bytes of the struct instead of the
// writer's name.
void PrintTo(const Writer& writer, std::ostream* out) {
    *out << writer.name;
}

const Writer kWriters[] = {
    {"JPEG from a CDibImage", "photo.jpg",
     [](const QString& path, const CDibImage& image, const PhotoMetadata& metadata) {
         return saveJpeg(path, image, kJpegSaveValues, metadata);
     }},
    {"JPEG from a bitmap", "photo.jpg",
     [](const QString& path, const CDibImage& image, const PhotoMetadata& metadata) {
         // Copies the photo pixel by pixel into a top-row-first bitmap, so the other saveJpeg
         // overload gets the same picture in another row order.
         ImagingBitmap bitmap = makeBitmap(image.width(), image.height(), RowOrder::TopRowFirst,
                                           [&image](int x, int y) { return pixelOf(image, x, y); });
         return saveJpeg(path, bitmap, kJpegSaveValues, metadata);
     }},
    {"PNG", "photo.png",
     [](const QString& path, const CDibImage& image, const PhotoMetadata& metadata) {
         return savePng(path, image, metadata);
     }},
};

// The scratch folder gives each test its own files. GetParam() is the Writer under test and works
// only in the TEST_P bodies.
class PhotoMetadataWrite : public ScratchFolder, public ::testing::WithParamInterface<Writer> {};

TEST_P(PhotoMetadataWrite, ExivReadsBackTheWholeStory) {
    const std::unique_ptr<CDibImage> photo = makePhoto(64, 48);
    const QString file = path(QString::fromLatin1(GetParam().fileName));
    const FileResult saved = GetParam().save(file, *photo, story());
    ASSERT_TRUE(saved.ok()) << saved.reason().toStdString();

    const ExivTags tags = readExivTags(file);
    ASSERT_TRUE(tags.error.isEmpty()) << tags.error.toStdString();
    // The texts are in the form exiv2 prints, not the stored values: "top, left" is its wording
    // for orientation 1. The two pixel dimensions must match the size passed to makePhoto above.
    const std::pair<const char*, const char*> expected[] = {
        {"Exif.Image.Software", "Lumetta 0.1"},
        {"Exif.Image.DateTime", "2026:12:24 18:30:05"},
        {"Exif.Photo.DateTimeDigitized", "2026:12:24 09:07:00"},
        {"Exif.Image.ImageDescription", "Camera photo 5 (P05N), light mode N"},
        {"Exif.Image.Orientation", "top, left"},
        {"Exif.Photo.PixelXDimension", "64"},
        {"Exif.Photo.PixelYDimension", "48"},
    };
    for (const auto& [key, value] : expected) {
        // value() returns an empty string for a missing key, so a tag that was never written fails
        // here too, with its key in the message.
        EXPECT_EQ(tags.values.value(QLatin1String(key)).toStdString(), value) << key;
    }
    // The picture is still the picture: the same pixels as a file written without metadata.
    const QString plain = path(QStringLiteral("plain.") + QFileInfo(file).suffix());
    // The reference comes from the same writer and has the same suffix, so the JPEG loss is equal
    // on both sides and only the metadata differs.
    ASSERT_TRUE(GetParam().save(plain, *photo, PhotoMetadata{}).ok());
    const QImage withStory(file);
    ASSERT_FALSE(withStory.isNull());
    EXPECT_EQ(withStory.convertToFormat(QImage::Format_RGB888),
              QImage(plain).convertToFormat(QImage::Format_RGB888));
}

TEST_P(PhotoMetadataWrite, AnOpenedPictureSaysNothingOfADownloadItNeverHad) {
    PhotoMetadata metadata = story();
    // A null time and an empty description stand for "not known". The writers must then leave the
    // tag out, not write it empty.
    metadata.digitized = QDateTime();
    metadata.description.clear();
    const QString file = path(QString::fromLatin1(GetParam().fileName));
    ASSERT_TRUE(GetParam().save(file, *makePhoto(32, 16), metadata).ok());
    const ExivTags tags = readExivTags(file);
    ASSERT_TRUE(tags.error.isEmpty()) << tags.error.toStdString();
    // Tags that are still expected come first: they prove that the file has an EXIF block, so the
    // absences checked below can't be due to a block that is missing altogether.
    EXPECT_EQ(tags.values.value(QStringLiteral("Exif.Image.Software")), metadata.software);
    EXPECT_EQ(tags.values.value(QStringLiteral("Exif.Photo.PixelXDimension")),
              QStringLiteral("32"));
    // contains() is needed here, because value() would give the same empty string for an absent
    // tag and for an empty one.
    EXPECT_FALSE(tags.values.contains(QStringLiteral("Exif.Photo.DateTimeDigitized")));
    EXPECT_FALSE(tags.values.contains(QStringLiteral("Exif.Image.ImageDescription")));
}

TEST_P(PhotoMetadataWrite, ReplacesAnOldFileWholeWithNothingBeside) {
    const QString file = path(QString::fromLatin1(GetParam().fileName));
    // The old file must exist before the save. Its 300000 bytes are far more than the 64 * 48 * 3
    // = 9216 bytes of pixels in the new photo.
    ASSERT_TRUE(written(QString::fromLatin1(GetParam().fileName), QByteArray(300000, 'x')).size() >
                0);
    ASSERT_TRUE(GetParam().save(file, *makePhoto(64, 48), story()).ok());
    // The folder may list only the target name; a temporary file left behind by the save would
    // appear as a second entry.
    EXPECT_EQ(entries(), QStringList{QString::fromLatin1(GetParam().fileName)});
    EXPECT_EQ(readExivTags(file).values.value(QStringLiteral("Exif.Image.Software")),
              QStringLiteral("Lumetta 0.1"));
}

// Runs the three TEST_P bodies once for each of the three writers, nine tests in all.
INSTANTIATE_TEST_SUITE_P(Writers, PhotoMetadataWrite, ::testing::ValuesIn(kWriters));

// A PNG carries the EXIF block in its compressed text chunk "Raw profile type exif".
TEST_F(PhotoMetadataWrite, APngCarriesTheExifInATextChunk) {
    // A TEST_F on the parameterised fixture has no parameter, so savePng is called directly
    // instead of through GetParam().
    const QString file = path(QStringLiteral("photo.png"));
    ASSERT_TRUE(savePng(file, *makePhoto(64, 48), story()).ok());
    // Only the text after the keyword is compressed, so the chunk type and the keyword directly
    // behind it can be found in the raw bytes.
    EXPECT_TRUE(readAll(file).contains("zTXtRaw profile type exif"));
    EXPECT_TRUE(QImageReader(file)
                    .text(QStringLiteral("Description"))
                    .contains(QStringLiteral("Raw profile type exif")))
        << "Qt's reader sees the text chunk";
}

class PhotoMetadataRead : public ScratchFolder {};

// No metadata asked for: the file is the encoder's bytes, with no EXIF at all.
TEST_F(PhotoMetadataRead, AJpegWithoutMetadataIsTheEncodersBytes) {
    const std::unique_ptr<CDibImage> photo = makePhoto(64, 48);
    ImagingBitmap bitmap = makeBitmap(64, 48, RowOrder::TopRowFirst,
                                      [&photo](int x, int y) { return pixelOf(*photo, x, y); });
    QByteArray encoded;
    // Neither this call nor saveJpeg below passes save values, so the byte comparison also
    // requires the defaults of the two to agree.
    ASSERT_TRUE(encodeJpeg(bitmap, encoded).ok());
    const QString file = path(QStringLiteral("plain.jpg"));
    ASSERT_TRUE(saveJpeg(file, bitmap).ok());
    EXPECT_EQ(readAll(file), encoded);
    const ExivTags tags = readExivTags(file);
    ASSERT_TRUE(tags.error.isEmpty()) << tags.error.toStdString();
    // An empty tag list means something only because the error was checked first; a failed run of
    // the reader could look the same.
    EXPECT_TRUE(tags.values.isEmpty()) << tags.values.keys().join(' ').toStdString();
}

// Opening a JPEG that carries metadata keeps nothing of it: the photo is its pixels alone,
// turned by no orientation, the same as the file without metadata gives.
TEST_F(PhotoMetadataRead, OpeningAJpegKeepsOnlyItsPixels) {
    const std::unique_ptr<CDibImage> photo = makePhoto(64, 48);
    const QString withStory = path(QStringLiteral("story.jpg"));
    const QString plain = path(QStringLiteral("plain.jpg"));
    ASSERT_TRUE(saveJpeg(withStory, *photo, kJpegSaveValues, story()).ok());
    // Saved without explicit values, so the pixel comparison below holds only while the defaults
    // encode the picture as kJpegSaveValues does.
    ASSERT_TRUE(saveJpeg(plain, *photo).ok());
    ImagingBitmap a;
    ImagingBitmap b;
    ASSERT_TRUE(load(withStory, a, RowOrder::BottomRowFirst).ok());
    ASSERT_TRUE(load(plain, b, RowOrder::BottomRowFirst).ok());
    const std::unique_ptr<CDibImage> opened = a.takeDibImage();
    const std::unique_ptr<CDibImage> reference = b.takeDibImage();
    ASSERT_TRUE(opened && reference);
    // Must stop the test on a mismatch, since the comparison below reads each block over its own
    // length and is meant to compare equal sizes.
    ASSERT_EQ(opened->pixelBytes(), reference->pixelBytes());
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(opened->bits), opened->pixelBytes()),
              QByteArray(reinterpret_cast<const char*>(reference->bits), reference->pixelBytes()));
}

} // namespace
