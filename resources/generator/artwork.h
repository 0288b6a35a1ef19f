// What the artwork generator's files share: the output folder, the file encoders (BMP, raw
// cell frames, RIFF chunks), the wren that several pictures show, and one writer per family of
// artwork. Everything is drawn from shapes with fixed parameters, so two runs give the same
// bytes.
#ifndef LUMETTA_ARTWORK_H
#define LUMETTA_ARTWORK_H

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <cstdint>

// The output folder (normally <build>/Data). Writes replace files whole: each goes to a new
// file first and is renamed over the old one once complete.
class ArtworkWriter {
public:
    explicit ArtworkWriter(QString root) : root_(std::move(root)) {}

    // Writes bytes to root/relativePath, creating folders as needed. False (and an entry in
    // errors()) when the file cannot be written.
    bool write(const QString& relativePath, const QByteArray& bytes);
    // Writes the image as a PNG file.
    bool writePng(const QString& relativePath, const QImage& image);

    const QStringList& errors() const { return errors_; }

private:
    QString root_;
    QStringList errors_;
};

// Little-endian fields appended to a byte block.
void appendLe16(QByteArray& bytes, std::uint16_t value);
void appendLe32(QByteArray& bytes, std::uint32_t value);

// A 24-bit .bmp file: 14-byte file header, 40-byte info header, bottom-up rows of blue, green,
// red padded to 4 bytes. Any alpha of the image is dropped.
QByteArray encodeBmp24(const QImage& image);
// The pixel block of a 24-bit bitmap alone: bottom-up rows of blue, green, red padded to 4 bytes
// (for 84-pixel-wide cell frames the rows need no padding).
QByteArray encodeDibPixels24(const QImage& image);
// The 40-byte info header of an uncompressed bitmap of the given size and depth. height is
// stored as given (positive: bottom row first).
QByteArray encodeInfoHeader(int width, int height, int bitCount, std::uint32_t imageBytes);

// RIFF building blocks: a chunk (id, size, data, pad byte for odd sizes) and a list ("RIFF" or
// "LIST" with its type in front of the children).
QByteArray riffChunk(const char (&id)[5], const QByteArray& data);
QByteArray riffList(const char (&kind)[5], const char (&type)[5], const QByteArray& children);

// The wren: a small round brown bird with its tail cocked up, drawn facing right inside the box
// (0, 0) to (32, 32) of the painter's current coordinates. wingLift runs from -1 (wing down)
// to 1 (wing raised); a flying wren has its legs tucked away.
void drawWren(QPainter& painter, double wingLift, bool flying = false);

// Stroked capital letters for the program's title, drawn as lines (no fonts): each letter is
// 0.6 x 1 of the given height. Supports the letters of "LUMETTA".
void drawTitle(QPainter& painter, const QString& text, QPointF origin, double height,
               const QPen& pen);

// The application icon: a lens with a wren in front of it, drawn in the box (0, 0) to (64, 64)
// of the painter's current coordinates; appIcon paints it on a transparent size x size image.
void drawAppIcon(QPainter& painter);
QImage appIcon(int size);

// The name of a manifest file's twin at ratio n (datafile::atRatio).
QString fileAtRatio(const char* file, int ratio);

// The families of artwork. Each writes its files under the writer's root and returns false if
// any could not be written.
bool writeButtonPictures(ArtworkWriter& writer);
bool writeCellFrames(ArtworkWriter& writer);
bool writeBackgrounds(ArtworkWriter& writer);
bool writeAnimatedCursors(ArtworkWriter& writer);
bool writeAnimationClip(ArtworkWriter& writer);
bool writeWopSound(ArtworkWriter& writer);
bool writeSplashAndIcon(ArtworkWriter& writer);
// The desktop's icon theme files (hicolor/<n>x<n>/apps/<name>.png for each n of sizes and
// hicolor/scalable/apps/<name>.svg, the same drawing as a vector picture), under the writer's
// root, for the icon named iconName.
bool writeDesktopIcons(ArtworkWriter& writer, const QString& iconName, const QList<int>& sizes);

// The background colour of the button bars (red 240, green 157, blue 124); the clip is drawn on
// it so that it blends into the camera bar.
inline const QColor kBarColour(240, 157, 124);

#endif
