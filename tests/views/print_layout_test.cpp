// The printed pages' arithmetic without a printer: the metrics of a page layout, the photo
// page's three paper layouts with their truncations, the guards that keep a photo on the page,
// and the contact sheet's columns, cells and label height.
#include "print_layout.h"

#include <QPageLayout>
#include <QPageSize>
#include <gtest/gtest.h>
#include <limits>

namespace {

// A4 at 300 dpi with half an inch of margin all round: PW 2479, PH 3508, HR 2179, 3208 high
// (the page is 595 x 842 points).
PrinterMetrics a4At300() {
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                             QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
    return printerMetricsOf(layout, 300, 300);
}

TEST(PrintLayout, MetricsComeFromThePageLayoutAndResolution) {
    const PrinterMetrics m = a4At300();
    EXPECT_EQ(m.dx, 300);
    EXPECT_EQ(m.dy, 300);
    EXPECT_EQ(m.pageWidth, 2479);
    EXPECT_EQ(m.pageHeight, 3508);
    EXPECT_EQ(m.offsetX, 150);
    EXPECT_EQ(m.offsetY, 150);
    EXPECT_EQ(m.printableWidth, 2179);
    EXPECT_EQ(m.printableHeight, 3208);

    const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                             QMarginsF(1.0, 0.25, 0.25, 0.5), QPageLayout::Inch);
    const PrinterMetrics l = printerMetricsOf(letter, 600, 300);
    EXPECT_EQ(l.pageWidth, 5100);
    EXPECT_EQ(l.pageHeight, 3300);
    EXPECT_EQ(l.offsetX, 600);
    EXPECT_EQ(l.offsetY, 75);
    EXPECT_EQ(l.printableWidth, 4350);
    EXPECT_EQ(l.printableHeight, 3075);
}

TEST(PrintLayout, MappedRectanglesHaveYUpwardAndConvertToDevicePixels) {
    PrinterMetrics m;
    m.dx = 300;
    m.dy = 600;
    const LoEnglishRect r{12, -266, 331, -506};
    EXPECT_EQ(r.width(), 319);
    EXPECT_EQ(r.height(), 240);
    const QRectF device = devicePixelsOf(r, m);
    EXPECT_DOUBLE_EQ(device.x(), 36.0);
    EXPECT_DOUBLE_EQ(device.y(), 1596.0);
    EXPECT_DOUBLE_EQ(device.width(), 957.0);
    EXPECT_DOUBLE_EQ(device.height(), 1440.0);
}

// The eight A4 positions for 640 x 480 at 300 dpi, worked by hand: pw = 960, G = (2479 - 1920)
// / 3 = 186; left x = 186 - 150 = 36 px (12), right x = 1089 + 93 = 1182 px (394); rows at 0,
// 800, 1600, 2400 px (0, 266, 533, 800); size (int)(640 100 / 300) = 213 -> 213 300 / 200 = 319
// by 160 -> 240, so 3.19 x 2.40 inches: a hundredth short of 3.2 from the two truncations.
TEST(PrintLayout, A4PositionsTruncateLikeThePrinterMapping) {
    const PrinterMetrics m = a4At300();
    const int lefts[2] = {12, 394};
    const int downs[4] = {0, 266, 533, 800};
    for (int position = 0; position < 8; ++position) {
        const PagePlacement p = photoPlacement(m, {0.0f, 0.0f, PaperA4, position}, {640, 480});
        const int left = lefts[position % 2];
        const int down = downs[position / 2];
        EXPECT_EQ(p.mapped, (LoEnglishRect{left, -down, left + 319, -down - 240}))
            << "position " << position;
    }
    const PagePlacement first = photoPlacement(m, PrintSettings{}, {640, 480});
    EXPECT_DOUBLE_EQ(first.device.x(), 36.0);
    EXPECT_DOUBLE_EQ(first.device.y(), 0.0);
    EXPECT_DOUBLE_EQ(first.device.width(), 957.0);
    EXPECT_DOUBLE_EQ(first.device.height(), 720.0);
}

