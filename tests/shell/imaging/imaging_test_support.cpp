// Pictures, TurboJPEG fixtures and comparisons for the imaging layer's tests.
#include "imaging_test_support.h"

#include <turbojpeg.h>

#include <QFile>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace imaging_test {

// Builds test pictures from a colour function and reads them back, so the tests can compare
// decoded files with known pixels. makeDib and makeBitmap fill a zeroed block row by row and hand
// it to the image or bitmap, which holds it from then on. The pixelOf overloads turn each kind of
// picture back into Bgr values addressed from the top, hiding the stored row order. photoColour is
// the one formula behind makePhoto and photoJpeg, so a test can ask it for the expected colour of
// a pixel from either.
std::unique_ptr<CDibImage> makeDib(int width, int height,
                                   const std::function<Bgr(int, int)>& colourAt) {
    auto image = std::make_unique<CDibImage>(width, height, 24);
    auto* pixels =
        static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(image->pixelBytes()), 1));
    const qsizetype rowBytes = image->RowBytes();
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = pixels + (height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            const Bgr c = colourAt(x, y);
            row[3 * x] = c.b;
            row[3 * x + 1] = c.g;
            row[3 * x + 2] = c.r;
        }
    }
    image->adoptBits(pixels);
    return image;
}

imaging::ImagingBitmap makeBitmap(int width, int height, imaging::RowOrder order,
                                  const std::function<Bgr(int, int)>& colourAt) {
    const qsizetype rowBytes = CDibImage::RowBytes(width, 24);
    // calloc leaves any bytes after the last pixel of a row at zero, since the loop writes only 3
    // * width bytes of each row.
    auto* pixels =
        static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(rowBytes * height), 1));
    for (int y = 0; y < height; ++y) {
        // With 48 rows stored bottom row first, y = 0 (the top) goes to stored row 47.
        const int stored = order == imaging::RowOrder::TopRowFirst ? y : height - 1 - y;
        std::uint8_t* row = pixels + stored * rowBytes;
        for (int x = 0; x < width; ++x) {
            const Bgr c = colourAt(x, y);
            row[3 * x] = c.b;
            row[3 * x + 1] = c.g;
            row[3 * x + 2] = c.r;
        }
    }
    imaging::ImagingBitmap bitmap;
    bitmap.adopt(pixels, width, height, 24, order);
    return bitmap;
}

Bgr photoColour(int x, int y, int width, int height) {
    // The ripple stays within -40 to 40. For x below width and y below height that keeps every
    // channel between 0 and 250, so the clamp changes nothing inside the picture.
    const double ripple = 40.0 * std::sin(x / 23.0) * std::cos(y / 17.0);
    const auto clampByte = [](double v) {
        return static_cast<std::uint8_t>(std::lround(std::fmin(255.0, std::fmax(0.0, v))));
    };
    // At (0, 0) the ripple is 0, which gives blue 40, green 60, red 200.
    return Bgr{clampByte(40.0 + 170.0 * x / width + ripple),
               clampByte(60.0 + 150.0 * y / height - ripple),
               clampByte(200.0 - 120.0 * (x + y) / (width + height) + ripple / 2)};
}

std::unique_ptr<CDibImage> makePhoto(int width, int height) {
    return makeDib(width, height, [=](int x, int y) { return photoColour(x, y, width, height); });
}

imaging::PhotoMetadata story() {
    // The times are fixed, so each call gives the same metadata, and saved and digitized differ,
    // so one written in place of the other can be noticed.
    imaging::PhotoMetadata metadata;
    metadata.software = QStringLiteral("Lumetta 0.1");
    metadata.saved = QDateTime(QDate(2026, 12, 24), QTime(18, 30, 5));
    metadata.digitized = QDateTime(QDate(2026, 12, 24), QTime(9, 7, 0));
    metadata.description = QStringLiteral("Camera photo 5 (P05N), light mode N");
    return metadata;
}

Bgr pixelOf(const imaging::ImagingBitmap& bitmap, int x, int yFromTop) {
    // x and yFromTop are not checked; they must lie inside the bitmap, whose pixels are read as 3
    // bytes each.
    const int stored = bitmap.rowOrder() == imaging::RowOrder::TopRowFirst
                           ? yFromTop
                           : bitmap.height() - 1 - yFromTop;
    const std::uint8_t* p = bitmap.pixels() + stored * bitmap.rowBytes() + 3 * x;
    return Bgr{p[0], p[1], p[2]};
}

Bgr pixelOf(const CDibImage& image, int x, int yFromTop) {
    const std::uint8_t* p = image.bits + (image.height() - 1 - yFromTop) * image.RowBytes() + 3 * x;
    return Bgr{p[0], p[1], p[2]};
}

Bgr pixelOf(const QImage& image, int x, int y) {
    const QRgb c = image.pixel(x, y);
    return Bgr{static_cast<std::uint8_t>(qBlue(c)), static_cast<std::uint8_t>(qGreen(c)),
               static_cast<std::uint8_t>(qRed(c))};
}

double meanDifference(const std::function<Bgr(int, int)>& a, const std::function<Bgr(int, int)>& b,
                      int width, int height) {
    double sum = 0.0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Bgr p = a(x, y);
            const Bgr q = b(x, y);
            // The bytes are promoted to int before the subtraction, so a difference may be
            // negative without wrapping.
            sum += std::abs(p.b - q.b) + std::abs(p.g - q.g) + std::abs(p.r - q.r);
        }
    }
    return sum / (3.0 * width * height);
}

QByteArray encodeWithTurboJpeg(const std::uint8_t* pixels, int width, int height, int pixelFormat,
                               int subsampling, int quality, int flags) {
    // An empty array is the sign of failure. With out null and size 0, TurboJPEG allocates the
    // output itself, and the bytes are copied into the QByteArray before tjFree releases them.
    tjhandle handle = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    QByteArray jpeg;
    if (handle != nullptr && tjCompress2(handle, pixels, width, 0, height, pixelFormat, &out, &size,
                                         subsampling, quality, flags) == 0) {
        jpeg = QByteArray(reinterpret_cast<const char*>(out), static_cast<qsizetype>(size));
    }
    tjFree(out);
    tjDestroy(handle);
    return jpeg;
}

QByteArray photoJpeg(int width, int height, int flags) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Bgr c = photoColour(x, y, width, height);
            // The index is worked out in std::size_t, and the rows are packed without padding, as
            // the pitch of 0 given to tjCompress2 says.
            std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * width + x) * 3;
            p[0] = c.b;
            p[1] = c.g;
            p[2] = c.r;
        }
    }
    return encodeWithTurboJpeg(pixels.data(), width, height, TJPF_BGR, TJSAMP_444, 92, flags);
}

QString ScratchFolder::written(const QString& name, const QByteArray& bytes) const {
    const QString file = path(name);
    // A failed write marks the test as failed but does not stop it; the path is returned either
    // way.
    EXPECT_TRUE(writeFile(file, bytes));
    return file;
}

} // namespace imaging_test
