// Reading JPEG files: row order, the kinds of JPEG the layer turns into 24-bit colour, and the
// refusal of damaged files and of headers that claim more than the file can hold.
#include "imaging.h"

#include "allocation_probe.h"
#include "imaging_test_support.h"

#include <turbojpeg.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using namespace imaging;
using namespace imaging_test;

namespace {

class JpegRead : public ScratchFolder {};

// Red in the top half, blue in the bottom half.
Bgr redOverBlue(int, int y, int height) {
    return y < height / 2 ? Bgr{0, 0, 255} : Bgr{255, 0, 0};
}

bool isRed(Bgr c) {
    return c.r > 200 && c.b < 60 && c.g < 60;
}
bool isBlue(Bgr c) {
    return c.b > 200 && c.r < 60 && c.g < 60;
}

TEST_F(JpegRead, DeliversTheTopRowFirstUnlessAskedForBottomUp) {
    // Made by Qt's encoder, so the row order is checked against another program's idea of "top".
    QImage upright(64, 48, QImage::Format_RGB888);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            const Bgr c = redOverBlue(x, y, 48);
            upright.setPixel(x, y, qRgb(c.r, c.g, c.b));
        }
    }
    const QString file = path(QStringLiteral("red_over_blue.jpg"));
    ASSERT_TRUE(upright.save(file, "JPEG", 95));

    ImagingBitmap top;
    ASSERT_TRUE(loadWithBitDepth(file, 24, top).ok());
    EXPECT_EQ(top.rowOrder(), RowOrder::TopRowFirst);
    EXPECT_TRUE(isRed(Bgr{top.pixels()[0], top.pixels()[1], top.pixels()[2]}))
        << "the first row in memory is the top of the picture";
    const std::uint8_t* last = top.pixels() + 47 * top.rowBytes();
    EXPECT_TRUE(isBlue(Bgr{last[0], last[1], last[2]}));

    ImagingBitmap bottom;
    ASSERT_TRUE(loadWithBitDepth(file, 24, bottom, RowOrder::BottomRowFirst).ok());
    EXPECT_EQ(bottom.rowOrder(), RowOrder::BottomRowFirst);
    EXPECT_TRUE(isBlue(Bgr{bottom.pixels()[0], bottom.pixels()[1], bottom.pixels()[2]}));
    // Both loads hold the same picture, row for row reversed.
    for (int y = 0; y < 48; ++y) {
        EXPECT_EQ(std::memcmp(top.pixels() + y * top.rowBytes(),
                              bottom.pixels() + (47 - y) * bottom.rowBytes(),
                              static_cast<std::size_t>(top.rowBytes())),
                  0)
            << "row " << y;
    }

    // Handed to a CDibImage, the picture is bottom-up like every other.
    const std::unique_ptr<CDibImage> dib = top.takeDibImage();
    ASSERT_NE(dib, nullptr);
    EXPECT_TRUE(isRed(pixelOf(*dib, 10, 0)));
    EXPECT_TRUE(isBlue(pixelOf(*dib, 10, 47)));
    EXPECT_FALSE(top.holdsPixels());
}

struct KindCase {
    const char* name;
    std::function<QByteArray()> jpeg;
    // The colour expected at (x, y) of the 96 x 64 picture, and the tolerance per channel.
    std::function<Bgr(int, int)> expected;
    int tolerance;
};

QByteArray greyJpeg() {
    std::vector<std::uint8_t> grey(96 * 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 96; ++x) {
            grey[y * 96 + x] = static_cast<std::uint8_t>(x * 2 + y);
        }
    }
    return encodeWithTurboJpeg(grey.data(), 96, 64, TJPF_GRAY, TJSAMP_GRAY, 95);
}

// CMYK as JPEG files hold it, inverted (255 = no ink): the left half is full black level
// (K = 255) with C, M, Y carrying red, green, blue; the right half is a mid grey made by K.
QByteArray cmykJpeg() {
    std::vector<std::uint8_t> cmyk(96 * 64 * 4);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 96; ++x) {
            std::uint8_t* p = cmyk.data() + (y * 96 + x) * 4;
            if (x < 48) {
                p[0] = 220; // C -> red
                p[1] = 120; // M -> green
                p[2] = 30;  // Y -> blue
                p[3] = 255;
            } else {
                p[0] = p[1] = p[2] = 255;
                p[3] = 128;
            }
        }
    }
    return encodeWithTurboJpeg(cmyk.data(), 96, 64, TJPF_CMYK, TJSAMP_444, 95);
}