// A6: (2479 - 800 300 / 180) / 2 - 150 = (2479 - 1333) / 2 - 150 = 423 px -> 141;
// (3508 - 1000) / 2 - 150 = 1104 px -> 368; size 266 300 / 180 = 443 by 200 300 / 180 = 333.
TEST(PrintLayout, A6IsCentredOnThePhysicalPage) {
    const PagePlacement p = photoPlacement(a4At300(), {0.0f, 0.0f, PaperA6, 5}, {800, 600});
    EXPECT_EQ(p.mapped, (LoEnglishRect{141, -368, 141 + 443, -368 - 333}));

    // Moving the printable area does not move the photo on the paper.
    const QPageLayout shifted(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                              QMarginsF(1.0, 0.75, 0.25, 0.25), QPageLayout::Inch);
    const PrinterMetrics m = printerMetricsOf(shifted, 300, 300);
    const PagePlacement q = photoPlacement(m, {0.0f, 0.0f, PaperA6, 0}, {800, 600});
    EXPECT_EQ(q.mapped.left, (1146 / 2 - 300) * 100 / 300);
    EXPECT_EQ(q.mapped.top, -((3508 - 1000) / 2 - 225) * 100 / 300);
}

TEST(PrintLayout, OtherPutsTheCornerAtTheMargins) {
    const PrinterMetrics m = a4At300();
    EXPECT_EQ(photoPlacement(m, {0.0f, 0.0f, PaperOther, 0}, {640, 480}).mapped,
              (LoEnglishRect{0, 0, 319, -240}));
    EXPECT_EQ(photoPlacement(m, {1.5f, 2.0f, PaperOther, 0}, {640, 480}).mapped,
              (LoEnglishRect{200, -150, 519, -390}));
    // 1.33 inches is 399 printer pixels (1.33f is a little below 1.33), so 133.
    EXPECT_EQ(photoPlacement(m, {1.33f, 0.0f, PaperOther, 0}, {640, 480}).mapped.top, -133);
}

TEST(PrintLayout, DamagedSettingsPrintAsTheirDefaults) {
    const PrinterMetrics m = a4At300();
    const PagePlacement topLeft = photoPlacement(m, PrintSettings{}, {640, 480});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(photoPlacement(m, {0.0f, 0.0f, 7, 3}, {640, 480}).mapped,
              photoPlacement(m, {0.0f, 0.0f, PaperA4, 3}, {640, 480}).mapped)
        << "paper mode 7 prints in A4";
    EXPECT_EQ(photoPlacement(m, {0.0f, 0.0f, PaperA4, -1}, {640, 480}).mapped, topLeft.mapped)
        << "position -1 is the top-left one";
    EXPECT_EQ(photoPlacement(m, {nan, 1.0e30f, PaperOther, 0}, {640, 480}).mapped,
              (LoEnglishRect{0, 0, 319, -240}))
        << "margins NaN and 1e30 are 0";
}

TEST(PrintLayout, APhotoThatWouldLeaveThePageIsBroughtBackWhole) {
    const PrinterMetrics m = a4At300(); // printable area 726 x 1069 hundredths
    struct Case {
        const char* what;
        PrintSettings settings;
        QSize photo;
        LoEnglishRect expected;
    };
    const Case cases[] = {
        // 1024 x 768 in the right column: G = (2479 - 3072) / 3 = -197, x = 1089 - 98 = 991 px
        // (330), 341 300 / 200 = 511 wide: it would end at 841 > 726, so it moves left to 215.
        {"A4 right column, 1024 x 768", {0.0f, 0.0f, PaperA4, 1}, {1024, 768}, {215, 0, 726, -384}},
        // In the left column x = -197 - 150 < 0: it moves right to the printable edge.
        {"A4 left column, 1024 x 768", {0.0f, 0.0f, PaperA4, 0}, {1024, 768}, {0, 0, 511, -384}},
        // 4000 x 3000 is 1999 x 1500 hundredths: scaled to 726 x (1500 726 / 1999) and kept at
        // the corner.
        {"A4, 4000 x 3000", PrintSettings{}, {4000, 3000}, {0, 0, 726, -544}},
        // 50 inches of margin, allowed by the dialog, would put it off the paper: it ends at
        // the bottom-right corner of the printable area.
        {"Other, 50 inch margins",
         {50.0f, 50.0f, PaperOther, 0},
         {640, 480},
         {726 - 319, -(1069 - 240), 726, -1069}},
        // Larger than the page in A6: 1666 x 1110 scaled to 726 x 483 (2178 x 1449 px), then
        // centred again: x = (2479 - 2178) / 2 - 150 = 0, y = (3508 - 1449) / 2 - 150 = 879 px.
        {"A6, 3000 x 2000", {0.0f, 0.0f, PaperA6, 0}, {3000, 2000}, {0, -293, 726, -776}},
    };
    for (const Case& c : cases) {
        const PagePlacement p = photoPlacement(m, c.settings, c.photo);
        EXPECT_EQ(p.mapped, c.expected) << c.what;
        EXPECT_GE(p.mapped.left, 0) << c.what;
        EXPECT_LE(p.mapped.right, 726) << c.what;
        EXPECT_LE(p.mapped.top, 0) << c.what;
        EXPECT_GE(p.mapped.bottom, -1069) << c.what;
    }
}

