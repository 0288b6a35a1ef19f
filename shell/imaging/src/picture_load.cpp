// Load and load with bit depth: a picture file into a library bitmap, by the format the file
// was found to hold. BMP files are read by CDibImage, JPEG files by the JPEG reader.
#include "imaging_internal.h"

#include <QBuffer>
#include <utility>

namespace imaging {

namespace internal {

// CDibImage::Read takes a device, so the bytes are presented through a buffer in memory. Read is
// tried only once that buffer is open.
FileResult readBmp(const QByteArray& bytes, CDibImage& image, const QString& name) {
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly) || !image.Read(buffer)) {
        return FileResult::failure(
            QStringLiteral("%1 is not a whole BMP picture the program can read").arg(name));
    }
    return FileResult::success();
}

} // namespace internal

// `bitsPerPixel` is a demand, not a conversion: 0 accepts the depth the file has, while asking for
// 8 fails on a 24-bit BMP. `jpegRows` affects JPEG files only, as BMP rows are always adopted
// bottom row first.
FileResult loadWithBitDepth(const QString& path, int bitsPerPixel, ImagingBitmap& bitmap,
                            RowOrder jpegRows) {
    // The old picture goes first, so after any failure below the bitmap is empty and does not
    // still show the previous file.
    bitmap.free();
    QByteArray bytes;
    FileFormat format = FileFormat::Bmp;
    if (FileResult read = internal::readPictureFile(path, bytes, format); !read) {
        return read;
    }

    if (format == FileFormat::Jpeg) {
        // Checked before decoding, so a wrong depth costs no pixel work.
        if (bitsPerPixel != 0 && bitsPerPixel != 24) {
            return FileResult::failure(
                QStringLiteral("%1 is a JPEG picture and opens with 24 bits per pixel, not %2")
                    .arg(path)
                    .arg(bitsPerPixel));
        }
        return decodeJpeg(bytes, bitmap, jpegRows, path);
    }

    CDibImage image(0, 0, 0);
    if (FileResult read = internal::readBmp(bytes, image, path); !read) {
        return read;
    }
    if (bitsPerPixel != 0 && bitsPerPixel != image.bitCount()) {
        return FileResult::failure(QStringLiteral("%1 has %2 bits per pixel, not %3")
                                       .arg(path)
                                       .arg(image.bitCount())
                                       .arg(bitsPerPixel));
    }
    // The colour table is whatever follows the info header. It is copied because `image` and its
    // header are gone once this function returns.
    const QByteArray colorTable(reinterpret_cast<const char*>(image.header) +
                                    CDibImage::kInfoHeaderBytes,
                                image.headerBytes() - CDibImage::kInfoHeaderBytes);
    // The block moves to the bitmap without a copy. Setting image.bits to null leaves the bitmap
    // as its one holder when `image` is destroyed.
    bitmap.adopt(std::exchange(image.bits, nullptr), image.width(), image.height(),
                 image.bitCount(), RowOrder::BottomRowFirst, colorTable);
    return FileResult::success();
}

// Depth 0 switches off the depth check, so the picture opens with whatever depth the load finds.
FileResult load(const QString& path, ImagingBitmap& bitmap, RowOrder jpegRows) {
    return loadWithBitDepth(path, 0, bitmap, jpegRows);
}

} // namespace imaging
