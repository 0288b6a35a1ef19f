// CDibImage: every picture the program holds in memory. A device-independent bitmap in the
// layout of the BMP format: a 40-byte info header followed by its colour table, and a separate
// block of bottom-up pixel rows, each row padded to a multiple of 4 bytes (24-bit pixels are
// stored blue, green, red).
#ifndef LUMETTA_DIB_IMAGE_H
#define LUMETTA_DIB_IMAGE_H

#include "bitmap_format.h"
#include "file_result.h"

#include <QRect>
#include <QtGlobal>
#include <cstdint>
#include <vector>

class QIODevice;
class QPainter;
class QString;

class CDibImage {
public:
    // Bytes of the info header; the colour table follows it in the same block.
    static constexpr int kInfoHeaderBytes = bitmap_format::kInfoHeaderBytes;
    // Bytes of the file header that precedes the info header in a .bmp file.
    static constexpr int kFileHeaderBytes = bitmap_format::kFileHeaderBytes;

    // Builds the header for width x height pixels of bitCount bits (Create); `bits` stays null.
    CDibImage(int width, int height, int bitCount);
    // Reads a .bmp from the device's current position (Read). When the read fails the image is
    // simply empty (null header); the outcome is not reported otherwise.
    explicit CDibImage(QIODevice& file);
    // Frees both blocks with free().
    ~CDibImage();

    CDibImage(const CDibImage&) = delete;
    CDibImage& operator=(const CDibImage&) = delete;

    // The header block: BITMAPINFOHEADER (40 bytes, little-endian) and 4 bytes per colour-table
    // entry (blue, green, red, reserved). Null means the image is empty. Allocated with malloc;
    // the image frees it.
    std::uint8_t* header = nullptr;
    // The pixel block: height rows of RowBytes() bytes, bottom row first. Null means no pixels
    // yet. Callers may store their own buffer here; it must come from malloc, hold at least
    // pixelBytes() bytes, and from then on belongs to the image, which frees it with free().
    std::uint8_t* bits = nullptr;

    // Frees the old header and makes a new one of 40 + 4 x entries bytes: biSize 40, the given
    // width and (positive) height, one plane, the bit count (15 is stored as 16), no
    // compression, biSizeImage = RowBytes x height, 2835 pixels per metre both ways, biClrUsed
    // and biClrImportant = entries, every colour-table entry black. `bits` is not touched.
    void Create(int bitCount, int width, int height);
    // Writes the same values into the existing header block without reallocating it; the
    // colour table is zeroed. Meant for a 24-bit image whose width and height changed. When the
    // bit count would need a colour table of another size (or there is no header yet), the
    // block is made anew as by Create instead of being overrun.
    void SetHeader(int bitCount, int width, int height);

    // Colour-table entries for the header's bit count: 1 -> 2, 4 -> 16, 8 -> 256, else 0; 0 for
    // an empty image.
    int ColorTableEntries() const;
    // Bytes per pixel row: ((width x bitCount + 7) / 8 + 3) / 4 x 4, computed in 64 bits; 0 for
    // an empty image or a non-positive width.
    qsizetype RowBytes() const;
    static qsizetype RowBytes(int width, int bitCount);

    // Reads a .bmp starting at the device's current position P (offsets in the file header are
    // relative to P). Accepts an uncompressed, bottom-up bitmap of 1, 4, 8, 16, 24 or 32 bits
    // with positive width and height whose pixels lie wholly inside the device. Nothing is
    // allocated before the header has been checked against the device's size, and nothing is
    // read outside the device. True when the image was read whole; on any failure the image is
    // left empty (both pointers null). The device must support seeking (a file or a buffer).
    bool Read(QIODevice& file);
    // Writes the file header, the header block and the pixels, with no gaps. False when the
    // image is empty or has no pixels, or when the device refuses a write.
    bool Write(QIODevice& file) const;
    // Writes the image as a .bmp file at `path`. The data goes to a new file that replaces the
    // old one only once it is complete, so a failure leaves any old file whole. An empty image
    // (or one without pixels) fails without touching the disk.
    FileResult Save(const QString& path) const;

