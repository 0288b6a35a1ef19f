// Writing PNG files: lossless and upright.
#include "imaging.h"

#include "imaging_test_support.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace imaging;
using namespace imaging_test;

namespace {

// Checks PNG writing by saving a generated picture and comparing each decoded pixel with the
// function that made it, then by offering pictures that must be refused and looking for leftover
// files.
class PngWrite : public ScratchFolder {};

TEST_F(PngWrite, WritesEveryPixelExactlyAndTheRightWayUp) {
    // 37 pixels wide: the rows in memory carry padding that must not reach the file.
    const auto colour = [](int x, int y) {
        // Blue depends on the column, green on the row and red on both, so swapped channels or
        // flipped rows change the values. The product wraps at 256: 36 x 22 = 792 is stored as 24.
        return Bgr{static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 11),
                   static_cast<std::uint8_t>(x * y)};
    };
    const std::unique_ptr<CDibImage> image = makeDib(37, 23, colour);
    const QString file = path(QStringLiteral("photo.png"));
    const FileResult saved = savePng(file, *image);
    ASSERT_TRUE(saved.ok()) << saved.reason().toStdString();

    QImageReader reader(file);
    EXPECT_EQ(reader.format(), "png");
    const QImage decoded = reader.read();
    // A failed read gives a null image of width 0, which stops the test here before any pixel is
    // fetched.
    ASSERT_EQ(decoded.width(), 37);
    ASSERT_EQ(decoded.height(), 23);
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 37; ++x) {
            const Bgr got = pixelOf(decoded, x, y);
            const Bgr want = colour(x, y);
            ASSERT_TRUE(got.b == want.b && got.g == want.g && got.r == want.r)
                << "pixel " << x << ", " << y;
        }
    }
}

TEST_F(PngWrite, RefusesAnEmptyPictureAndWritesNothing) {
    CDibImage headerOnly(16, 16, 24);
    EXPECT_FALSE(savePng(path(QStringLiteral("a.png")), headerOnly).ok());
    CDibImage eightBit(16, 16, 8);
    eightBit.adoptBits(static_cast<std::uint8_t*>(
        std::calloc(static_cast<std::size_t>(eightBit.pixelBytes()), 1)));
    // A name of its own, so a leftover file would tell which refusal wrote it.
    EXPECT_FALSE(savePng(path(QStringLiteral("b.png")), eightBit).ok());
    EXPECT_TRUE(entries().isEmpty());
}

} // namespace
