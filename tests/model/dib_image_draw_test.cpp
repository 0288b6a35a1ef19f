// CDibImage drawing on a painter: orientation of the bottom-up rows, source rectangles from the
// lower-left corner, and scaling that drops or repeats pixels.
#include "dib_image.h"

#include "allocation_probe.h"
#include "model_test_support.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <gtest/gtest.h>

using namespace model_test;

namespace {

constexpr QRgb kMarker = 0xFF123456;

QImage canvas(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kMarker);
    return image;
}

// Pixel (x, yUp) of makeGradient: blue x, green yUp, red tag.
QRgb gradientPixel(int x, int yUp, int tag = 7) {
    return qRgb(tag, yUp, x);
}

TEST(DibImageDraw, DrawsBottomUpRowsUprightAtTheDestination) {
    const auto image = makeGradient(4, 3);
    QImage target = canvas(8, 8);
    QPainter painter(&target);
    EXPECT_EQ(image->Draw(painter, QRect(0, 0, 4, 3), QPoint(1, 2)), 3);
    painter.end();
    for (int r = 0; r < 3; ++r) {
        for (int x = 0; x < 4; ++x) {
            // The top row on screen is the last row stored.
            EXPECT_EQ(target.pixel(1 + x, 2 + r), gradientPixel(x, 2 - r)) << x << "," << r;
        }
    }
    EXPECT_EQ(target.pixel(0, 2), kMarker);
    EXPECT_EQ(target.pixel(5, 2), kMarker);
    EXPECT_EQ(target.pixel(1, 1), kMarker);
    EXPECT_EQ(target.pixel(1, 5), kMarker);
}

TEST(DibImageDraw, SourceRectangleCountsRowsFromTheBottom) {
    const auto image = makeGradient(4, 4);
    QImage target = canvas(4, 4);
    QPainter painter(&target);
    // Columns 1 and 2 of the bottom two rows.
    EXPECT_EQ(image->Draw(painter, QRect(1, 0, 2, 2), QPoint(0, 0)), 2);
    painter.end();
    EXPECT_EQ(target.pixel(0, 0), gradientPixel(1, 1));
    EXPECT_EQ(target.pixel(1, 0), gradientPixel(2, 1));
    EXPECT_EQ(target.pixel(0, 1), gradientPixel(1, 0));
    EXPECT_EQ(target.pixel(1, 1), gradientPixel(2, 0));
    EXPECT_EQ(target.pixel(2, 0), kMarker);
    EXPECT_EQ(target.pixel(0, 2), kMarker);
}

TEST(DibImageStretch, DoublesByRepeatingPixelsWithoutSmoothing) {
    const auto image = makeGradient(3, 2);
    QImage target = canvas(6, 4);
    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true); // drawing must ignore it
    EXPECT_EQ(image->Stretch(painter, QRect(0, 0, 3, 2), QRect(0, 0, 6, 4)), 2);
    painter.end();
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(target.pixel(x, y), gradientPixel(x / 2, 1 - y / 2)) << x << "," << y;
        }
    }
}

TEST(DibImageStretch, HalvesByDroppingPixels) {
    const auto image = makeGradient(8, 8);
    QImage target = canvas(4, 4);
    QPainter painter(&target);
    image->Stretch(painter, QRect(0, 0, 8, 8), QRect(0, 0, 4, 4));
    painter.end();
    // Every result is one of the source pixels, never a blend of two.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const QRgb p = target.pixel(x, y);
            const int blue = qBlue(p);
            const int green = qGreen(p);
            EXPECT_TRUE(blue == 2 * x || blue == 2 * x + 1) << x << "," << y;
            EXPECT_TRUE(green == 7 - 2 * y || green == 6 - 2 * y) << x << "," << y;
            EXPECT_EQ(qRed(p), 7);
        }
    }
}

