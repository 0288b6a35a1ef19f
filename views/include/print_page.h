// Drawing the printed pages. Each page is a function of the printer metrics, the settings and
// the pictures, drawn onto any painter whose origin is the top-left corner of the printable
// area and whose unit is one printer pixel: a QPrinter's painter (not in full-page mode), a
// QPdfWriter's, or an image's for a test. Nothing is drawn but the photo, or the thumbnails and
// their labels: no background, frames or names.
#ifndef LUMETTA_PRINT_PAGE_H
#define LUMETTA_PRINT_PAGE_H

#include "dib_image.h"
#include "photo_store.h"
#include "print_layout.h"
#include "print_settings.h"

#include <QFont>
#include <QStringList>

class QPainter;
class QPrinter;

// The metrics of a printer: its resolution, its page and the printable area of its page layout.
PrinterMetrics printerMetricsOf(const QPrinter& printer);

// The photo page: the whole photo stretched with plain copy (no smoothing) into the rectangle
// of photoPlacement. An empty photo draws nothing.
void paintPhotoPage(QPainter& painter, const PrinterMetrics& metrics, const PrintSettings& settings,
                    const CDibImage& photo);

// The contact sheet: for every record 0 to photoCount - 1 (whatever rows the index view shows)
// its thumbnail at 60 pixels per inch, then its label "%2d " with the record's position + 1,
// white on opaque black, at the top-left corner of its cell (contactSheetCell). Records whose
// cells fall below the page are cut off: the sheet is one page. A record without a thumbnail
// still gets its label.
void paintContactSheet(QPainter& painter, const PrinterMetrics& metrics, const PhotoStore& store);

// The families asked for the contact sheet's labels, best first: "Times New Roman", then the
// serif families a Linux system is likely to have in its place.
QStringList contactSheetFontFamilies();
// The label font with a pixel size of `pixelSize` painter units; the platform picks the nearest
// serif family when none of contactSheetFontFamilies() is installed.
QFont contactSheetFont(int pixelSize);

// One print job of one page on `printer`: false when the printer could not be opened for
// painting (nothing printed).
bool printPhotoPage(QPrinter& printer, const PrintSettings& settings, const CDibImage& photo);
bool printContactSheet(QPrinter& printer, const PhotoStore& store);

#endif