    // Drawing. Source rectangles are in image pixels with the origin at the lower-left corner
    // of the picture and y counting upward: QRect(x, y, w, h) with y = 0 and h rows means the
    // bottom h rows. The pixels are drawn from converted copies kept until they change (see
    // pixelsChanged). Scaling drops or repeats pixels, never
    // smooths; the source replaces the destination (plain copy). An empty image, one without
    // pixels, or a bit count that cannot be drawn draws nothing and returns 0.
    //
    // Copies `source` at 1:1 so that its top-left corner lands at `destination`. Returns the
    // number of rows drawn.
    int Draw(QPainter& painter, const QRect& source, const QPoint& destination) const;
    // Copies `source` scaled into `destination`. Returns the number of rows drawn.
    int Stretch(QPainter& painter, const QRect& source, const QRect& destination) const;
    // Copies the whole image into the rectangle at (x, y) with width (int)(cx x xFactor) and
    // height (int)(cy x yFactor), each product truncated toward zero (single precision).
    void StretchScaled(QPainter& painter, int x, int y, int cx, int cy, float xFactor,
                       float yFactor) const;

    // Header fields (0 for an empty image).
    bool isEmpty() const { return header == nullptr; }
    int width() const;
    int height() const;
    int bitCount() const;
    // Bytes of the header block: 40 + 4 x ColorTableEntries(); 0 for an empty image.
    int headerBytes() const;
    // Bytes of the pixel block the header describes: RowBytes() x height; 0 for an empty image.
    qsizetype pixelBytes() const;
    // Frees the old pixel block and takes `pixels` (from malloc, at least pixelBytes() bytes).
    void adoptBits(std::uint8_t* pixels);
    // Drawing keeps an upright copy of the picture in the painter's own pixel format, made on
    // the first draw and kept until the pixels change. Every member above that changes the
    // header or the pixels says so itself; a caller that writes into `bits` or `header` in
    // place calls pixelsChanged() afterwards, so that the next paint shows the change.
    void pixelsChanged() { generation_ = nextGeneration(); }
    // The number of the image's present header and pixels. It changes with every change that
    // is said (above), and no two images, nor one image at two times, ever share a number in
    // the life of the program, so a view that remembers the number it drew knows whether the
    // picture it would draw now is another one, even when a new image took the old one's
    // address.
    std::uint64_t generation() const { return generation_; }
    // Fills `area` with the whole image repeated, unscaled, with one copy's top-left corner
    // at `origin` (one call for the whole area, not one per copy). Draws nothing for an image
    // that Draw would not draw.
    void DrawTiled(QPainter& painter, const QRect& area, const QPoint& origin) const;
    // The same fill of `area`, drawn only into the rectangles `pieces` (parts of the area
    // outside them are left alone). The tiled area is kept, with the other converted copies,
    // from one call to the next of the same size and origin, and each piece is copied from it:
    // a view that repaints the same area tiles it once.
    void DrawTiledPieces(QPainter& painter, const QRect& area, const QPoint& origin,
                         const std::vector<QRect>& pieces) const;

private:
    struct DrawCache;
    // The upright copy for the current generation of the pixels (built on demand), or null.
    DrawCache* drawCache() const;
    void releaseDrawCache() const {
        if (drawCache_ != nullptr) {
            dropDrawCache_(drawCache_);
            drawCache_ = nullptr;
        }
    }
    void freeHeader();
    void freeBits();

    // A fresh number from the program-wide count, never handed out twice.
    static std::uint64_t nextGeneration();
    // The number of the header and the pixels (generation()); a drawing copy made at another
    // number is stale.
    std::uint64_t generation_ = 0;
    // The copy is made, and freed through dropDrawCache_, by the drawing code alone, so that
    // a build of the bitmap reader without the drawing code needs none of it.
    mutable DrawCache* drawCache_ = nullptr;
    mutable void (*dropDrawCache_)(DrawCache*) = nullptr;
};

#endif
