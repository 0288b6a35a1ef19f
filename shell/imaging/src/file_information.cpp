// File information: the format name and bits per pixel of a picture file, found by the same
// reading and checks a load goes through.
#include "imaging_internal.h"

namespace imaging {

FileResult fileInformation(const QString& path, FileInformation& info) {
    QByteArray bytes;
    FileFormat format = FileFormat::Bmp;
    if (FileResult read = internal::readPictureFile(path, bytes, format); !read) {
        return read;
    }

    if (format == FileFormat::Jpeg) {
        const internal::TurboJpegHandle handle(tjInitDecompress());
        if (!handle) {
            return FileResult::failure(
                QStringLiteral("Cannot read %1: %2").arg(path, internal::turboJpegError(nullptr)));
        }
        internal::JpegHeader header;
        if (FileResult checked = internal::readJpegHeader(handle.get(), bytes, header, path);
            !checked) {
            return checked;
        }
        // Every JPEG the layer reads, grey and CMYK ones too, is delivered as 24-bit colour.
        info = FileInformation{FileFormat::Jpeg, QStringLiteral("JPEG"), 24, header.width,
                               header.height};
        return FileResult::success();
    }

    CDibImage image(0, 0, 0);
    if (FileResult checked = internal::readBmp(bytes, image, path); !checked) {
        return checked;
    }
    info = FileInformation{FileFormat::Bmp, QStringLiteral("BMP"), image.bitCount(), image.width(),
                           image.height()};
    return FileResult::success();
}

} // namespace imaging