TEST_F(JpegRead, TurnsGreyCmykAndProgressiveJpegsInto24BitColour) {
    const std::vector<KindCase> cases = {
        {"grey", greyJpeg,
         [](int x, int y) {
             const auto v = static_cast<std::uint8_t>(x * 2 + y);
             return Bgr{v, v, v};
         },
         3},
        {"CMYK", cmykJpeg,
         [](int x, int) {
             return x < 48 ? Bgr{30, 120, 220} : Bgr{128, 128, 128};
         },
         3},
        {"progressive", [] { return photoJpeg(96, 64, TJFLAG_PROGRESSIVE); },
         [](int x, int y) { return photoColour(x, y, 96, 64); }, 8},
        {"4:2:0 baseline",
         [] {
             QImage photo(96, 64, QImage::Format_RGB888);
             for (int y = 0; y < 64; ++y) {
                 for (int x = 0; x < 96; ++x) {
                     const Bgr c = photoColour(x, y, 96, 64);
                     photo.setPixel(x, y, qRgb(c.r, c.g, c.b));
                 }
             }
             QByteArray bytes;
             QBuffer buffer(&bytes);
             buffer.open(QIODevice::WriteOnly);
             photo.save(&buffer, "JPEG", 90);
             return bytes;
         },
         [](int x, int y) { return photoColour(x, y, 96, 64); }, 12},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray jpeg = c.jpeg();
        ASSERT_FALSE(jpeg.isEmpty());
        const QString file = written(QStringLiteral("kind.jpg"), jpeg);

        FileInformation info;
        ASSERT_TRUE(fileInformation(file, info).ok());
        EXPECT_EQ(info.formatName, QStringLiteral("JPEG"));
        EXPECT_EQ(info.bitsPerPixel, 24);

        ImagingBitmap bitmap;
        const FileResult loaded = loadWithBitDepth(file, info.bitsPerPixel, bitmap);
        ASSERT_TRUE(loaded.ok()) << loaded.reason().toStdString();
        EXPECT_EQ(bitmap.bitsPerPixel(), 24);
        ASSERT_EQ(bitmap.width(), 96);
        ASSERT_EQ(bitmap.height(), 64);
        int worst = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 96; ++x) {
                const Bgr got = pixelOf(bitmap, x, y);
                const Bgr want = c.expected(x, y);
                worst = std::max({worst, std::abs(got.b - want.b), std::abs(got.g - want.g),
                                  std::abs(got.r - want.r)});
            }
        }
        EXPECT_LE(worst, c.tolerance);
    }
}

TEST_F(JpegRead, RefusesA12BitJpeg) {
    QByteArray jpeg = photoJpeg(16, 16);
    const qsizetype sof = markerOffset(jpeg, 0xC0);
    ASSERT_GT(sof, 0);
    // The extended frame header with 12-bit samples.
    jpeg[sof + 1] = static_cast<char>(0xC1);
    jpeg[sof + 4] = 12;
    const QString file = written(QStringLiteral("twelve.jpg"), jpeg);

    FileInformation info;
    EXPECT_FALSE(fileInformation(file, info).ok());
    ImagingBitmap bitmap;
    const FileResult loaded = loadWithBitDepth(file, 24, bitmap);
    EXPECT_FALSE(loaded.ok());
    EXPECT_TRUE(loaded.reason().contains(QStringLiteral("precision 12")))
        << loaded.reason().toStdString();
    EXPECT_FALSE(bitmap.holdsPixels());
}

TEST_F(JpegRead, RefusesAHeaderClaimingMoreThanTheFileCanHoldBeforeAllocating) {
    {
        // The probe sees allocations at all: a large block made on purpose shows up.
        model_test::AllocationProbe probe;
        void* block = std::malloc(1 << 20);
        ASSERT_NE(block, nullptr);
        std::free(block);
        ASSERT_GE(probe.largest(), std::size_t{1} << 20);
    }
    struct Claim {
        const char* name;
        int width;
        int height;
    };
    const Claim claims[] = {
        {"60000 x 60000, past the pixel limit", 60000, 60000},
        {"8000 x 8000 in a few hundred bytes", 8000, 8000},
    };
    for (const Claim& claim : claims) {
        SCOPED_TRACE(claim.name);
        const QByteArray jpeg = withFrameSize(photoJpeg(16, 16), claim.width, claim.height);
        ASSERT_FALSE(jpeg.isEmpty());
        ASSERT_LT(jpeg.size(), 4096);
        const QString file = written(QStringLiteral("huge.jpg"), jpeg);

        ImagingBitmap bitmap;
        FileInformation info;
        std::size_t largest = 0;
        {
            model_test::AllocationProbe probe;
            EXPECT_FALSE(fileInformation(file, info).ok());
            EXPECT_FALSE(loadWithBitDepth(file, 24, bitmap).ok());
            EXPECT_FALSE(decodeJpeg(jpeg, bitmap, RowOrder::TopRowFirst, file).ok());
            largest = probe.largest();
        }
        EXPECT_LT(largest, std::size_t{1} << 20) << "no block near the claimed size was asked for";
        EXPECT_FALSE(bitmap.holdsPixels());
    }
}

TEST_F(JpegRead, ReadsAPictureAsLargeAsItsBytesAllow) {
    // A flat 2048 x 1536 picture compresses to very few bytes, and is still a real picture.
    std::vector<std::uint8_t> flat(2048 * 1536 * 3, 90);
    const QByteArray jpeg = encodeWithTurboJpeg(flat.data(), 2048, 1536, TJPF_BGR, TJSAMP_444, 92);
    ImagingBitmap bitmap;
    const FileResult decoded =
        decodeJpeg(jpeg, bitmap, RowOrder::TopRowFirst, QStringLiteral("flat"));
    ASSERT_TRUE(decoded.ok()) << decoded.reason().toStdString() << " (" << jpeg.size() << " bytes)";
    EXPECT_EQ(bitmap.width(), 2048);
    EXPECT_EQ(bitmap.height(), 1536);
    EXPECT_NEAR(pixelOf(bitmap, 1000, 1000).g, 90, 1);
}

} // namespace
