// The printed pages as the user gets them: each case prints one page to a PDF file at a known
// resolution, pdftoppm rasterises it, and the photo's (or each thumbnail's and label's) box is
// found on the paper where the layout puts it. The page drawing also works on a plain image.
#include "print_page.h"

#include "../support/pdf_page.h"
#include "view_fixtures.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using view_test::makeSolid;

using test_support::boxOf;
using test_support::kRasterDpi;
using Box = test_support::PaperBox;

// The photos and thumbnails are mid grey: darker than the paper, lighter than the labels.
constexpr QRgb kGrey = 0x808080;
// What the inches found may differ from the layout's by: the raster's pixel and the PDF
// renderer's edge rounding.
constexpr double kTolerance = 0.025;

// Prints with `paint` to a PDF on `size` with margins in inches at `dpi`, and returns the page
// rasterised at 100 pixels per inch as 8-bit grey.
QImage printAndRasterise(QPageSize::PageSizeId size, QMarginsF margins, int dpi,
                         const std::function<bool(QPrinter&)>& paint) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    test_support::printIntoPdf(printer, pdf, size, margins, dpi);
    if (!paint(printer)) {
        ADD_FAILURE() << "the printer could not be opened";
        return QImage();
    }
    return test_support::rasterisePdf(pdf);
}

int grey(const QImage& page, int x, int y) {
    return test_support::greyAt(page, x, y);
}

// The photo: mid grey with a little room for the renderer's blended edges.
Box photoBox(const QImage& page) {
    return boxOf(page, 0x60, 0xA0);
}

// Photo page cases: the settings, the photo's size, the page and its margins, and where on the
// paper the photo must print (inches from the paper's top-left corner).
struct PhotoCase {
    const char* what;
    PrintSettings settings;
    QSize photo;
    int dpi;
    QPageSize::PageSizeId page;
    QMarginsF margins; // left, top, right, bottom
    double left, top, width, height;
};
void PrintTo(const PhotoCase& c, std::ostream* os) {
    *os << c.what;
}

class PhotoPageTest : public ::testing::TestWithParam<PhotoCase> {};

TEST_P(PhotoPageTest, PrintsWhereTheLayoutPutsIt) {
    const PhotoCase& c = GetParam();
    const auto photo = makeSolid(c.photo.width(), c.photo.height(), kGrey);
    const QImage page = printAndRasterise(c.page, c.margins, c.dpi, [&](QPrinter& printer) {
        return printPhotoPage(printer, c.settings, *photo);
    });
    ASSERT_FALSE(page.isNull());
    const Box box = photoBox(page);
    ASSERT_FALSE(box.empty()) << "nothing printed";
    EXPECT_NEAR(box.left, c.left, kTolerance);
    EXPECT_NEAR(box.top, c.top, kTolerance);
    EXPECT_NEAR(box.width(), c.width, kTolerance);
    EXPECT_NEAR(box.height(), c.height, kTolerance);
    // Whatever the settings, the whole photo is inside the printable area.
    const double paperWidth = page.width() / double(kRasterDpi);
    const double paperHeight = page.height() / double(kRasterDpi);
    EXPECT_GE(box.left, c.margins.left() - kTolerance);
    EXPECT_GE(box.top, c.margins.top() - kTolerance);
    EXPECT_LE(box.right, paperWidth - c.margins.right() + kTolerance);
    EXPECT_LE(box.bottom, paperHeight - c.margins.bottom() + kTolerance);
}