TEST(DibImageStretchScaled, TruncatesTheScaledSize) {
    const auto image = makeGradient(2, 2);
    QImage target = canvas(10, 10);
    QPainter painter(&target);
    // 10 x 0.55 = 5.5 -> 5 wide; 4 x 0.5 = 2 high.
    image->StretchScaled(painter, 1, 1, 10, 4, 0.55f, 0.5f);
    painter.end();
    EXPECT_NE(target.pixel(5, 1), kMarker);
    EXPECT_EQ(target.pixel(6, 1), kMarker);
    EXPECT_NE(target.pixel(1, 2), kMarker);
    EXPECT_EQ(target.pixel(1, 3), kMarker);
    EXPECT_EQ(target.pixel(1, 1), gradientPixel(0, 1)); // top-left shows the top row
}

TEST(DibImageDraw, IndexedImagesUseTheirColourTable) {
    struct Case {
        int bits;
        std::uint8_t firstByte; // pixel 0 (and the following pixels sharing its byte)
        int index;              // the palette entry pixel 0 selects
    };
    const Case cases[] = {{8, 3, 3}, {4, 0x5A, 5}, {1, 0x80, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        auto image = makeImage(
            2, 1, c.bits, [&](int i, int) -> std::uint8_t { return i == 0 ? c.firstByte : 0; });
        const int entries = image->ColorTableEntries();
        for (int e = 0; e < entries; ++e) {
            image->header[40 + 4 * e] = static_cast<std::uint8_t>(10 + e);     // blue
            image->header[40 + 4 * e + 1] = static_cast<std::uint8_t>(20 + e); // green
            image->header[40 + 4 * e + 2] = static_cast<std::uint8_t>(30 + e); // red
        }
        QImage target = canvas(2, 1);
        QPainter painter(&target);
        EXPECT_EQ(image->Draw(painter, QRect(0, 0, 2, 1), QPoint(0, 0)), 1);
        painter.end();
        EXPECT_EQ(target.pixel(0, 0), qRgb(30 + c.index, 20 + c.index, 10 + c.index));
    }
}

TEST(DibImageDraw, NothingToDrawDrawsNothing) {
    QByteArray nothing;
    QBuffer buffer(&nothing);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    const CDibImage empty(buffer);
    const CDibImage headerOnly(4, 4, 24);
    const auto image = makeGradient(4, 4);
    QImage target = canvas(4, 4);
    QPainter painter(&target);
    EXPECT_EQ(empty.Draw(painter, QRect(0, 0, 4, 4), QPoint(0, 0)), 0);
    EXPECT_EQ(headerOnly.Stretch(painter, QRect(0, 0, 4, 4), QRect(0, 0, 4, 4)), 0);
    headerOnly.StretchScaled(painter, 0, 0, 4, 4, 1.0f, 1.0f);
    EXPECT_EQ(image->Draw(painter, QRect(0, 0, 0, 4), QPoint(0, 0)), 0);
    EXPECT_EQ(image->Stretch(painter, QRect(0, 0, 4, 4), QRect(0, 0, 0, 0)), 0);
    EXPECT_EQ(image->Draw(painter, QRect(10, 10, 4, 4), QPoint(0, 0)), 0);
    image->StretchScaled(painter, 0, 0, 4, 4, 1e30f, 1.0f); // an absurd factor draws nothing
    painter.end();
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(target.pixel(x, y), kMarker);
        }
    }
}

TEST(DibImageDraw, UndrawableBitCountDrawsNothing) {
    CDibImage image(2, 2, 24);
    image.adoptBits(static_cast<std::uint8_t*>(std::calloc(64, 1)));
    image.SetHeader(12, 2, 2); // no pixel format has 12 bits
    QImage target = canvas(2, 2);
    QPainter painter(&target);
    EXPECT_EQ(image.Draw(painter, QRect(0, 0, 2, 2), QPoint(0, 0)), 0);
    painter.end();
    EXPECT_EQ(target.pixel(0, 0), kMarker);
}

} // namespace

