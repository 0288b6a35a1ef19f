// What the imaging layer's sources share: the one place that decides a file's format, reading a
// picture file whole, owning TurboJPEG handles and buffers, and a read-only view of 24-bit
// pixels for the encoders.
#ifndef LUMETTA_IMAGING_INTERNAL_H
#define LUMETTA_IMAGING_INTERNAL_H

#include "imaging.h"

#include <turbojpeg.h>

#include <QByteArray>
#include <QString>
#include <memory>

namespace imaging::internal {

// Decides what the file holds from its first bytes `head` (the first 8 are looked at), whatever
// the extension of `path` (which only names the file in the reason). False, with the reason in
// `why`, for anything the layer does not read.
bool decideFileFormat(const QByteArray& head, const QString& path, FileFormat& format,
                      QString& why);

// Reads the whole file at `path` into `bytes` and decides its format. Fails for a file that
// cannot be opened, is empty, is larger than kMaxFileBytes or holds no format the layer reads.
FileResult readPictureFile(const QString& path, QByteArray& bytes, FileFormat& format);

// A JPEG header as the decoder reports it, after the layer's limits were checked.
struct JpegHeader {
    int width = 0;
    int height = 0;
    int colorspace = TJCS_YCbCr; // TJCS_*
};
// Reads and checks the header of the JPEG in `bytes` with the decompressor `handle`, without
// decoding any pixels: the decoder must understand it (8-bit samples), and its size must lie
// within kMaxPixels and kMaxJpegPixelsPerByte for the number of bytes.
FileResult readJpegHeader(tjhandle handle, QByteArrayView bytes, JpegHeader& header,
                          const QString& name);

// Reads the BMP in `bytes` through CDibImage::Read; the image is empty on failure.
FileResult readBmp(const QByteArray& bytes, CDibImage& image, const QString& name);

struct TurboJpegDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using TurboJpegHandle = std::unique_ptr<void, TurboJpegDeleter>;

struct TurboJpegBufferDeleter {
    void operator()(unsigned char* buffer) const { tjFree(buffer); }
};
using TurboJpegBuffer = std::unique_ptr<unsigned char, TurboJpegBufferDeleter>;

// The reason TurboJPEG gives for the last failure on `handle`.
QString turboJpegError(tjhandle handle);

// A malloc block for height rows of RowBytes(width, 24) bytes whose row padding is zeroed (so
// no stray memory ever reaches a file); the pixels themselves are left for the caller to fill.
// Null when memory runs out.
std::uint8_t* allocatePixels24(int width, int height);

// Succeeds when `image` is a complete 24-bit picture that can be saved; otherwise the reason
// names the file `name` and the `format` it was to be saved as.
FileResult checkSavable24(const CDibImage& image, const QString& name, const QString& format);

// 24-bit blue-green-red pixels to encode: `height` rows of `rowBytes` bytes in `order`.
struct PixelView {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    qsizetype rowBytes = 0;
    RowOrder order = RowOrder::BottomRowFirst;
};

// Encodes `view` as a baseline JPEG with `settings` into `jpeg`.
FileResult encodeJpegPixels(const PixelView& view, const JpegEncoderSettings& settings,
                            QByteArray& jpeg, const QString& name);

} // namespace imaging::internal

#endif
