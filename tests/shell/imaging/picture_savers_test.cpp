// The table of the formats the program writes: the extension picks the row in capitals, and each
// row's save writes a file that the layer reads back as that format with the photo's pixels.
#include "picture_savers.h"

#include "imaging.h"
#include "imaging_test_support.h"

#include <gtest/gtest.h>

using namespace imaging;
using namespace imaging_test;

namespace {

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
    for (const PictureSaver& saver : pictureSavers()) {
        if (saver.saveAllChoice != nullptr) {
            choices << QString::fromLatin1(saver.extension) + QLatin1Char('=') +
                           QString::fromLatin1(saver.saveAllChoice);
        }
    }
    EXPECT_EQ(choices, (QStringList{QStringLiteral("BMP=Bmp"), QStringLiteral("JPG=Jpg")}));
}

class PictureSaverFiles : public ScratchFolder {};

TEST_F(PictureSaverFiles, EveryRowWritesAFileTheLayerReadsAsItsFormat) {
    const std::unique_ptr<CDibImage> photo = makePhoto(64, 48);
    struct Written {
        const char* extension;
        const char* formatName;
        double largestMeanDifference; // 0: every pixel exact
    };
    for (const Written& w :
         {Written{"BMP", "BMP", 0.0}, Written{"JPG", "JPEG", 2.0}, Written{"PNG", "PNG", 0.0}}) {
        SCOPED_TRACE(w.extension);
        const PictureSaver* saver = saverForExtension(QString::fromLatin1(w.extension));
        ASSERT_NE(saver, nullptr);
        const QString file = path(QStringLiteral("photo.") + QLatin1String(w.extension));
        const FileResult saved = saver->save(file, *photo);
        ASSERT_TRUE(saved.ok()) << saved.reason().toStdString();

        FileInformation info;
        ASSERT_TRUE(fileInformation(file, info).ok());
        EXPECT_EQ(info.formatName, QLatin1String(w.formatName));
        ImagingBitmap bitmap;
        ASSERT_TRUE(load(file, bitmap).ok());
        ASSERT_EQ(bitmap.width(), 64);
        ASSERT_EQ(bitmap.height(), 48);
        const double difference =
            meanDifference([&](int x, int y) { return pixelOf(bitmap, x, y); },
                           [&](int x, int y) { return pixelOf(*photo, x, y); }, 64, 48);
        EXPECT_LE(difference, w.largestMeanDifference);
    }
}

} // namespace
