// What the imaging layer's sources share: the one place that decides a file's format, reading a
// picture file whole, the BMP, PNG and JPEG readers' checks, owning TurboJPEG handles and
// buffers, and a read-only view of 24-bit pixels for the encoders.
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

// What a BMP file's headers say, once checked: the size and order of its rows, its bit count,
// compression, palette and where its pixels start.
struct BmpLayout {
    std::uint32_t headerSize = 0;
    int width = 0;
    int height = 0; // positive; topDown says the order
    bool topDown = false;
    int bitCount = 0;
    std::uint32_t compression = 0; // 0 none, 1 RLE8, 2 RLE4, 3 BITFIELDS
    int paletteEntries = 0;        // for 1, 4 and 8 bits
    qsizetype paletteOffset = 0;   // where the palette starts in the file
    qsizetype pixelOffset = 0;
    qsizetype rowBytes = 0; // of the uncompressed rows
    // The red, green and blue masks of 16- and 32-bit pixels (5-5-5 and 8-8-8 when the file
    // gives none).
    std::uint32_t masks[3] = {0, 0, 0};
};
// Reads and checks the headers of the BMP in `bytes`: a header size, bit count, compression,
// palette, size and pixel offset that a BMP can have, and uncompressed pixels that lie inside
// the file. Nothing is decoded.
FileResult readBmpLayout(const QByteArray& bytes, BmpLayout& layout, const QString& name);
// Walks the pixel data of a checked BMP without decoding it: every palette index inside the
// palette, every compressed run inside its row and the picture, no run past the file's end.
FileResult checkBmpPixels(const BmpLayout& layout, const QByteArray& bytes, const QString& name);
// Reads the BMP in `bytes` into `bitmap` as 24-bit pixels, bottom row first, after both checks
// above; the bitmap is empty on failure.
FileResult readBmp(const QByteArray& bytes, ImagingBitmap& bitmap, const QString& name);

// Reads and checks the header of the PNG in `bytes`: its size within kMaxPixels.
FileResult readPngSize(const QByteArray& bytes, int& width, int& height, const QString& name);
// Reads the PNG in `bytes` into `bitmap` as 24-bit pixels, bottom row first, any transparency
// composited on white; the bitmap is empty on failure.
FileResult readPng(const QByteArray& bytes, ImagingBitmap& bitmap, const QString& name);

// The EXIF orientation (1 to 8) the JPEG in `bytes` asks for; 1 when it has none.
int jpegOrientation(QByteArrayView bytes);
// Turns and mirrors the 24-bit picture in `bitmap` as EXIF `orientation` says, so that it shows
// upright; its row order is kept. False when memory runs out (the bitmap is then as it was).
bool applyOrientation(ImagingBitmap& bitmap, int orientation);
// True when `orientation` swaps the picture's width and height (5 to 8).
inline bool orientationSwapsSides(int orientation) {
    return orientation >= 5 && orientation <= 8;
}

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

// Succeeds when a picture of width x height pixels (both positive) lies within kMaxPixels;
// otherwise the reason names the file `name` and the size.
FileResult checkPixelLimit(long long width, long long height, const QString& name);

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