const QMarginsF kHalfInch(0.5, 0.5, 0.5, 0.5);
const QMarginsF kUneven(1.0, 0.75, 0.25, 0.25); // left, top, right, bottom
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// A4 at 300 dpi with half-inch margins: the left column is 36 px (0.12 inch) into the
// printable area, the right one 394 hundredths; rows 0, 2.66, 5.33 and 8 inches down; a
// 640 x 480 photo is 3.19 x 2.40 inches.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, PhotoPageTest,
    ::testing::Values(
        //        what                settings                  photo       dpi  paper          margins     left  top   width height
        PhotoCase{"default",          PrintSettings{},          {640, 480}, 300, QPageSize::A4, kHalfInch,  0.62, 0.5,  3.2,  2.4},
        PhotoCase{"A4 position 1",    {0, 0, PaperA4, 1},       {640, 480}, 300, QPageSize::A4, kHalfInch,  4.44, 0.5,  3.2,  2.4},
        PhotoCase{"A4 position 2",    {0, 0, PaperA4, 2},       {640, 480}, 300, QPageSize::A4, kHalfInch,  0.62, 3.16, 3.2,  2.4},
        PhotoCase{"A4 position 3",    {0, 0, PaperA4, 3},       {640, 480}, 300, QPageSize::A4, kHalfInch,  4.44, 3.16, 3.2,  2.4},
        PhotoCase{"A4 position 4",    {0, 0, PaperA4, 4},       {640, 480}, 300, QPageSize::A4, kHalfInch,  0.62, 5.83, 3.2,  2.4},
        PhotoCase{"A4 position 5",    {0, 0, PaperA4, 5},       {640, 480}, 300, QPageSize::A4, kHalfInch,  4.44, 5.83, 3.2,  2.4},
        PhotoCase{"A4 position 6",    {0, 0, PaperA4, 6},       {640, 480}, 300, QPageSize::A4, kHalfInch,  0.62, 8.5,  3.2,  2.4},
        PhotoCase{"A4 position 7",    {0, 0, PaperA4, 7},       {640, 480}, 300, QPageSize::A4, kHalfInch,  4.44, 8.5,  3.2,  2.4},
        // Centred on the paper (8.26 x 11.69 inches), not on the printable area, whose margins
        // here are uneven.
        PhotoCase{"A6 800 x 600",     {0, 0, PaperA6, 0},       {800, 600}, 300, QPageSize::A4, kUneven,    (8.264 - 4.44) / 2, (11.694 - 3.33) / 2, 4.44, 3.33},
        PhotoCase{"Other, 0 and 0",   {0, 0, PaperOther, 0},    {640, 480}, 300, QPageSize::A4, kUneven,    1.0,  0.75, 3.2,  2.4},
        PhotoCase{"Other, 1.5 and 2", {1.5f, 2.0f, PaperOther, 0}, {640, 480}, 300, QPageSize::A4, kUneven, 3.0,  2.25, 3.2,  2.4},
        PhotoCase{"Other at 600 dpi", {1.5f, 2.0f, PaperOther, 0}, {640, 480}, 600, QPageSize::Letter, kHalfInch, 2.5, 2.0, 3.2, 2.4},
        // Damaged settings print with their defaults, inside the page.
        PhotoCase{"paper mode 7",     {0, 0, 7, 0},             {640, 480}, 300, QPageSize::A4, kHalfInch,  0.62, 0.5,  3.2,  2.4},
        PhotoCase{"position -1",      {0, 0, PaperA4, -1},      {640, 480}, 300, QPageSize::A4, kHalfInch,  0.62, 0.5,  3.2,  2.4},
        PhotoCase{"NaN, 1e30 margins", {kNaN, 1.0e30f, PaperOther, 0}, {640, 480}, 300, QPageSize::A4, kHalfInch, 0.5, 0.5, 3.2, 2.4},
        // 50 inches pass the dialog's check but lie off the paper: the photo ends at the
        // printable area's bottom-right corner (7.76, 11.19).
        PhotoCase{"50 inch margins",  {50.0f, 50.0f, PaperOther, 0}, {640, 480}, 300, QPageSize::A4, kHalfInch, 7.76 - 3.19, 11.19 - 2.4, 3.2, 2.4},
        // Too large for the page: scaled down to the printable width, proportions kept.
        PhotoCase{"A4, 4000 x 3000",  PrintSettings{},          {4000, 3000}, 300, QPageSize::A4, kHalfInch, 0.5, 0.5,  7.26, 5.44},
        // 1024 x 768 in the right column would run 1.15 inches past the edge: moved back.
        PhotoCase{"A4 right, 1024 x 768", {0, 0, PaperA4, 1},   {1024, 768}, 300, QPageSize::A4, kHalfInch, 0.5 + 2.15, 0.5, 5.11, 3.84}));
