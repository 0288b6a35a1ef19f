// Reading JPEG pictures with TurboJPEG: the header is read and checked against the layer's
// limits first, then the pixels are decoded into a buffer made for exactly the size the header
// gives. Grey pictures are decoded straight to blue-green-red; CMYK (and YCCK) pictures, which
// TurboJPEG decodes only to CMYK, are turned into blue-green-red here. A picture whose EXIF
// orientation says it was taken on its side or upside down is turned upright.
#include "imaging_internal.h"

#include <cstdlib>

namespace imaging {

namespace internal {

QString turboJpegError(tjhandle handle) {
    return QString::fromLocal8Bit(tjGetErrorStr2(handle));
}

FileResult readJpegHeader(tjhandle handle, QByteArrayView bytes, JpegHeader& header,
                          const QString& name) {
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (tjDecompressHeader3(handle, reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<unsigned long>(bytes.size()), &width, &height, &subsampling,
                            &colorspace) != 0) {
        return FileResult::failure(QStringLiteral("%1 cannot be read as a JPEG picture: %2")
                                       .arg(name, turboJpegError(handle)));
    }
    const long long pixels = static_cast<long long>(width) * height;
    if (width <= 0 || height <= 0) {
        return FileResult::failure(QStringLiteral("%1 claims a picture of %2 x %3 pixels")
                                       .arg(name)
                                       .arg(width)
                                       .arg(height));
    }
    if (FileResult fits = checkPixelLimit(width, height, name); !fits) {
        return fits;
    }
    if (pixels > static_cast<long long>(bytes.size()) * kMaxJpegPixelsPerByte) {
        return FileResult::failure(QStringLiteral("%1 claims %2 x %3 pixels in only %4 bytes")
                                       .arg(name)
                                       .arg(width)
                                       .arg(height)
                                       .arg(bytes.size()));
    }
    header.width = width;
    header.height = height;
    header.colorspace = colorspace;
    return FileResult::success();
}

} // namespace internal

namespace {

using internal::JpegHeader;
using internal::TurboJpegHandle;

struct FreeDeleter {
    void operator()(std::uint8_t* block) const { std::free(block); }
};
using MallocBlock = std::unique_ptr<std::uint8_t, FreeDeleter>;

// Inverted CMYK, as JPEG files hold it (0 = full ink), to blue, green, red: each colour is its
// ink value scaled by the black value, rounded.
void cmykRowToBgr(const std::uint8_t* cmyk, std::uint8_t* bgr, int width) {
    for (int x = 0; x < width; ++x) {
        const unsigned c = cmyk[0];
        const unsigned m = cmyk[1];
        const unsigned y = cmyk[2];
        const unsigned k = cmyk[3];
        bgr[0] = static_cast<std::uint8_t>((y * k + 127) / 255);
        bgr[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
        bgr[2] = static_cast<std::uint8_t>((c * k + 127) / 255);
        cmyk += 4;
        bgr += 3;
    }
}

bool isCmyk(int colorspace) {
    return colorspace == TJCS_CMYK || colorspace == TJCS_YCCK;
}

} // namespace

FileResult decodeJpeg(QByteArrayView bytes, ImagingBitmap& bitmap, RowOrder rows,
                      const QString& name) {
    bitmap.free();
    const TurboJpegHandle handle(tjInitDecompress());
    if (!handle) {
        return FileResult::failure(
            QStringLiteral("Cannot read %1: %2").arg(name, internal::turboJpegError(nullptr)));
    }
    JpegHeader header;
    if (FileResult checked = internal::readJpegHeader(handle.get(), bytes, header, name);
        !checked) {
        return checked;
    }

    const int width = header.width;
    const int height = header.height;
    const qsizetype rowBytes = CDibImage::RowBytes(width, 24);
    const auto* jpeg = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto jpegSize = static_cast<unsigned long>(bytes.size());
    // A warning means damaged or truncated data (the decoder would fill the rest with grey):
    // such a file is refused rather than shown half made up. The scan limit stops a file made
    // of thousands of tiny progressive scans from taking minutes to decode.
    const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS |
                      (rows == RowOrder::BottomRowFirst ? TJFLAG_BOTTOMUP : 0);

    MallocBlock pixels(internal::allocatePixels24(width, height));
    if (!pixels) {
        return FileResult::failure(QStringLiteral("Not enough memory to open %1").arg(name));
    }
    int decoded = -1;
    if (!isCmyk(header.colorspace)) {
        decoded = tjDecompress2(handle.get(), jpeg, jpegSize, pixels.get(), width,
                                static_cast<int>(rowBytes), height, TJPF_BGR, flags);
    } else {
        const std::size_t cmykRowBytes = static_cast<std::size_t>(width) * 4;
        MallocBlock cmyk(static_cast<std::uint8_t*>(
            std::malloc(cmykRowBytes * static_cast<std::size_t>(height))));
        if (!cmyk) {
            return FileResult::failure(QStringLiteral("Not enough memory to open %1").arg(name));
        }
        decoded = tjDecompress2(handle.get(), jpeg, jpegSize, cmyk.get(), width,
                                static_cast<int>(cmykRowBytes), height, TJPF_CMYK, flags);
        if (decoded == 0) {
            for (int y = 0; y < height; ++y) {
                cmykRowToBgr(cmyk.get() + y * cmykRowBytes, pixels.get() + y * rowBytes, width);
            }
        }
    }
    if (decoded != 0) {
        return FileResult::failure(QStringLiteral("%1 is not a whole JPEG picture: %2")
                                       .arg(name, internal::turboJpegError(handle.get())));
    }
    bitmap.adopt(pixels.release(), width, height, 24, rows);
    // A phone's or camera's picture taken on its side or upside down is turned upright.
    if (!internal::applyOrientation(bitmap, internal::jpegOrientation(bytes))) {
        bitmap.free();
        return FileResult::failure(QStringLiteral("Not enough memory to open %1").arg(name));
    }
    return FileResult::success();
}

} // namespace imaging
