/*
 * Turns images and byte blocks into finished files. The encoders build their results in memory
 * from the two little-endian append helpers, and the bitmap encoder joins an info header and a
 * pixel block that can also be used alone. Every file reaches the disk through
 * ArtworkWriter::write, which writePng calls once its PNG bytes are ready. A failure adds a
 * message to errors_ and returns false, so the caller can carry on with the next file.
 */
#include "artwork.h"

#include "artwork_manifest.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

QString fileAtRatio(const char* file, int ratio) {
    return QString::fromStdString(datafile::atRatio(file, ratio));
}

bool ArtworkWriter::write(const QString& relativePath, const QByteArray& bytes) {
    const QString path = root_ + QLatin1Char('/') + relativePath;
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        errors_.append(QStringLiteral("cannot create the folder of %1").arg(path));
        return false;
    }
    QSaveFile file(path);
    // The order matters: a failed open or a short write ends the test before commit(), and the
    // QSaveFile then drops its temporary file, leaving an existing file at path as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        errors_.append(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

bool ArtworkWriter::writePng(const QString& relativePath, const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        errors_.append(QStringLiteral("cannot encode %1").arg(relativePath));
        return false;
    }
    return write(relativePath, bytes);
}

void appendLe16(QByteArray& bytes, std::uint16_t value) {
    bytes.append(static_cast<char>(value & 0xFF));
    bytes.append(static_cast<char>(value >> 8));
}

void appendLe32(QByteArray& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.append(static_cast<char>((value >> shift) & 0xFF));
    }
}

QByteArray encodeInfoHeader(int width, int height, int bitCount, std::uint32_t imageBytes) {
    QByteArray header;
    appendLe32(header, 40);
    appendLe32(header, static_cast<std::uint32_t>(width));
    appendLe32(header, static_cast<std::uint32_t>(height));
    appendLe16(header, 1);
    appendLe16(header, static_cast<std::uint16_t>(bitCount));
    appendLe32(header, 0); // no compression
    appendLe32(header, imageBytes);
    appendLe32(header, 2835); // 72 dots per inch, both ways
    appendLe32(header, 2835);
    appendLe32(header, 0);
    appendLe32(header, 0);
    return header;
}

QByteArray encodeDibPixels24(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // Rounds up to a multiple of 4: a width of 10 needs 30 bytes and gets 32. The spare bytes keep
    // the zeros that pixels is filled with.
    const int rowBytes = (rgb.width() * 3 + 3) / 4 * 4;
    QByteArray pixels(static_cast<qsizetype>(rowBytes) * rgb.height(), '\0');
    for (int y = 0; y < rgb.height(); ++y) {
        // Output row 0 comes from the last image row. RGB888 stores red first, so the loop below
        // swaps bytes 0 and 2 of each pixel.
        const uchar* source = rgb.constScanLine(rgb.height() - 1 - y);
        char* row = pixels.data() + static_cast<qsizetype>(rowBytes) * y;
        for (int x = 0; x < rgb.width(); ++x) {
            row[3 * x] = static_cast<char>(source[3 * x + 2]);
            row[3 * x + 1] = static_cast<char>(source[3 * x + 1]);
            row[3 * x + 2] = static_cast<char>(source[3 * x]);
        }
    }
    return pixels;
}

QByteArray encodeBmp24(const QImage& image) {
    const QByteArray pixels = encodeDibPixels24(image);
    constexpr std::uint32_t kPixelOffset = 14 + 40;
    QByteArray file;
    file.append("BM");
    appendLe32(file, kPixelOffset + static_cast<std::uint32_t>(pixels.size()));
    appendLe16(file, 0);
    appendLe16(file, 0);
    appendLe32(file, kPixelOffset);
    file.append(encodeInfoHeader(image.width(), image.height(), 24,
                                 static_cast<std::uint32_t>(pixels.size())));
    file.append(pixels);
    return file;
}

QByteArray riffChunk(const char (&id)[5], const QByteArray& data) {
    QByteArray chunk(id, 4);
    // The size leaves out the id, itself and the pad byte: 5 bytes of data store 5 but make a
    // chunk of 14 bytes.
    appendLe32(chunk, static_cast<std::uint32_t>(data.size()));
    chunk.append(data);
    if (data.size() % 2 != 0) {
        chunk.append('\0');
    }
    return chunk;
}

QByteArray riffList(const char (&kind)[5], const char (&type)[5], const QByteArray& children) {
    // The type belongs to the data, so the list's size counts it: 12 bytes of children give 16.
    QByteArray data(type, 4);
    data.append(children);
    return riffChunk(kind, data);
}