// clang-format on

TEST(PhotoPage, TheEightA4BoxesFormTwoColumnsAndFourRowsWithoutOverlap) {
    const auto photo = makeSolid(640, 480, kGrey);
    std::vector<Box> boxes;
    for (int position = 0; position < 8; ++position) {
        const QImage page =
            printAndRasterise(QPageSize::A4, kHalfInch, 300, [&](QPrinter& printer) {
                return printPhotoPage(printer, {0, 0, PaperA4, position}, *photo);
            });
        ASSERT_FALSE(page.isNull());
        boxes.push_back(photoBox(page));
    }
    for (int a = 0; a < 8; ++a) {
        // Same column: same left edge; same row: same top edge.
        EXPECT_NEAR(boxes[a].left, boxes[a % 2].left, 0.011) << a;
        EXPECT_NEAR(boxes[a].top, boxes[a / 2 * 2].top, 0.011) << a;
        for (int b = a + 1; b < 8; ++b) {
            const bool apart = boxes[a].right <= boxes[b].left || boxes[b].right <= boxes[a].left ||
                               boxes[a].bottom <= boxes[b].top || boxes[b].bottom <= boxes[a].top;
            EXPECT_TRUE(apart) << "positions " << a << " and " << b << " overlap";
        }
    }
    EXPECT_LT(boxes[0].right, boxes[1].left) << "the right column is right of the left one";
    for (int row = 1; row < 4; ++row) {
        EXPECT_LT(boxes[2 * row - 2].bottom, boxes[2 * row].top) << "row " << row;
    }
}

// The page is a function of metrics, settings and photo: drawn onto a plain image, without a
// printer, the photo lands on the device pixels the layout gives.
TEST(PhotoPage, DrawsOnAnyPainter) {
    PrinterMetrics metrics;
    metrics.dx = 100;
    metrics.dy = 100;
    metrics.pageWidth = 850;
    metrics.pageHeight = 1100;
    metrics.printableWidth = 800;
    metrics.printableHeight = 1000;
    metrics.offsetX = 25;
    metrics.offsetY = 50;
    QImage surface(800, 1000, QImage::Format_RGB32);
    surface.fill(Qt::white);
    const auto photo = makeSolid(400, 300, 0xFF0000);
    const PrintSettings settings{1.0f, 2.0f, PaperOther, 0};
    {
        QPainter painter(&surface);
        paintPhotoPage(painter, metrics, settings, *photo);
    }
    const QRectF expected = photoPlacement(metrics, settings, {400, 300}).device;
    EXPECT_EQ(expected, QRectF(200, 100, 200, 150));
    EXPECT_EQ(view_test::rgbAt(surface, 200, 100), 0xFF0000u);
    EXPECT_EQ(view_test::rgbAt(surface, 399, 249), 0xFF0000u);
    EXPECT_EQ(view_test::rgbAt(surface, 199, 100), 0xFFFFFFu);
    EXPECT_EQ(view_test::rgbAt(surface, 400, 249), 0xFFFFFFu);
    EXPECT_EQ(view_test::rgbAt(surface, 200, 250), 0xFFFFFFu);
}

