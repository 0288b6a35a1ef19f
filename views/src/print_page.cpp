// The photo page and the contact sheet drawn in the 0.01-inch mapping: the painter is scaled so
// that one unit is 0.01 inch, and the mapping's y-upward rectangles are drawn with y negated,
// which keeps pictures and text upright.
#include "print_page.h"

#include "string_table.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace {

// Applies the 0.01-inch scale to the painter (state saved and restored by the caller).
void useHundredthsOfInch(QPainter& painter, int dx, int dy) {
    painter.scale(dx / 100.0, dy / 100.0);
}

// A rectangle of the mapping as the scaled painter draws it: y downward.
QRect downward(const LoEnglishRect& rect) {
    return QRect(rect.left, -rect.top, rect.width(), rect.height());
}

void drawWhole(QPainter& painter, const CDibImage& picture, const QRect& destination) {
    if (destination.width() <= 0 || destination.height() <= 0) {
        return;
    }
    (void)picture.Stretch(painter, QRect(0, 0, picture.width(), picture.height()), destination);
}

} // namespace

PrinterMetrics printerMetricsOf(const QPrinter& printer) {
    return printerMetricsOf(printer.pageLayout(), printer.resolution(), printer.resolution());
}

void paintPhotoPage(QPainter& painter, const PrinterMetrics& metrics, const PrintSettings& settings,
                    const CDibImage& photo) {
    if (photo.isEmpty() || photo.bits == nullptr) {
        return;
    }
    const PagePlacement placement =
        photoPlacement(metrics, settings, QSize(photo.width(), photo.height()));
    painter.save();
    useHundredthsOfInch(painter, metrics.dx, metrics.dy);
    drawWhole(painter, photo, downward(placement.mapped));
    painter.restore();
}

QStringList contactSheetFontFamilies() {
    return {QString::fromLatin1(strings::kContactSheetFont),
            QStringLiteral("Liberation Serif"),
            QStringLiteral("Tinos"),
            QStringLiteral("Nimbus Roman"),
            QStringLiteral("FreeSerif"),
            QStringLiteral("DejaVu Serif"),
            QStringLiteral("Noto Serif")};
}

QFont contactSheetFont(int pixelSize) {
    QFont font;
    // The first installed family of the list; with none of them the style hint lets the
    // platform choose its own serif face.
    for (const QString& family : contactSheetFontFamilies()) {
        if (QFontDatabase::hasFamily(family)) {
            font.setFamily(family);
            break;
        }
    }
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(std::max(1, pixelSize));
    return font;
}

void paintContactSheet(QPainter& painter, const PrinterMetrics& metrics, const PhotoStore& store) {
    const ContactSheetLayout sheet = contactSheetLayout(metrics);
    painter.save();
    useHundredthsOfInch(painter, sheet.dx, sheet.dy);
    painter.setFont(contactSheetFont(sheet.labelHeight));
    const std::uint32_t count = std::min(store.photoCount, kPhotoStoreCapacity);
    for (std::uint32_t i = 0; i < count; ++i) {
        const PhotoRecord& record = store.records[i];
        const CDibImage* thumbnail = record.hasThumbnail ? record.thumbnail.get() : nullptr;
        const QSize size = thumbnail != nullptr && !thumbnail->isEmpty()
                               ? QSize(thumbnail->width(), thumbnail->height())
                               : QSize();
        const ContactSheetCell cell = contactSheetCell(sheet, i, size);
        if (thumbnail != nullptr && thumbnail->bits != nullptr) {
            drawWhole(painter, *thumbnail, downward(cell.thumbnail.mapped));
        }
        // The label's opaque background covers exactly the text's box.
        const QString label = QString::asprintf(strings::kContactSheetLabelFormat, int(i) + 1);
        const QRect box = downward(cell.labelBox.mapped);
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine;
        const QRectF textBox = painter.boundingRect(QRectF(box), flags, label);
        painter.fillRect(textBox, Qt::black);
        painter.setPen(Qt::white);
        painter.drawText(textBox, flags, label);
    }
    painter.restore();
}

bool printPhotoPage(QPrinter& printer, const PrintSettings& settings, const CDibImage& photo) {
    const PrinterMetrics metrics = printerMetricsOf(printer);
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    paintPhotoPage(painter, metrics, settings, photo);
    return painter.end();
}

bool printContactSheet(QPrinter& printer, const PhotoStore& store) {
    const PrinterMetrics metrics = printerMetricsOf(printer);
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    paintContactSheet(painter, metrics, store);
    return painter.end();
}
