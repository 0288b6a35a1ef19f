// A small generator of picture files in the variants users have: BMPs of every header, bit
// count, compression and row order common programs write, PNGs of every colour type and depth,
// and JPEGs carrying an EXIF orientation. The tests open them and compare the pixels with a
// second reader's (ImageMagick's convert). Also damaged BMPs, each with one fault.
#ifndef LUMETTA_PICTURE_VARIANTS_H
#define LUMETTA_PICTURE_VARIANTS_H

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace picture_variants {

enum class BmpHeader {
    Core12, // BITMAPCOREHEADER (OS/2 1.x)
    Info40, // BITMAPINFOHEADER
    V2_52,  // with the red, green and blue masks
    V3_56,  // and the alpha mask
    V4_108,
    V5_124,
    V5Profile, // V5 with an embedded colour profile after the pixels
};

enum class BmpCoding {
    Plain,     // uncompressed
    Rle,       // RLE8 for 8 bits, RLE4 for 4 bits
    RleDeltas, // the same with a delta jump and an end of bitmap before the last rows
    Bitfields, // 16 or 32 bits with masks
};

struct BmpVariant {
    BmpHeader header = BmpHeader::Info40;
    int bits = 24;
    BmpCoding coding = BmpCoding::Plain;
    bool topDown = false;
    // Palette entries for 1, 4 and 8 bits (biClrUsed); 0 writes the full palette with 0 there.
    int paletteEntries = 0;
    // 16 bits: 5-6-5 green (only with Bitfields); otherwise 5-5-5.
    bool green6 = false;
    // 32 bits: the fourth byte holds alpha values (and the V4/V5 alpha mask is set).
    bool alpha = false;
};

// A BMP of width x height pixels in the variant.
QByteArray makeBmp(const BmpVariant& variant, int width, int height);

// The upright red-green-blue pixels an indexed variant (1, 4 or 8 bits) shows, with the pixels
// that a delta or an early end of an RLE picture leaves out in palette colour 0: what the
// picture was made from, for the variants ImageMagick refuses (an early end of the bitmap).
QByteArray indexedTruth(const BmpVariant& variant, int width, int height);

// A PNG made with libpng: `colorType` and `bitDepth` as libpng names them (PNG_COLOR_TYPE_*,
// 1 to 16 bits), Adam7-interlaced when asked. Pictures with alpha have every alpha from fully
// transparent to opaque; a palette picture has a transparency per entry.
QByteArray makePng(int colorType, int bitDepth, int width, int height, bool interlaced);

// A 4:4:4 JPEG of width x height pixels (as stored) with an EXIF block whose orientation tag
// is `orientation` (1 to 8), in big-endian or little-endian TIFF order.
QByteArray makeExifJpeg(int width, int height, int orientation, bool bigEndian);

} // namespace picture_variants

#endif