// A contact sheet on Letter paper with quarter-inch margins: 8 inches of printable width at
// 300 dpi give 6 columns of 1.233 inches; 32 thumbnails take 6 rows. Each cell's label is a
// black box with white ink at the cell's top-left corner, and the thumbnail is 64 / 60 x 48 /
// 60 inches.
TEST(ContactSheet, ThirtyTwoThumbnailsInSixColumnsWithWhiteOnBlackLabels) {
    PhotoStore store;
    store.beginIndexFill(32);
    for (std::uint32_t i = 0; i < 32; ++i) {
        store.fillIndexRecord(i, makeSolid(64, 48, kGrey), 0);
    }
    store.endIndexFill();
    const QMarginsF margins(0.25, 0.25, 0.25, 0.25);
    const QImage page = printAndRasterise(QPageSize::Letter, margins, 300, [&](QPrinter& printer) {
        EXPECT_EQ(contactSheetLayout(printerMetricsOf(printer)).columns, 6);
        return printContactSheet(printer, store);
    });
    ASSERT_FALSE(page.isNull());

    const double pitch = 370 / 300.0; // 5 x 74 printer pixels
    for (int i = 0; i < 33; ++i) {
        const int column = i % 6;
        const int row = i / 6;
        const double left = 0.25 + int(column * 370 * 100 / 300) / 100.0;
        const double top = 0.25 + int(row * 370 * 100 / 300) / 100.0;
        const QRect cell(int(left * kRasterDpi), int(top * kRasterDpi), int(pitch * kRasterDpi),
                         int(pitch * kRasterDpi));
        const Box thumbnail = boxOf(page, 0x60, 0xA0, cell);
        const Box label = boxOf(page, 0x00, 0x30, cell);
        if (i == 32) {
            EXPECT_TRUE(thumbnail.empty()) << "no 33rd thumbnail";
            EXPECT_TRUE(label.empty()) << "no 33rd label";
            continue;
        }
        ASSERT_FALSE(thumbnail.empty()) << "thumbnail " << i + 1;
        EXPECT_NEAR(thumbnail.left, left, kTolerance) << i + 1;
        EXPECT_NEAR(thumbnail.top, top, kTolerance) << i + 1;
        EXPECT_NEAR(thumbnail.width(), 1.06, kTolerance) << i + 1;
        EXPECT_NEAR(thumbnail.height(), 0.80, kTolerance) << i + 1;

        ASSERT_FALSE(label.empty()) << "label " << i + 1;
        EXPECT_NEAR(label.left, left, kTolerance) << i + 1;
        EXPECT_NEAR(label.top, top, kTolerance) << i + 1;
        EXPECT_GT(label.height(), 0.12) << i + 1;
        EXPECT_LT(label.height(), 0.30) << i + 1;
        EXPECT_GT(label.width(), 0.12) << i + 1;
        EXPECT_LT(label.width(), 0.45) << i + 1;
        // White ink inside the black box: the digits.
        const QRect inside(int(label.left * kRasterDpi), int(label.top * kRasterDpi),
                           int(label.width() * kRasterDpi), int(label.height() * kRasterDpi));
        int ink = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                ink += grey(page, x, y) > 0xC0 ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 3) << "label " << i + 1 << " has no white digits";
    }
}

TEST(ContactSheet, LabelsUseTimesNewRomanOrAnInstalledSerifFace) {
    const QStringList families = contactSheetFontFamilies();
    EXPECT_EQ(families.first(), QStringLiteral("Times New Roman"));
    const QFont font = contactSheetFont(16);
    EXPECT_EQ(font.pixelSize(), 16);
    EXPECT_EQ(font.styleHint(), QFont::Serif);
    const QString used = QFontInfo(font).family();
    const bool listed = std::any_of(families.begin(), families.end(),
                                    [&](const QString& f) { return used.startsWith(f); });
    const bool anyInstalled = std::any_of(families.begin(), families.end(), [](const QString& f) {
        return QFontDatabase::hasFamily(f);
    });
    if (anyInstalled) {
        EXPECT_TRUE(listed) << used.toStdString();
    }
}

} // namespace
