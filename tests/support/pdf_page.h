// Test support for printed pages: a printer set to print into a PDF file at a known resolution,
// the page rasterised by pdftoppm at 100 pixels per inch (one raster pixel is 0.01 inch of
// paper), and the boxes of the pixels of a grey range found on it, in inches from the paper's
// top-left corner. Header-only; the views' and the shell's tests include it.
#ifndef LUMETTA_TESTS_PDF_PAGE_H
#define LUMETTA_TESTS_PDF_PAGE_H

#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRect>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace test_support {

// The raster's resolution: one raster pixel is 0.01 inch of paper.
inline constexpr int kRasterDpi = 100;

// A box on the paper, in inches from its top-left corner.
struct PaperBox {
    double left = 0, top = 0, right = 0, bottom = 0;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
};

// Sets `printer` to print into the PDF file `pdf` at `dpi` on paper `size` in portrait, with
// the printer's margins `margins` in inches (left, top, right, bottom): what a user chooses in
// the print dialog to print into a file.
inline void printIntoPdf(QPrinter& printer, const QString& pdf, QPageSize::PageSizeId size,
                         QMarginsF margins, int dpi) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setResolution(dpi);
    printer.setPageLayout(QPageLayout(QPageSize(size), QPageLayout::Portrait, margins,
                                      QPageLayout::Inch, QMarginsF()));
    EXPECT_EQ(printer.resolution(), dpi);
}

// The first page of `pdf` rasterised at kRasterDpi as 8-bit grey; null (with a test failure)
// when pdftoppm fails. The raster is written beside the PDF.
inline QImage rasterisePdf(const QString& pdf) {
    const QString base = pdf + QStringLiteral(".raster");
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QString::number(kRasterDpi), QStringLiteral("-gray"),
                    QStringLiteral("-singlefile"), pdf, base});
    if (!pdftoppm.waitForFinished(30000) || pdftoppm.exitCode() != 0) {
        ADD_FAILURE() << "pdftoppm failed: " << pdftoppm.readAllStandardError().toStdString();
        return QImage();
    }
    QImage page(base + QStringLiteral(".pgm"));
    EXPECT_FALSE(page.isNull());
    return page.convertToFormat(QImage::Format_Grayscale8);
}

// The number of pages of `pdf` as pdfinfo reports it; -1 when it cannot tell.
inline int pdfPageCount(const QString& pdf) {
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {pdf});
    if (!pdfinfo.waitForFinished(30000) || pdfinfo.exitCode() != 0) {
        return -1;
    }
    for (const QByteArray& line : pdfinfo.readAllStandardOutput().split('\n')) {
        if (line.startsWith("Pages:")) {
            return line.mid(6).trimmed().toInt();
        }
    }
    return -1;
}

inline int greyAt(const QImage& page, int x, int y) {
    return page.constScanLine(y)[x];
}

// The box of the pixels inside `area` (raster pixels, the whole page when empty) whose grey
// lies in [low, high]; empty when there are none.
inline PaperBox boxOf(const QImage& page, int low, int high, QRect area = QRect()) {
    if (area.isEmpty()) {
        area = page.rect();
    }
    area = area.intersected(page.rect());
    int left = std::numeric_limits<int>::max(), top = left, right = -1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const int g = greyAt(page, x, y);
            if (g >= low && g <= high) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return PaperBox{};
    }
    return PaperBox{left / double(kRasterDpi), top / double(kRasterDpi),
                    (right + 1) / double(kRasterDpi), (bottom + 1) / double(kRasterDpi)};
}

} // namespace test_support

#endif