namespace {

// The plain form of drawing: the pixel block wrapped as it is (bottom row first) and drawn
// through a vertical mirror, converted by the painter on every draw. The kept upright copy
// must give the same pixels.
void drawPlain(const CDibImage& image, QPainter& painter, const QRect& source,
               const QRect& destination) {
    const QImage wrapped(image.bits, image.width(), image.height(), image.RowBytes(),
                         QImage::Format_BGR888);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.translate(destination.left(), destination.top() + destination.height());
    painter.scale(1.0, -1.0);
    painter.drawImage(QRectF(0, 0, destination.width(), destination.height()), wrapped,
                      QRectF(source), Qt::ThresholdDither);
    painter.restore();
}

// Varied pixels, so that a dropped or repeated row or column shows.
std::unique_ptr<CDibImage> makeNoise(int w, int h) {
    return makeImage(w, h, 24, [](int i, int y) -> std::uint8_t {
        return static_cast<std::uint8_t>((i * 73 + y * 151 + (i * y) % 17) & 0xFF);
    });
}

} // namespace

TEST(DibImageStretch, KeptUprightCopyDrawsWhatThePlainFormDraws) {
    struct Case {
        QSize image;
        QRect source;
        QRect destination;
    };
    const Case cases[] = {
        {{640, 480}, {0, 0, 640, 480}, {3, 5, 412, 309}},   // an OverView fit
        {{640, 480}, {0, 0, 640, 480}, {0, 0, 1280, 960}},  // zoomed twice
        {{640, 480}, {17, 33, 301, 207}, {1, 2, 451, 310}}, // a part, scaled up unevenly
        {{640, 480}, {0, 0, 640, 480}, {0, 0, 97, 71}},     // far down
        {{480, 640}, {0, 0, 480, 640}, {11, 0, 300, 400}},
        {{64, 48}, {0, 0, 64, 48}, {2, 3, 64, 48}},
        {{64, 48}, {5, 7, 20, 30}, {0, 0, 20, 30}},
        {{33, 17}, {0, 0, 33, 17}, {0, 0, 100, 51}},
        {{33, 17}, {0, 0, 33, 17}, {1, 1, 7, 5}},
        {{640, 480}, {17, 33, 301, 207}, {1, 2, 301, 207}}, // a part at 1:1
        {{64, 48}, {50, 40, 30, 20}, {3, 1, 30, 20}},       // a part at 1:1, partly outside
        {{64, 48}, {-5, -3, 20, 10}, {0, 0, 20, 10}},
    };
    for (const Case& c : cases) {
        const auto image = makeNoise(c.image.width(), c.image.height());
        QImage plain = canvas(c.destination.right() + 4, c.destination.bottom() + 4);
        QImage kept = plain;
        {
            QPainter painter(&plain);
            drawPlain(*image, painter, c.source, c.destination);
        }
        {
            QPainter painter(&kept);
            image->Stretch(painter, c.source, c.destination);
        }
        EXPECT_TRUE(kept == plain) << c.image.width() << "x" << c.image.height() << " into "
                                   << c.destination.width() << "x" << c.destination.height();
    }
}

// A big 24-bit photo is drawn from its own block: neither a scaled view of the whole photo nor
// a part of it at 1:1 makes a second whole copy of its pixels.
TEST(DibImageStretch, ABigPhotoIsDrawnWithoutAWholeCopyOfItsPixels) {
    const auto photo = makeNoise(2000, 1500);
    QImage view = canvas(800, 600);
    QImage plain = view;
    const std::size_t photoBytes = static_cast<std::size_t>(photo->pixelBytes());
    const QRect fit(0, 0, 800, 600);
    const QRect part(600, 400, 800, 600);
    {
        AllocationProbe probe;
        QPainter painter(&view);
        photo->Stretch(painter, QRect(0, 0, 2000, 1500), fit);
        photo->Stretch(painter, part, fit);
        painter.end();
        EXPECT_LT(probe.largest(), photoBytes / 2);
    }
    QPainter painter(&plain);
    drawPlain(*photo, painter, part, fit);
    painter.end();
    EXPECT_TRUE(view == plain);
}

