// The photo page and the contact sheet as arithmetic on printer metrics. Every product is formed
// in 64 bits, so no resolution or photo size the program can meet overflows it.
#include "print_layout.h"

#include <QPageLayout>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using Wide = std::int64_t;

// Photo pixels per inch of the three paper layouts.
constexpr Wide kA4PixelsPerInch = 200;
constexpr Wide kA6PixelsPerInch = 180;
constexpr Wide kOtherPixelsPerInch = 200;
// A4 rows start every 1600 / 600 inch.
constexpr Wide kA4RowPitch = 1600;
constexpr Wide kA4RowPitchPerInch = 600;
// Contact sheet: thumbnails at 60 pixels per inch, cells 74 / 60 inch apart, labels in a box of
// 100 x 100 printer pixels.
constexpr Wide kThumbnailPixelsPerInch = 60;
constexpr int kCellPitch = 74;
constexpr Wide kLabelBoxPixels = 100;
constexpr int kFallbackResolution = 300;
// 0.01-inch units per inch.
constexpr Wide kUnitsPerInch = 100;

int toInt(Wide value) {
    return static_cast<int>(std::clamp<Wide>(value, std::numeric_limits<int>::min() / 2,
                                             std::numeric_limits<int>::max() / 2));
}

// A rectangle given by its top-left corner (y downward) and size, all in 0.01-inch units, in
// the y-upward mapping.
PagePlacement placed(Wide left, Wide down, Wide width, Wide height, const PrinterMetrics& metrics) {
    PagePlacement placement;
    placement.mapped = {toInt(left), toInt(-down), toInt(left + width), toInt(-(down + height))};
    placement.device = devicePixelsOf(placement.mapped, metrics);
    return placement;
}

} // namespace

PrinterMetrics printerMetricsOf(const QPageLayout& layout, int dpiX, int dpiY) {
    QRect page;
    QRect printable;
    if (dpiX == dpiY) {
        // Exactly the rectangles a printer's paint device reports at this resolution.
        page = layout.fullRectPixels(dpiX);
        printable = layout.paintRectPixels(dpiX);
    } else {
        const QRectF pagePoints = layout.fullRect(QPageLayout::Point);
        const QRectF printablePoints = layout.paintRect(QPageLayout::Point);
        const auto toPixels = [](const QRectF& points, int x, int y) {
            const int left = static_cast<int>(std::lround(points.left() * x / 72.0));
            const int top = static_cast<int>(std::lround(points.top() * y / 72.0));
            const int right = static_cast<int>(std::lround(points.right() * x / 72.0));
            const int bottom = static_cast<int>(std::lround(points.bottom() * y / 72.0));
            return QRect(left, top, right - left, bottom - top);
        };
        page = toPixels(pagePoints, dpiX, dpiY);
        printable = toPixels(printablePoints, dpiX, dpiY);
    }
    PrinterMetrics metrics;
    metrics.dx = dpiX;
    metrics.dy = dpiY;
    metrics.pageWidth = page.width();
    metrics.pageHeight = page.height();
    metrics.offsetX = printable.left();
    metrics.offsetY = printable.top();
    metrics.printableWidth = printable.width();
    metrics.printableHeight = printable.height();
    return metrics;
}

QRectF devicePixelsOf(const LoEnglishRect& rect, const PrinterMetrics& metrics) {
    const double sx = metrics.dx / 100.0;
    const double sy = metrics.dy / 100.0;
    return QRectF(rect.left * sx, -rect.top * sy, rect.width() * sx, rect.height() * sy);
}

