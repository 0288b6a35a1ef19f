// The two animated pointers of the button bars: Cursor/LWren.ani (a wren facing left, for the
// left bar) and Cursor/RWren.ani (facing right, for the top bars). Each is a RIFF "ACON" form:
// an "anih" header, "rate" and "seq " chunks, and a "fram" list of six 32 x 32 cursor pictures
// (32-bit with alpha, plus the 1-bit mask) showing the wing beat; the sequence plays them
// forward and back. The pointer's tip is the tip of the beak. At ratio n (Cursor/LWren@2x.ani,
// ...) the pictures are 32n x 32n and the tip is where the beak ends on them.
#include "artwork.h"
#include "artwork_manifest.h"

#include <array>

namespace {

constexpr int kSide = 32;
constexpr int kFrames = 6;
constexpr std::array<std::uint32_t, 10> kSequence = {0, 1, 2, 3, 4, 5, 4, 3, 2, 1};
// In 1/60 s: the wing lingers a little at the top and the bottom of its beat.
constexpr std::array<std::uint32_t, 10> kRates = {8, 5, 5, 5, 5, 8, 5, 5, 5, 5};
constexpr std::uint32_t kAfIcon = 1;
constexpr std::uint32_t kAfSequence = 2;
// The beak tip of the right-facing wren, in the wren's 32 x 32 box; the tip is the pixel it
// falls in.
constexpr double kBeakX = 31.5;
constexpr double kBeakY = 13.8;

// The left-facing wren is the right-facing one mirrored pixel for pixel, so that the two
// pointers match exactly.
QImage wrenFrame(int frame, bool facingLeft, int ratio) {
    QImage image(kSide * ratio, kSide * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(ratio, ratio);
    drawWren(painter, -1.0 + 2.0 * frame / (kFrames - 1), true);
    painter.end();
    const QImage facingRight = image.convertToFormat(QImage::Format_ARGB32);
    return facingLeft ? facingRight.mirrored(true, false) : facingRight;
}

// A cursor file holding one square 32-bit picture with its mask.
QByteArray cursorFile(const QImage& image, int hotX, int hotY) {
    const int side = image.width();
    const int maskRowBytes = (side + 31) / 32 * 4;
    QByteArray pixels;
    for (int y = side - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < side; ++x) {
            pixels.append(static_cast<char>(qBlue(row[x])));
            pixels.append(static_cast<char>(qGreen(row[x])));
            pixels.append(static_cast<char>(qRed(row[x])));
            pixels.append(static_cast<char>(qAlpha(row[x])));
        }
    }
    QByteArray mask;
    for (int y = side - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray bits(maskRowBytes, '\0');
        for (int x = 0; x < side; ++x) {
            if (qAlpha(row[x]) == 0) {
                bits[x / 8] = static_cast<char>(bits[x / 8] | (0x80 >> (x % 8)));
            }
        }
        mask.append(bits);
    }
    QByteArray picture = encodeInfoHeader(side, 2 * side, 32,
                                          static_cast<std::uint32_t>(pixels.size() + mask.size()));
    picture.append(pixels);
    picture.append(mask);

    QByteArray file;
    appendLe16(file, 0);
    appendLe16(file, 2); // a cursor
    appendLe16(file, 1); // one picture
    file.append(static_cast<char>(side));
    file.append(static_cast<char>(side));
    file.append('\0'); // no colour count
    file.append('\0');
    appendLe16(file, static_cast<std::uint16_t>(hotX));
    appendLe16(file, static_cast<std::uint16_t>(hotY));
    appendLe32(file, static_cast<std::uint32_t>(picture.size()));
    appendLe32(file, 6 + 16);
    file.append(picture);
    return file;
}

QByteArray animatedPointer(bool facingLeft, const char* name, int ratio) {
    QByteArray header;
    appendLe32(header, 36);
    appendLe32(header, kFrames);
    appendLe32(header, static_cast<std::uint32_t>(kSequence.size()));
    for (int i = 0; i < 4; ++i) {
        appendLe32(header, 0); // width, height, bit count, planes: taken from the pictures
    }
    appendLe32(header, 6);
    appendLe32(header, kAfIcon | kAfSequence);

    QByteArray rates;
    for (const std::uint32_t rate : kRates) {
        appendLe32(rates, rate);
    }
    QByteArray sequence;
    for (const std::uint32_t step : kSequence) {
        appendLe32(sequence, step);
    }
    QByteArray frames;
    const int side = kSide * ratio;
    const int beakX = static_cast<int>(kBeakX * ratio);
    const int hotX = facingLeft ? side - 1 - beakX : beakX;
    const int hotY = static_cast<int>(kBeakY * ratio);
    for (int frame = 0; frame < kFrames; ++frame) {
        frames.append(
            riffChunk("icon", cursorFile(wrenFrame(frame, facingLeft, ratio), hotX, hotY)));
    }
    QByteArray title(name);
    title.append('\0');

    QByteArray form;
    form.append(riffList("LIST", "INFO", riffChunk("INAM", title)));
    form.append(riffChunk("anih", header));
    form.append(riffChunk("rate", rates));
    form.append(riffChunk("seq ", sequence));
    form.append(riffList("LIST", "fram", frames));
    return riffList("RIFF", "ACON", form);
}

} // namespace

bool writeAnimatedCursors(ArtworkWriter& writer) {
    bool ok = true;
    for (const int ratio : datafile::kDrawnRatios) {
        ok = writer.write(fileAtRatio(datafile::kLeftPointer, ratio),
                          animatedPointer(true, "Wren facing left", ratio)) &&
             ok;
        ok = writer.write(fileAtRatio(datafile::kTopPointer, ratio),
                          animatedPointer(false, "Wren facing right", ratio)) &&
             ok;
    }
    return ok;
}
