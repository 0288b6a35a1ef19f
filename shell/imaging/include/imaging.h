// The imaging layer: reading BMP, JPEG and PNG picture files into 24-bit pixels, writing JPEG
// and PNG files, and resampling a picture to a new size. It stands where the program's outside
// imaging library stood, with the same six calls: file information, load with bit depth, load,
// JPEG save, resize and free. JPEG goes through libjpeg-turbo's TurboJPEG API (its EXIF
// orientation read by Qt's JPEG reader), BMP through the layer's own header checks and Qt's BMP
// reader (the program's own BMP files through CDibImage), PNG through Qt's image reader and
// writer. Nothing here throws: every failure is a FileResult whose reason names the file and
// says what is wrong with it.
//
// Which format a file holds is decided in one place, from its first bytes: BMP, JPEG and PNG
// content is read whatever the file's extension says (Save writes BMP content under an opened
// JPEG's .JPG name, and that file opens again); anything else (a GIF renamed .jpg or .bmp, an
// empty, truncated or damaged file) is refused.
#ifndef LUMETTA_IMAGING_H
#define LUMETTA_IMAGING_H

#include "dib_image.h"
#include "file_result.h"
#include "photo_metadata.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <memory>

namespace imaging {

// The formats the layer reads.
enum class FileFormat { Bmp, Jpeg, Png };

// The order of the pixel rows in a bitmap's pixel block.
enum class RowOrder {
    TopRowFirst,    // as the JPEG decoder delivers them
    BottomRowFirst, // as a .bmp file and CDibImage hold them
};

// What a picture file holds, as the layer would load it.
struct FileInformation {
    FileFormat format = FileFormat::Bmp;
    // "BMP", "JPEG" or "PNG".
    QString formatName;
    // Bits per pixel of the picture a load delivers: 24 for every picture the layer reads
    // (palette, grey, 16- and 32-bit BMPs, grey and CMYK JPEGs and every kind of PNG are turned
    // into 24-bit colour).
    int bitsPerPixel = 0;
    // The size of the picture as a load delivers it: a JPEG's turned upright by its EXIF
    // orientation (width and height swapped for a picture taken on its side).
    int width = 0;
    int height = 0;
};

// Limits on what a load decodes, checked against the file's header before any pixel buffer is
// made. A picture may have at most kMaxPixels pixels, and a JPEG at most
// kMaxJpegPixelsPerByte pixels per byte of the file: no Huffman-coded JPEG packs its pixels
// tighter (one bit per 8 x 8 block is already far below what real pictures need), so a small
// file whose header claims an enormous picture is refused before anything is allocated. Files
// larger than kMaxFileBytes are not read at all.
inline constexpr long long kMaxPixels = 8192LL * 8192LL;
inline constexpr long long kMaxJpegPixelsPerByte = 1024;
inline constexpr long long kMaxFileBytes = 256LL * 1024 * 1024;

// The library bitmap: a picture as the layer delivers it. width x height pixels of
// bitsPerPixel bits in rows of rowBytes() bytes (padded to a multiple of 4, as in CDibImage;
// for 24-bit pictures whose width is a multiple of 4 the rows are width x 3 bytes back to
// back), 24-bit pixels stored blue, green, red, rows in rowOrder(). Pictures of 8 bits or fewer
// keep their colour table (4 bytes per entry: blue, green, red, reserved). The pixel block
// comes from malloc, so it can be handed to a CDibImage without a copy (takeDibImage).
class ImagingBitmap final {
public:
    ImagingBitmap() = default;
    ~ImagingBitmap();
    ImagingBitmap(ImagingBitmap&& other) noexcept;
    ImagingBitmap& operator=(ImagingBitmap&& other) noexcept;
    ImagingBitmap(const ImagingBitmap&) = delete;
    ImagingBitmap& operator=(const ImagingBitmap&) = delete;