TEST(PrintLayout, NothingToPrintGivesAnEmptyPlacement) {
    const PrinterMetrics m = a4At300();
    EXPECT_EQ(photoPlacement(m, PrintSettings{}, {0, 480}).mapped, LoEnglishRect{});
    EXPECT_EQ(photoPlacement(PrinterMetrics{}, PrintSettings{}, {640, 480}).mapped,
              LoEnglishRect{});
}

TEST(PrintLayout, ContactSheetColumnsAndLabelHeight) {
    struct Case {
        int dx, dy, printableWidth, columns, labelHeight;
    };
    const Case cases[] = {
        {300, 300, 2400, 6, 16},   // 8 inches: 2400 / 370 = 6.49
        {600, 600, 4800, 6, 16},   // the same at 600 dpi
        {300, 300, 369, 1, 16},    // below one column: still one
        {0, 0, 2400, 6, 16},       // no resolution: taken as 300
        {1200, 1200, 9600, 6, 16}, // above 600 dpi the label keeps its 0.16 inch
        {300, 600, 2400, 6, 33},   // the font is sized by dy, over the smaller resolution
    };
    for (const Case& c : cases) {
        PrinterMetrics m;
        m.dx = c.dx;
        m.dy = c.dy;
        m.printableWidth = c.printableWidth;
        const ContactSheetLayout sheet = contactSheetLayout(m);
        EXPECT_EQ(sheet.columns, c.columns) << c.dx << " dpi, " << c.printableWidth;
        EXPECT_EQ(sheet.labelHeight, c.labelHeight) << c.dx << " x " << c.dy << " dpi";
    }
}

// At 300 dpi cells are 5 x 74 = 370 printer pixels apart: 123 hundredths (1.23 inch), and
// record 31 of 6 columns is in column 1 of row 5.
TEST(PrintLayout, ContactSheetCellsStepBy74SixtiethsOfAnInch) {
    PrinterMetrics m;
    m.dx = 300;
    m.dy = 300;
    m.printableWidth = 2400;
    const ContactSheetLayout sheet = contactSheetLayout(m);
    const ContactSheetCell first = contactSheetCell(sheet, 0, {64, 48});
    EXPECT_EQ(first.thumbnail.mapped, (LoEnglishRect{0, 0, 106, -80}));
    EXPECT_EQ(first.labelBox.mapped, (LoEnglishRect{0, 0, 33, -33}));
    const ContactSheetCell sixth = contactSheetCell(sheet, 5, {64, 48});
    EXPECT_EQ(sixth.thumbnail.mapped.left, 1850 * 100 / 300);
    EXPECT_EQ(sixth.thumbnail.mapped.top, 0);
    const ContactSheetCell seventh = contactSheetCell(sheet, 6, {64, 48});
    EXPECT_EQ(seventh.thumbnail.mapped.left, 0);
    EXPECT_EQ(seventh.thumbnail.mapped.top, -123);
    const ContactSheetCell last = contactSheetCell(sheet, 31, {48, 64});
    EXPECT_EQ(last.thumbnail.mapped, (LoEnglishRect{123, -616, 123 + 80, -616 - 106}));
}

} // namespace
