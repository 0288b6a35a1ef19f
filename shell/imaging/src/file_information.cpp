// File information: the format name and bits per pixel of a picture file, found by the same
// reading and checks a load goes through, without decoding the pixels.
#include "imaging_internal.h"

#include <utility>

namespace imaging {

FileResult fileInformation(const QString& path, FileInformation& info) {
    QByteArray bytes;
    FileFormat format = FileFormat::Bmp;
    if (FileResult read = internal::readPictureFile(path, bytes, format); !read) {
        return read;
    }

    // Every picture the layer reads is delivered as 24-bit colour.
    switch (format) {
    case FileFormat::Jpeg: {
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
        int width = header.width;
        int height = header.height;
        if (internal::orientationSwapsSides(internal::jpegOrientation(bytes))) {
            std::swap(width, height);
        }
        info = FileInformation{FileFormat::Jpeg, QStringLiteral("JPEG"), 24, width, height};
        return FileResult::success();
    }
    case FileFormat::Png: {
        int width = 0;
        int height = 0;
        if (FileResult checked = internal::readPngSize(bytes, width, height, path); !checked) {
            return checked;
        }
        info = FileInformation{FileFormat::Png, QStringLiteral("PNG"), 24, width, height};
        return FileResult::success();
    }
    case FileFormat::Bmp:
        break;
    }
    internal::BmpLayout layout;
    if (FileResult checked = internal::readBmpLayout(bytes, layout, path); !checked) {
        return checked;
    }
    if (FileResult checked = internal::checkBmpPixels(layout, bytes, path); !checked) {
        return checked;
    }
    info = FileInformation{FileFormat::Bmp, QStringLiteral("BMP"), 24, layout.width, layout.height};
    return FileResult::success();
}

} // namespace imaging