    // True while the bitmap holds pixels (the library bitmap's "holds pixels" flag bit).
    bool holdsPixels() const { return pixels_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    int bitsPerPixel() const { return bitsPerPixel_; }
    RowOrder rowOrder() const { return rowOrder_; }
    // CDibImage::RowBytes(width, bitsPerPixel); 0 when empty.
    qsizetype rowBytes() const;
    // rowBytes() x height; 0 when empty.
    qsizetype pixelBytes() const;
    // The pixel block, null when empty. Owned by the bitmap.
    const std::uint8_t* pixels() const { return pixels_; }
    std::uint8_t* pixels() { return pixels_; }
    // The colour table of a picture of 8 bits or fewer; empty otherwise.
    const QByteArray& colorTable() const { return colorTable_; }

    // Hands the picture over as a complete CDibImage (header, colour table and bottom-up
    // pixels) and leaves the bitmap empty. Rows delivered top row first are turned bottom-up on
    // the way; bottom-up rows move without a copy. Null when the bitmap is empty.
    std::unique_ptr<CDibImage> takeDibImage();

    // Releases the pixels (the library's free call); the bitmap is empty afterwards.
    void free();

    // Makes the bitmap hold `pixels` (from malloc, at least RowBytes(width, bits) x height
    // bytes, owned by the bitmap from now on), releasing what it held. Used by the layer's
    // readers and by the resampler.
    void adopt(std::uint8_t* pixels, int width, int height, int bitsPerPixel, RowOrder order,
               QByteArray colorTable = QByteArray());

private:
    std::uint8_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int bitsPerPixel_ = 0;
    RowOrder rowOrder_ = RowOrder::BottomRowFirst;
    QByteArray colorTable_;
};

// File information: the format name and the bits per pixel of the picture at `path` (and its
// size). The file is read and checked as a load checks it, except that of a JPEG only the
// header is read: a failure here means a load fails too, while a JPEG whose compressed data is
// damaged or cut short passes here and fails the load. `info` is filled on success and left
// untouched on failure.
FileResult fileInformation(const QString& path, FileInformation& info);

// Load with bit depth: reads the picture at `path` into `bitmap` with `bitsPerPixel` bits per
// pixel, which must be 24, the depth fileInformation reports (0 takes it too). A JPEG arrives
// turned upright by its EXIF orientation, top row first unless `jpegRows` asks for
// BottomRowFirst, in which case the decoder writes the rows bottom-up itself (no extra copy); a
// BMP or PNG arrives bottom row first. Whatever `bitmap` held before is released first; on
// failure it is left empty.
FileResult loadWithBitDepth(const QString& path, int bitsPerPixel, ImagingBitmap& bitmap,
                            RowOrder jpegRows = RowOrder::TopRowFirst);
// Load: the same at the file's own depth (loadWithBitDepth with 0).
FileResult load(const QString& path, ImagingBitmap& bitmap,
                RowOrder jpegRows = RowOrder::TopRowFirst);

// The four values the program passes to the JPEG save call, and what they stand for in the
// encoder (see docs/imaging.md): a baseline JFIF file of 24-bit YCbCr colour at quality 92,
// without chroma subsampling (4:4:4), so that the fine colour edges of a small photo stay
// clean.
struct JpegSaveValues {
    int format = 21;        // JPEG file (JFIF), baseline Huffman coding
    int bitsPerPixel = 24;  // three colour channels
    int qualityFactor = 30; // quality 92
    int subsampling = 2;    // 4:4:4, no chroma subsampling
};
inline constexpr JpegSaveValues kJpegSaveValues{};

enum class ChromaSubsampling { None444, Half420 };

// What the encoder is told.
struct JpegEncoderSettings {
    int quality = 0; // 1 (worst) to 100 (best)
    ChromaSubsampling subsampling = ChromaSubsampling::None444;
};

// The encoder settings the save values stand for. Only the program's own values are known;
// any other set is refused (false), so a mistyped call fails instead of writing a file of
// unknown quality.
bool jpegEncoderSettings(const JpegSaveValues& values, JpegEncoderSettings& settings);

// JPEG save: writes the 24-bit picture in `bitmap` (either row order) as a baseline JPEG file
// at `path`, through a new file renamed over any old one; a failure leaves the old file whole
// and no partial file behind. `metadata`, unless empty, goes into the file's EXIF block with the
// pixel sizes and orientation 1. Fails for an empty bitmap, one of another bit depth, or unknown
// save values.
FileResult saveJpeg(const QString& path, const ImagingBitmap& bitmap,
                    const JpegSaveValues& values = kJpegSaveValues,
                    const PhotoMetadata& metadata = {});
// The same for a 24-bit CDibImage, straight from its pixels.
FileResult saveJpeg(const QString& path, const CDibImage& image,
                    const JpegSaveValues& values = kJpegSaveValues,
                    const PhotoMetadata& metadata = {});

// PNG save: writes the 24-bit CDibImage as a lossless PNG file at `path` with Qt's image
// writer, through a new file renamed over any old one; `metadata`, unless empty, goes into the
// file as EXIF in its text chunk. Fails for an empty image, one without pixels or one of
// another bit depth.
FileResult savePng(const QString& path, const CDibImage& image, const PhotoMetadata& metadata = {});

// Resize: resamples the 24-bit picture in `bitmap` to newWidth x newHeight pixels, keeping its
// row order; the old pixels are released. Each direction is filtered on its own: a direction
// that shrinks averages the source pixels over the area each new pixel covers, one that grows
// interpolates with a bicubic (Catmull-Rom) filter, one that keeps its size is copied. Fails,
// leaving the bitmap as it was, for an empty bitmap, another bit depth, or a size that is not
// positive or exceeds kMaxPixels.
FileResult resize(ImagingBitmap& bitmap, int newWidth, int newHeight);

// From memory, for callers that hold the bytes already (and for the benchmark and the fuzzer).
// `name` only labels the failure reasons.
//
// Decodes the JPEG in `bytes` as loadWithBitDepth does (limits, grey and CMYK turned into
// 24-bit colour, damaged or truncated data refused).
FileResult decodeJpeg(QByteArrayView bytes, ImagingBitmap& bitmap, RowOrder rows,
                      const QString& name);
// Encodes the 24-bit picture in `bitmap` into `jpeg` (replaced) as saveJpeg would write it.
FileResult encodeJpeg(const ImagingBitmap& bitmap, QByteArray& jpeg,
                      const JpegSaveValues& values = kJpegSaveValues);

} // namespace imaging

#endif
