// Writing JPEG files: what the save values stand for, a round trip read back by Qt's decoder,
// and row order.
#include "imaging.h"

#include "imaging_test_support.h"

#include <turbojpeg.h>

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace imaging;
using namespace imaging_test;

namespace {

// Checks JPEG writing from the save values down to the bytes on disk. The four save values are
// first turned into encoder settings, then pictures built by the shared helpers are saved into a
// scratch folder and read back by Qt, by turbojpeg's header call and by the layer's own loader.
// Other cases compare whole files byte for byte, across row orders and against encoding in memory.
// The refusals share one target path, and the folder must still be empty after the last of them.
class JpegWrite : public ScratchFolder {};

TEST(JpegSaveValues, StandForAHighQualityBaselineJpegWithoutChromaSubsampling) {
    JpegEncoderSettings settings;
    ASSERT_TRUE(jpegEncoderSettings(JpegSaveValues{21, 24, 30, 2}, settings));
    EXPECT_GE(settings.quality, 90);
    EXPECT_LE(settings.quality, 100);
    EXPECT_EQ(settings.subsampling, ChromaSubsampling::None444);

    // Values the program never passes are refused rather than guessed at.
    const JpegSaveValues others[] = {
        {22, 24, 30, 2}, {21, 8, 30, 2}, {21, 24, 31, 2}, {21, 24, 30, 0}};
    // Each row changes one value of the accepted set {21, 24, 30, 2}, so a check that ignored one
    // of the four would let its row through.
    for (const JpegSaveValues& values : others) {
        EXPECT_FALSE(jpegEncoderSettings(values, settings));
    }
}

TEST_F(JpegWrite, WritesAPhotoThatAnotherDecoderReadsBackAtTheSameSizeAndColours) {
    const std::unique_ptr<CDibImage> photo = makePhoto(640, 480);
    const QString file = path(QStringLiteral("photo.jpg"));
    const FileResult saved = saveJpeg(file, *photo);
    ASSERT_TRUE(saved.ok()) << saved.reason().toStdString();

    QImageReader reader(file);
    EXPECT_EQ(reader.format(), "jpeg");
    const QImage decoded = reader.read();
    ASSERT_FALSE(decoded.isNull()) << reader.errorString().toStdString();
    ASSERT_EQ(decoded.width(), 640);
    ASSERT_EQ(decoded.height(), 480);
    const double difference =
        meanDifference([&](int x, int y) { return pixelOf(decoded, x, y); },
                       [&](int x, int y) { return pixelOf(*photo, x, y); }, 640, 480);
    EXPECT_LT(difference, 2.0);

    // A 24-bit baseline file (SOF0, three components) without chroma subsampling.
    const QByteArray bytes = readFile(file);
    // The fixed offsets below count from the 0xFF of the marker: 0 and 1 are the marker, 2 and 3
    // the segment length, 4 the sample precision, 5 to 8 height and width, 9 the component count.
    const qsizetype sof = markerOffset(bytes, 0xC0);
    ASSERT_GT(sof, 0) << "baseline frame header";
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[sof + 4]), 8) << "8-bit samples";
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[sof + 9]), 3) << "three components";
    EXPECT_EQ(markerOffset(bytes, 0xC2), -1) << "not progressive";
    tjhandle handle = tjInitDecompress();
    int width = 0;
    int height = 0;
    // TJSAMP_444 is 0, so starting at 0 would hide a header call that never filled this in.
    int subsampling = -1;
    int colorspace = -1;
    ASSERT_EQ(tjDecompressHeader3(handle, reinterpret_cast<const unsigned char*>(bytes.constData()),
                                  static_cast<unsigned long>(bytes.size()), &width, &height,
                                  &subsampling, &colorspace),
              0);
    tjDestroy(handle);
    EXPECT_EQ(subsampling, TJSAMP_444);
    EXPECT_EQ(colorspace, TJCS_YCbCr);

    // And the layer reads its own file back the same way.
    ImagingBitmap bitmap;
    ASSERT_TRUE(load(file, bitmap).ok());
    EXPECT_LT(meanDifference([&](int x, int y) { return pixelOf(bitmap, x, y); },
                             [&](int x, int y) { return pixelOf(*photo, x, y); }, 640, 480),
              2.0);
}