PagePlacement photoPlacement(const PrinterMetrics& metrics, const PrintSettings& settings,
                             QSize photo) {
    const Wide dx = metrics.dx;
    const Wide dy = metrics.dy;
    const Wide w = photo.width();
    const Wide h = photo.height();
    if (w <= 0 || h <= 0 || dx <= 0 || dy <= 0 || metrics.printableWidth <= 0 ||
        metrics.printableHeight <= 0) {
        return placed(0, 0, 0, 0, metrics);
    }
    const PrintSettings valid = sanitizedPrintSettings(settings);
    const Wide PW = metrics.pageWidth;
    const Wide PH = metrics.pageHeight;
    const Wide HR = metrics.printableWidth;

    // The corner in printer pixels, as each paper layout places it.
    Wide x = 0;
    Wide y = 0;
    Wide perInch = kA4PixelsPerInch;
    switch (valid.printPaperMode) {
    case PaperA6:
        perInch = kA6PixelsPerInch;
        x = (PW - w * dx / kA6PixelsPerInch) / 2 - metrics.offsetX;
        y = (PH - h * dy / kA6PixelsPerInch) / 2 - metrics.offsetY;
        break;
    case PaperOther:
        perInch = kOtherPixelsPerInch;
        // Margins are 0..100 inches here, so the products stay far inside 64 bits.
        x = static_cast<Wide>(static_cast<double>(valid.printLeftMargin) * static_cast<double>(dx));
        y = static_cast<Wide>(static_cast<double>(valid.printTopMargin) * static_cast<double>(dy));
        break;
    default: {
        // The equal gap left of, between and right of two photos across the physical width.
        const Wide gap = (PW - 2 * (w * dx / kA4PixelsPerInch)) / 3;
        const Wide column = valid.printPosition % 2;
        const Wide row = valid.printPosition / 2;
        x = column == 0 ? gap - (PW - HR) / 2 : HR / 2 + gap / 2;
        y = row * kA4RowPitch * dy / kA4RowPitchPerInch;
        break;
    }
    }

    // Size and corner in 0.01-inch units, each step truncated.
    Wide width = w * kUnitsPerInch / dx * dx / perInch;
    Wide height = h * kUnitsPerInch / dy * dy / perInch;
    Wide left = x * kUnitsPerInch / dx;
    Wide down = y * kUnitsPerInch / dy;

    // Keep the whole photo on the printable area: shrink what is larger than the area (an A6
    // print is then centred again with its new size), then move a corner that would leave part
    // of it outside.
    const Wide areaWidth = HR * kUnitsPerInch / dx;
    const Wide areaHeight = Wide{metrics.printableHeight} * kUnitsPerInch / dy;
    if (width > areaWidth || height > areaHeight) {
        // The products are formed in double precision: exact for any real page and photo,
        // and free of overflow for absurd metrics.
        const double wide = static_cast<double>(width);
        const double high = static_cast<double>(height);
        if (wide * static_cast<double>(areaHeight) >= high * static_cast<double>(areaWidth)) {
            height = static_cast<Wide>(high * static_cast<double>(areaWidth) / wide);
            width = areaWidth;
        } else {
            width = static_cast<Wide>(wide * static_cast<double>(areaHeight) / high);
            height = areaHeight;
        }
        if (valid.printPaperMode == PaperA6) {
            left = ((PW - width * dx / kUnitsPerInch) / 2 - metrics.offsetX) * kUnitsPerInch / dx;
            down = ((PH - height * dy / kUnitsPerInch) / 2 - metrics.offsetY) * kUnitsPerInch / dy;
        }
    }
    left = std::clamp<Wide>(left, 0, std::max<Wide>(0, areaWidth - width));
    down = std::clamp<Wide>(down, 0, std::max<Wide>(0, areaHeight - height));
    return placed(left, down, width, height, metrics);
}

ContactSheetLayout contactSheetLayout(const PrinterMetrics& metrics) {
    ContactSheetLayout sheet;
    sheet.dx = metrics.dx > 0 ? metrics.dx : kFallbackResolution;
    sheet.dy = metrics.dy > 0 ? metrics.dy : kFallbackResolution;
    const int m = std::min(sheet.dx, sheet.dy);
    const double sx = sheet.dx / 60.0;
    // A printable width below one column still prints one column.
    const double columns = metrics.printableWidth / (sx * kCellPitch);
    sheet.columns = columns >= 1.0 ? static_cast<int>(std::min(columns, 1.0e6)) : 1;
    sheet.labelHeight = static_cast<int>(600.0 / m * 2.0 * sheet.dy / 72.0);
    return sheet;
}

ContactSheetCell contactSheetCell(const ContactSheetLayout& sheet, std::uint32_t i,
                                  QSize thumbnail) {
    PrinterMetrics metrics;
    metrics.dx = sheet.dx;
    metrics.dy = sheet.dy;
    const Wide dx = sheet.dx;
    const Wide dy = sheet.dy;
    // Whole printer pixels per 1/60 inch; at least 1 so that a very coarse printer still
    // spreads the cells out.
    const Wide stepX = std::max<Wide>(1, static_cast<Wide>(dx / 60.0)) * kCellPitch;
    const Wide stepY = std::max<Wide>(1, static_cast<Wide>(dy / 60.0)) * kCellPitch;
    const Wide columns = std::max(sheet.columns, 1);
    const Wide x = (Wide{i} % columns) * stepX;
    const Wide y = (Wide{i} / columns) * stepY;
    const Wide left = x * kUnitsPerInch / dx;
    const Wide down = y * kUnitsPerInch / dy;
    const Wide width = std::max(0, thumbnail.width()) * kUnitsPerInch / kThumbnailPixelsPerInch;
    const Wide height = std::max(0, thumbnail.height()) * kUnitsPerInch / kThumbnailPixelsPerInch;
    ContactSheetCell cell;
    cell.thumbnail = placed(left, down, width, height, metrics);
    cell.labelBox = placed(left, down, kLabelBoxPixels * kUnitsPerInch / dx,
                           kLabelBoxPixels * kUnitsPerInch / dy, metrics);
    return cell;
}
