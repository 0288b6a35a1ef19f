// The table of the formats the program writes: the extension picks the row in capitals, each
// row's save writes a file that the layer reads back as that format with the photo's pixels and,
// where the format holds it, the photo's metadata; a row's save from a BMP temp file writes what
// its save from memory writes.
#include "picture_savers.h"

#include "imaging.h"
#include "imaging_test_support.h"
#include "photo_metadata_reader.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace imaging;
using namespace imaging_test;

namespace {

// The lookup by extension ignores case but does not know aliases: "Jpg" finds the JPG row, while
// "jpeg" finds none.
struct ExtensionCase {
    const char* typed;
    const char* row; // nullptr: no format
};

TEST(PictureSavers, TheExtensionPicksTheRowInCapitals) {
    for (const ExtensionCase& c :
         {ExtensionCase{"BMP", "BMP"}, ExtensionCase{"bmp", "BMP"}, ExtensionCase{"Jpg", "JPG"},
          ExtensionCase{"png", "PNG"}, ExtensionCase{"jpeg", nullptr},
          ExtensionCase{"gif", nullptr}, ExtensionCase{"", nullptr}}) {
        SCOPED_TRACE(c.typed);
        const PictureSaver* saver = saverForExtension(QString::fromLatin1(c.typed));
        // A case with no row expects a null result and stops there. The other branch asserts
        // non-null first, because the next check dereferences the pointer.
        if (c.row == nullptr) {
            EXPECT_EQ(saver, nullptr);
        } else {
            ASSERT_NE(saver, nullptr);
            EXPECT_STREQ(saver->extension, c.row);
        }
    }
}

TEST(PictureSavers, SaveAllOffersBmpAndJpg) {
    QStringList choices;
    // Each row that has a Save All choice adds "extension=choice" in table order, so the
    // comparison below also fails when rows swap places or a further row gains a choice.
    for (const PictureSaver& saver : pictureSavers()) {
        if (saver.saveAllChoice != nullptr) {
            choices << QString::fromLatin1(saver.extension) + QLatin1Char('=') +
                           QString::fromLatin1(saver.saveAllChoice);
        }
    }
    EXPECT_EQ(choices, (QStringList{QStringLiteral("BMP=Bmp"), QStringLiteral("JPG=Jpg")}));
}

// A file that cannot be opened gives an empty array, just as an empty file does, so a caller that
// compares two results has to check for emptiness itself.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PictureSaverFiles : public ScratchFolder {};

TEST_F(PictureSaverFiles, EveryRowWritesAFileTheLayerReadsAsItsFormat) {
    const std::unique_ptr<CDibImage> photo = makePhoto(64, 48);
    struct Written {
        const char* extension;
        const char* formatName;
        double largestMeanDifference; // 0: every pixel exact
        bool holdsMetadata;
    };
    // The format name is what the layer reports for the written file and can differ from the
    // extension: the JPG row must read back as "JPEG". JPEG is lossy and gets a mean tolerance of
    // 2.0, the other two get none.
    for (const Written& w : {Written{"BMP", "BMP", 0.0, false}, Written{"JPG", "JPEG", 2.0, true},
                             Written{"PNG", "PNG", 0.0, true}}) {
        SCOPED_TRACE(w.extension);
        const PictureSaver* saver = saverForExtension(QString::fromLatin1(w.extension));
        ASSERT_NE(saver, nullptr);
        const QString file = path(QStringLiteral("photo.") + QLatin1String(w.extension));
        const FileResult saved = saver->save(file, *photo, story());
        ASSERT_TRUE(saved.ok()) << saved.reason().toStdString();

        FileInformation info;
        ASSERT_TRUE(fileInformation(file, info).ok());
        EXPECT_EQ(info.formatName, QLatin1String(w.formatName));
        ImagingBitmap bitmap;
        ASSERT_TRUE(load(file, bitmap).ok());
        // The sizes are asserted, not just expected, since the loop behind the mean difference
        // reads 64 x 48 pixels from both pictures.
        ASSERT_EQ(bitmap.width(), 64);
        ASSERT_EQ(bitmap.height(), 48);
        const double difference =
            meanDifference([&](int x, int y) { return pixelOf(bitmap, x, y); },
                           [&](int x, int y) { return pixelOf(*photo, x, y); }, 64, 48);
        EXPECT_LE(difference, w.largestMeanDifference);

        // The read error is ruled out first. Otherwise a failed read would pass for the BMP row,
        // whose expected result is an empty set of tags.
        const ExivTags tags = readExivTags(file);
        ASSERT_TRUE(tags.error.isEmpty()) << tags.error.toStdString();
        if (w.holdsMetadata) {
            EXPECT_EQ(tags.values.value(QStringLiteral("Exif.Image.ImageDescription")),
                      story().description);
            EXPECT_EQ(tags.values.value(QStringLiteral("Exif.Image.Software")), story().software);
        } else {
            EXPECT_TRUE(tags.values.isEmpty());
        }
    }
}

TEST_F(PictureSaverFiles, ASaveFromTheTempFileWritesWhatTheSaveFromMemoryWrites) {
    const std::unique_ptr<CDibImage> photo = makePhoto(64, 48);
    const QString temp = path(QStringLiteral("P05N.BMP"));
    // The temp file comes from the same photo that the in-memory saves receive, so both routes
    // start from equal pixels.
    ASSERT_TRUE(photo->Save(temp).ok());
    for (const PictureSaver& saver : pictureSavers()) {
        // A row without this function has no route from a BMP file, so there is nothing to
        // compare.
        if (saver.saveFromBmpFile == nullptr) {
            continue;
        }
        SCOPED_TRACE(saver.extension);
        const QString fromMemory = path(QStringLiteral("memory.") + QLatin1String(saver.extension));
        const QString fromFile = path(QStringLiteral("file.") + QLatin1String(saver.extension));
        ASSERT_TRUE(saver.save(fromMemory, *photo, story()).ok());
        ASSERT_TRUE(saver.saveFromBmpFile(fromFile, temp, story()).ok());
        const QByteArray written = readAll(fromFile);
        // Two unreadable files would compare equal as empty arrays; this check keeps that from
        // passing as a match.
        EXPECT_FALSE(written.isEmpty());
        EXPECT_EQ(written, readAll(fromMemory));
    }
}

TEST_F(PictureSaverFiles, ASaveFromAMissingTempFileFailsAndWritesNothing) {
    for (const PictureSaver& saver : pictureSavers()) {
        if (saver.saveFromBmpFile == nullptr) {
            continue;
        }
        SCOPED_TRACE(saver.extension);
        const QString target = path(QStringLiteral("photo.") + QLatin1String(saver.extension));
        // Nothing in this test creates gone.BMP. Besides the failed result, the target must not
        // exist, so a saver that leaves an empty or partial file behind fails here.
        EXPECT_FALSE(saver.saveFromBmpFile(target, path(QStringLiteral("gone.BMP")), {}).ok());
        EXPECT_FALSE(QFile::exists(target));
    }
}

} // namespace