TEST_F(JpegWrite, KeepsTheTopOfThePictureAtTheTopInEitherRowOrder) {
    // Bgr lists blue first, so {0, 0, 255} is red. The colours change at row 24, a multiple of the
    // 8-pixel JPEG block, so no block mixes them.
    const auto redOverBlue = [](int, int y) { return y < 24 ? Bgr{0, 0, 255} : Bgr{255, 0, 0}; };
    const std::unique_ptr<CDibImage> dib = makeDib(64, 48, redOverBlue);
    const ImagingBitmap top = makeBitmap(64, 48, RowOrder::TopRowFirst, redOverBlue);
    const ImagingBitmap bottom = makeBitmap(64, 48, RowOrder::BottomRowFirst, redOverBlue);
    ASSERT_TRUE(saveJpeg(path(QStringLiteral("dib.jpg")), *dib).ok());
    ASSERT_TRUE(saveJpeg(path(QStringLiteral("top.jpg")), top).ok());
    ASSERT_TRUE(saveJpeg(path(QStringLiteral("bottom.jpg")), bottom).ok());
    for (const char* name : {"dib.jpg", "top.jpg", "bottom.jpg"}) {
        SCOPED_TRACE(name);
        const QImage decoded(path(QString::fromLatin1(name)));
        ASSERT_FALSE(decoded.isNull());
        const QRgb topPixel = decoded.pixel(32, 2);
        const QRgb bottomPixel = decoded.pixel(32, 45);
        // Lossy coding may shift the levels a little, hence limits of 200 and 60 instead of 255
        // and 0. An upside-down file swaps the colours and fails all four checks.
        EXPECT_GT(qRed(topPixel), 200);
        EXPECT_LT(qBlue(topPixel), 60);
        EXPECT_GT(qBlue(bottomPixel), 200);
        EXPECT_LT(qRed(bottomPixel), 60);
    }
    EXPECT_EQ(readFile(path(QStringLiteral("top.jpg"))),
              readFile(path(QStringLiteral("bottom.jpg"))))
        << "the same picture gives the same file whatever the row order in memory";
}

TEST_F(JpegWrite, EncodesInMemoryExactlyWhatItSaves) {
    const ImagingBitmap bitmap = makeBitmap(48, 40, RowOrder::BottomRowFirst,
                                            [](int x, int y) { return photoColour(x, y, 48, 40); });
    QByteArray jpeg;
    ASSERT_TRUE(encodeJpeg(bitmap, jpeg).ok());
    ASSERT_TRUE(saveJpeg(path(QStringLiteral("p.jpg")), bitmap).ok());
    EXPECT_EQ(jpeg, readFile(path(QStringLiteral("p.jpg"))));
}

TEST_F(JpegWrite, RefusesWhatIsNotA24BitPictureAndWritesNothing) {
    const QString file = path(QStringLiteral("none.jpg"));
    ImagingBitmap empty;
    EXPECT_FALSE(saveJpeg(file, empty).ok());
    // Built from a size and a depth without an adoptBits call, so there are no pixels to encode.
    CDibImage headerOnly(64, 48, 24);
    EXPECT_FALSE(saveJpeg(file, headerOnly).ok());
    // This one does get pixels, which leaves its depth as the reason for the refusal.
    CDibImage eightBit(64, 48, 8);
    eightBit.adoptBits(static_cast<std::uint8_t*>(
        std::calloc(static_cast<std::size_t>(eightBit.pixelBytes()), 1)));
    EXPECT_FALSE(saveJpeg(file, eightBit).ok());
    const std::unique_ptr<CDibImage> photo = makePhoto(64, 48);
    // The picture itself can be saved; only the third save value, 50 instead of 30, is outside the
    // accepted set.
    EXPECT_FALSE(saveJpeg(file, *photo, JpegSaveValues{21, 24, 50, 2}).ok());
    EXPECT_TRUE(entries().isEmpty()) << entries().join(QLatin1Char(' ')).toStdString();
}

} // namespace
