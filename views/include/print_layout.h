// Where the printed pages put things, as plain arithmetic without a printer: the photo page in
// its three paper layouts and the index's contact sheet. Placements are computed in printer
// pixels from the top-left corner of the printable area, then converted into a mapping of 0.01
// inch per unit with y growing upward (the page is drawn in that mapping), and from there into
// device pixels for the painter.
#ifndef LUMETTA_PRINT_LAYOUT_H
#define LUMETTA_PRINT_LAYOUT_H

#include "print_settings.h"

#include <QRectF>
#include <QSize>
#include <cstdint>

class QPageLayout;

// The printer's metrics, in its pixels.
struct PrinterMetrics {
    int dx = 0;              // horizontal resolution, pixels per inch
    int dy = 0;              // vertical resolution, pixels per inch
    int printableWidth = 0;  // HR: width of the printable area
    int printableHeight = 0; // height of the printable area
    int pageWidth = 0;       // PW: physical page width
    int pageHeight = 0;      // PH: physical page height
    int offsetX = 0;         // OX: left edge of the printable area on the physical page
    int offsetY = 0;         // OY: top edge of the printable area on the physical page
};

// The metrics of a page layout printed at dpiX x dpiY: the full page and the printable area
// (the page inside its margins) in whole printer pixels. With equal resolutions these are the
// rectangles QPageLayout gives for that resolution, which a printer's paint device reports.
PrinterMetrics printerMetricsOf(const QPageLayout& layout, int dpiX, int dpiY);

// A rectangle in the 0.01-inch mapping: origin at the top-left corner of the printable area, x
// to the right, y upward, so everything on the page has y <= 0 and top >= bottom.
struct LoEnglishRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return top - bottom; }
    friend bool operator==(const LoEnglishRect&, const LoEnglishRect&) = default;
};

// A placement on the page: in the 0.01-inch mapping, and the same rectangle in device pixels
// (y downward from the printable area's top-left corner, as a painter on the printer sees it).
struct PagePlacement {
    LoEnglishRect mapped;
    QRectF device;
};

// The device-pixel rectangle of a rectangle of the 0.01-inch mapping.
QRectF devicePixelsOf(const LoEnglishRect& rect, const PrinterMetrics& metrics);

// The photo page: where a photo of `photo` pixels prints under `settings`.
//
// A4 paper mode, 200 photo pixels per inch: with pw = w dx / 200, G = (PW - 2 pw) / 3; the left
// column starts at x = G - (PW - HR) / 2, the right one at x = HR / 2 + G / 2; rows 0 to 3 start
// at y = 0, 1600 dy / 600, 3200 dy / 600 and 4800 dy / 600. printPosition picks column
// (position mod 2) and row (position div 2).
// A6 paper mode, 180 photo pixels per inch, centred on the physical page:
// x = (PW - w dx / 180) / 2 - OX, y = (PH - h dy / 180) / 2 - OY.
// Other paper mode, 200 photo pixels per inch: x = printLeftMargin dx, y = printTopMargin dy.
//
// The printed size is the photo's size in 0.01-inch units, (int)(w 100 / dx), multiplied by
// dx / 200 (or dx / 180) and truncated again, and the same with dy for the height; the corner is
// converted with (int)(x 100 / dx) and (int)(y 100 / dy).
//
// Two guards keep the whole photo on the page. Settings out of range (a damaged TARN.CFG) are
// first replaced by their defaults (sanitizedPrintSettings). Then, when the photo would run past
// an edge of the printable area: a photo larger than the printable area is scaled down, keeping
// its proportions, until it fits (an A6 print is then centred on the paper again with its new
// size); and a corner that would leave part of it outside is moved just far enough to bring it
// inside. A photo the layout keeps on the page is not touched. An empty photo, or metrics
// without a printable area, give an empty placement at the corner.
PagePlacement photoPlacement(const PrinterMetrics& metrics, const PrintSettings& settings,
                             QSize photo);

// The contact sheet of the index: every record's thumbnail in columns of 74/60 inch.
// The label font is (600 / m) x 2 points, m the smaller resolution, sized in printer pixels and
// then used in the 0.01-inch mapping: (int)((600 / m) 2 dy / 72) units, about 16 (0.16 inch)
// whatever the resolution. The quotient is taken as a real number, so that a printer above
// 600 pixels per inch still gets the same height instead of a font of 0 points.
struct ContactSheetLayout {
    int dx = 300; // the metrics' resolutions, a 0 (or a negative one) taken as 300
    int dy = 300;
    int columns = 1;     // (int)(HR / (sx 74)) with sx = dx / 60; at least 1
    int labelHeight = 0; // the label font's height in 0.01-inch units
};
ContactSheetLayout contactSheetLayout(const PrinterMetrics& metrics);

// One record's cell: its thumbnail of `thumbnail` pixels printed at 60 pixels per inch, with
// its corner at x = (i mod columns) (int)sx 74 and y = (i div columns) (int)sy 74 printer
// pixels, and the box of its label, 100 x 100 printer pixels at the same corner.
struct ContactSheetCell {
    PagePlacement thumbnail;
    PagePlacement labelBox;
};
ContactSheetCell contactSheetCell(const ContactSheetLayout& sheet, std::uint32_t i,
                                  QSize thumbnail);

#endif
