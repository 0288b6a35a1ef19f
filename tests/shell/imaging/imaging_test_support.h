// What the imaging layer's tests share: pictures with known pixels, JPEG files made directly
// with TurboJPEG (grey, CMYK, progressive ones that the layer itself never writes), a walk over
// a JPEG's marker segments for patching headers (from tests/support), and comparison helpers.
#ifndef LUMETTA_IMAGING_TEST_SUPPORT_H
#define LUMETTA_IMAGING_TEST_SUPPORT_H

#include "dib_image.h"
#include "file_fixtures.h"
#include "imaging.h"

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace imaging_test {

// The base of the tests that work on files: a temporary folder of their own.
class ScratchFolder : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }
    // Writes `bytes` to the file `name` in the folder and returns its path.
    QString written(const QString& name, const QByteArray& bytes) const;
    // The names of every file in the folder, hidden ones too.
    QStringList entries() const {
        return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

private:
    QTemporaryDir dir_;
};

// One pixel, blue, green, red.
struct Bgr {
    std::uint8_t b = 0;
    std::uint8_t g = 0;
    std::uint8_t r = 0;
};

// A 24-bit CDibImage whose pixel at (x, yFromTop) is colourAt(x, yFromTop), stored bottom-up.
std::unique_ptr<CDibImage> makeDib(int width, int height,
                                   const std::function<Bgr(int, int)>& colourAt);
// A bitmap of the same pixels in the given row order.
imaging::ImagingBitmap makeBitmap(int width, int height, imaging::RowOrder order,
                                  const std::function<Bgr(int, int)>& colourAt);
// A smooth photo-like picture: gradients in every channel with a gentle ripple.
Bgr photoColour(int x, int y, int width, int height);
std::unique_ptr<CDibImage> makePhoto(int width, int height);
// What a saved camera photo says of itself, at a fixed save time: photo 5, P05N, light mode N.
imaging::PhotoMetadata story();

// The pixel at (x, yFromTop) of a bitmap, whatever its row order.
Bgr pixelOf(const imaging::ImagingBitmap& bitmap, int x, int yFromTop);
// The pixel at (x, yFromTop) of a 24-bit CDibImage.
Bgr pixelOf(const CDibImage& image, int x, int yFromTop);
// The pixel at (x, y) of a QImage.
Bgr pixelOf(const QImage& image, int x, int y);

// Mean absolute difference per channel between the upright pictures a and b (same size).
double meanDifference(const std::function<Bgr(int, int)>& a, const std::function<Bgr(int, int)>& b,
                      int width, int height);

// TurboJPEG's own encoder on packed pixels of `pixelFormat` (TJPF_*), top row first.
QByteArray encodeWithTurboJpeg(const std::uint8_t* pixels, int width, int height, int pixelFormat,
                               int subsampling, int quality, int flags = 0);
// The photo picture as a JPEG made by TurboJPEG directly.
QByteArray photoJpeg(int width, int height, int flags = 0);

// The file fixtures of tests/support, for the tests in this namespace.
using test_support::markerOffset;
using test_support::readFile;
using test_support::withFrameSize;
using test_support::writeFile;

} // namespace imaging_test

#endif