// The upright copy is kept between paints; a change of the pixels shows in the next one, both
// through the image's own calls and through a write into the block that says so.
TEST(DibImageDraw, ChangedPixelsShowInTheNextPaint) {
    auto image = makeGradient(4, 3);
    const auto paint = [&image] {
        QImage target = canvas(4, 3);
        QPainter painter(&target);
        image->Draw(painter, QRect(0, 0, 4, 3), QPoint(0, 0));
        return target;
    };
    const QImage before = paint();
    EXPECT_EQ(before.pixel(0, 2), gradientPixel(0, 0));

    // A write into the block, said with pixelsChanged().
    image->bits[0] = 200; // blue of the bottom-left pixel
    image->pixelsChanged();
    EXPECT_EQ(paint().pixel(0, 2), qRgb(7, 0, 200));

    // A new block put in place.
    auto* fresh = static_cast<std::uint8_t*>(std::malloc(image->pixelBytes()));
    ASSERT_NE(fresh, nullptr);
    std::memset(fresh, 0x40, image->pixelBytes());
    image->adoptBits(fresh);
    EXPECT_EQ(paint().pixel(3, 0), qRgb(0x40, 0x40, 0x40));

    // A new header of another size: the next paint draws the new shape (its two rows at the
    // bottom of the 4 x 3 source, the row above them outside the picture).
    image->SetHeader(24, 2, 2);
    const QImage smaller = paint();
    EXPECT_EQ(smaller.pixel(0, 2), qRgb(0x40, 0x40, 0x40));
    EXPECT_EQ(smaller.pixel(1, 1), qRgb(0x40, 0x40, 0x40));
    EXPECT_EQ(smaller.pixel(0, 0), kMarker);
    EXPECT_EQ(smaller.pixel(2, 2), kMarker);
}

TEST(DibImageDrawTiled, RepeatsTheImageFromTheOrigin) {
    const auto tile = makeGradient(3, 2);
    QImage target = canvas(10, 7);
    QPainter painter(&target);
    tile->DrawTiled(painter, QRect(1, 1, 8, 5), QPoint(-1, 0));
    painter.end();
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 1 && x < 9 && y >= 1 && y < 6;
            // Copies start at x = -1 + 3k and y = 2k; the top row of each is the last stored.
            const QRgb expected = inside ? gradientPixel((x + 1) % 3, 1 - y % 2) : kMarker;
            EXPECT_EQ(target.pixel(x, y), expected) << x << "," << y;
        }
    }
}

// The pieces drawn from the kept tiled area are the pixels of one tiled fill of the area
// clipped to them, on both surface formats, for areas off the corner, phases on every side,
// pieces that touch the edges or leave the area, and a second call reusing the kept area
// after one of another phase.
TEST(DibImageDrawTiled, PiecesEqualTheTiledFillClippedToThem) {
    struct Case {
        QRect area;
        QPoint origin;
        std::vector<QRect> pieces;
    };
    const Case cases[] = {
        {QRect(0, 0, 20, 15), QPoint(0, 0), {QRect(0, 0, 20, 3), QRect(0, 12, 20, 3)}},
        {QRect(2, 1, 17, 13), QPoint(-4, -3), {QRect(2, 1, 5, 13), QRect(14, 1, 5, 13)}},
        {QRect(0, 0, 20, 15), QPoint(7, 5), {QRect(3, 4, 9, 6)}},
        {QRect(1, 2, 12, 9), QPoint(-1, 0), {QRect(-3, -3, 8, 8), QRect(10, 8, 30, 30)}},
        {QRect(0, 0, 20, 15), QPoint(-6, 2), {}},
    };
    const auto tile = makeNoise(7, 5);
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        for (int round = 0; round < 2; ++round) {
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << "format " << format << " area " << c.area.x()
                                                << "," << c.area.y() << " origin " << c.origin.x()
                                                << "," << c.origin.y() << " round " << round);
                QImage plain = canvas(24, 18).convertToFormat(format);
                {
                    QRegion region;
                    for (const QRect& piece : c.pieces) {
                        region += piece.intersected(c.area);
                    }
                    QPainter painter(&plain);
                    painter.setClipRegion(region);
                    if (!region.isEmpty()) {
                        tile->DrawTiled(painter, c.area, c.origin);
                    }
                }
                QImage kept = canvas(24, 18).convertToFormat(format);
                {
                    QPainter painter(&kept);
                    tile->DrawTiledPieces(painter, c.area, c.origin, c.pieces);
                }
                ASSERT_EQ(kept, plain);
            }
        }
    }
}
