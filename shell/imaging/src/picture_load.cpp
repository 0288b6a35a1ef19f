// Load and load with bit depth: a picture file into a library bitmap, by the format the file
// was found to hold, always as 24-bit pixels.
#include "imaging_internal.h"

namespace imaging {

FileResult loadWithBitDepth(const QString& path, int bitsPerPixel, ImagingBitmap& bitmap,
                            RowOrder jpegRows) {
    bitmap.free();
    QByteArray bytes;
    FileFormat format = FileFormat::Bmp;
    if (FileResult read = internal::readPictureFile(path, bytes, format); !read) {
        return read;
    }
    if (bitsPerPixel != 0 && bitsPerPixel != 24) {
        return FileResult::failure(
            QStringLiteral("%1 opens with 24 bits per pixel, not %2").arg(path).arg(bitsPerPixel));
    }
    switch (format) {
    case FileFormat::Jpeg:
        return decodeJpeg(bytes, bitmap, jpegRows, path);
    case FileFormat::Png:
        return internal::readPng(bytes, bitmap, path);
    case FileFormat::Bmp:
        break;
    }
    return internal::readBmp(bytes, bitmap, path);
}

// Depth 0 switches off the depth check, so the picture opens with whatever depth the load finds.
FileResult load(const QString& path, ImagingBitmap& bitmap, RowOrder jpegRows) {
    return loadWithBitDepth(path, 0, bitmap, jpegRows);
}

} // namespace imaging
