// CDibImage drawing. The pixel block's rows are stored bottom row first while a painter's y runs
// downward, and few of its formats are one a painter draws without converting. Scaled draws read
// a 24-bit block where it is and keep their last result; a picture drawn whole at 1:1 (a
// thumbnail, a cell frame, a tile) gets an upright copy in the format of the painter's own
// surfaces (32-bit RGB), kept until the pixels change; a part of a bigger picture at 1:1 is
// turned upright on its own. So a big photo is never copied whole for drawing.
#include "dib_image.h"

#include "model_internal.h"

#include <cmath>
#include <new>

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QTransform>

using namespace model_internal;

namespace {

QList<QRgb> colorTableOf(const CDibImage& image) {
    QList<QRgb> table;
    const int entries = image.ColorTableEntries();
    table.reserve(entries);
    const std::uint8_t* entry = image.header + CDibImage::kInfoHeaderBytes;
    for (int i = 0; i < entries; ++i, entry += 4) {
        table.append(qRgb(entry[2], entry[1], entry[0])); // stored blue, green, red, reserved
    }
    return table;
}

// 4-bit pixels have no Qt format: they are expanded to one byte per pixel, rows kept in the
// same bottom-up order.
QImage expandFourBit(const CDibImage& image) {
    const int w = image.width();
    const int h = image.height();
    QImage expanded(w, h, QImage::Format_Indexed8);
    if (expanded.isNull()) {
        return expanded;
    }
    const qsizetype rowBytes = image.RowBytes();
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* in = image.bits + rowBytes * y;
        std::uint8_t* out = expanded.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const std::uint8_t pair = in[x / 2];
            out[x] = (x % 2 == 0) ? (pair >> 4) : (pair & 0x0F);
        }
    }
    expanded.setColorTable(colorTableOf(image));
    return expanded;
}

// The pixel block as a QImage whose row 0 is the bottom row of the picture. Null when the
// image has no pixels or its bit count cannot be drawn.
QImage wrapPixels(const CDibImage& image) {
    if (image.header == nullptr || image.bits == nullptr || image.width() <= 0 ||
        image.height() <= 0) {
        return QImage();
    }
    QImage::Format format = QImage::Format_Invalid;
    switch (image.bitCount()) {
    case 1:
        format = QImage::Format_Mono;
        break;
    case 4:
        return expandFourBit(image);
    case 8:
        format = QImage::Format_Indexed8;
        break;
    case 16:
        format = QImage::Format_RGB555;
        break;
    case 24:
        format = QImage::Format_BGR888;
        break;
    case 32:
        format = QImage::Format_RGB32;
        break;
    default:
        return QImage();
    }
    QImage wrapped(image.bits, image.width(), image.height(), image.RowBytes(), format);
    if (!wrapped.isNull() && image.ColorTableEntries() > 0) {
        wrapped.setColorTable(colorTableOf(image));
    }
    return wrapped;
}

// The picture the scaled draws read, rows in the block's order (bottom row first). A 24-bit
// block (every photo) is read where it is, without a copy: a big photo is held once, not once
// more for drawing. Other depths become four bytes a pixel with exactly the colours the wrapped
// block shows (32-bit pixels as they are, indexed ones through their colour table, 16-bit ones
// widened as Qt widens them). Qt scales both formats by the same pixel-picking rule (unlike its
// native 32-bit format, whose fast scaler rounds differently), so scaled draws keep their
// pixels. Null when it cannot be drawn.
QImage convertedCopy(const CDibImage& image) {
    if (image.header != nullptr && image.bits != nullptr && image.bitCount() == 24 &&
        image.width() > 0 && image.height() > 0) {
        // The const constructor: Qt never writes into the block, and copies it if asked to.
        return QImage(static_cast<const uchar*>(image.bits), image.width(), image.height(),
                      image.RowBytes(), QImage::Format_BGR888);
    }
    const QImage wrapped = wrapPixels(image);
    if (wrapped.isNull()) {
        return QImage();
    }
    return wrapped.convertToFormat(QImage::Format_RGBX8888);
}

// The source rectangle (bottom-up image coordinates) in the upright copy's rows.
QRect uprightRect(const QRect& source, int imageHeight) {
    return QRect(source.left(), imageHeight - source.top() - source.height(), source.width(),
                 source.height());
}

// Draws source of the bottom-up copy scaled into destination, upright, without smoothing: the
// rows go through a vertical mirror, so that the rows kept or repeated are counted from the
// picture's bottom.
void drawScaledFlipped(QPainter& painter, const QImage& bottomUp, const QRect& source,
                       const QRect& destination) {
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Painter y = destination bottom - logical y: the lowest source row lands at the bottom.
    painter.translate(destination.left(), destination.top() + destination.height());
    painter.scale(1.0, -1.0);
    painter.drawImage(QRectF(0, 0, destination.width(), destination.height()), bottomUp,
                      QRectF(source));
    painter.restore();
}

} // namespace

// The converted copies of the current generation of the pixels: rows in the block's order for
// scaled draws; upright in the surfaces' own format (made when first needed) for copies at
// 1:1 and tiles; and the last scaled draw's result, since a view paints the same scaled
// picture again and again.
struct CDibImage::DrawCache {
    const std::uint8_t* header = nullptr;
    const std::uint8_t* bits = nullptr;
    std::uint64_t generation = 0;
    QImage bottomUp;
    QImage upright;
    QBrush tile;
    QRect scaledSource;
    QImage scaled;
    QPoint tiledPhase;
    QImage tiled;

    const QImage& uprightImage() {
        if (upright.isNull()) {
            upright = bottomUp.convertToFormat(QImage::Format_RGB32).mirrored(false, true);
        }
        return upright;
    }

    const QBrush& tileBrush() {
        if (tile.style() == Qt::NoBrush) {
            tile = QBrush(uprightImage());
        }
        return tile;
    }

    // An area of `size` tiled with one copy's corner at `phase`, as DrawTiled fills it (the
    // upright copy is opaque, so the fill is the tile's pixels themselves).
    const QImage& tiledImage(QSize size, QPoint phase) {
        if (tiled.isNull() || tiled.size() != size || tiledPhase != phase) {
            tiled = QImage(size, QImage::Format_RGB32);
            tiledPhase = phase;
            if (!tiled.isNull()) {
                QPainter painter(&tiled);
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                painter.setBrushOrigin(phase);
                painter.fillRect(QRect(QPoint(0, 0), size), tileBrush());
            }
        }
        return tiled;
    }

    // source (wholly inside the picture) scaled to size, as drawScaledFlipped draws it.
    const QImage& scaledImage(const QRect& source, QSize size) {
        if (scaled.isNull() || scaledSource != source || scaled.size() != size) {
            scaled = QImage(size, QImage::Format_RGB32);
            scaledSource = source;
            if (!scaled.isNull()) {
                QPainter painter(&scaled);
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                drawScaledFlipped(painter, bottomUp, source, QRect(QPoint(0, 0), size));
            }
        }
        return scaled;
    }
};

CDibImage::DrawCache* CDibImage::drawCache() const {
    if (header == nullptr || bits == nullptr || width() <= 0 || height() <= 0) {
        return nullptr;
    }
    // The pointers are compared too: a block put in place by hand is new pixels.
    if (drawCache_ != nullptr && drawCache_->header == header && drawCache_->bits == bits &&
        drawCache_->generation == generation_) {
        return drawCache_->bottomUp.isNull() ? nullptr : drawCache_;
    }
    releaseDrawCache();
    drawCache_ = new (std::nothrow) DrawCache;
    if (drawCache_ == nullptr) {
        return nullptr;
    }
    dropDrawCache_ = [](DrawCache* cache) { delete cache; };
    drawCache_->header = header;
    drawCache_->bits = bits;
    drawCache_->generation = generation_;
    drawCache_->bottomUp = convertedCopy(*this);
    return drawCache_->bottomUp.isNull() ? nullptr : drawCache_;
}

namespace {

// True when the painter maps device pixels one to one, so that a picture scaled beforehand
// lands on exactly the pixels it would have been scaled onto.
bool paintsWholePixels(const QPainter& painter) {
    const QTransform& t = painter.deviceTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) &&
           t.dy() == std::floor(t.dy());
}

// Draws source (bottom-up image coordinates) into destination (painter coordinates), upright,
// with no smoothing: at 1:1 a plain copy of the upright rows, scaled the picture scaled as
// drawScaledFlipped scales it. Returns the number of source rows that lie inside the image.
template <typename Cache>
int drawConverted(Cache& cache, QPainter& painter, const QRect& source, const QRect& destination) {
    if (source.width() <= 0 || source.height() <= 0 || destination.width() <= 0 ||
        destination.height() <= 0) {
        return 0;
    }
    const QRect inside = source.intersected(cache.bottomUp.rect());
    if (inside.isEmpty()) {
        return 0;
    }
    if (source.size() == destination.size()) {
        if (source.contains(cache.bottomUp.rect())) {
            // The whole picture (a thumbnail, a cell frame, a photo that fits): its upright
            // copy is kept for the paints to come.
            const QImage& upright = cache.uprightImage();
            painter.drawImage(destination.topLeft(), upright,
                              uprightRect(source, upright.height()));
            return inside.height();
        }
        // A part of a bigger picture (a photo at 1:1 larger than the view): only that part is
        // turned upright, so that no second whole copy of a big photo is made. (The block's
        // rows are its bottom-up rows, so the part is copied as it stands and mirrored.)
        const int height = cache.bottomUp.height();
        const QPoint offset =
            uprightRect(inside, height).topLeft() - uprightRect(source, height).topLeft();
        const QImage piece =
            cache.bottomUp.copy(inside).convertToFormat(QImage::Format_RGB32).mirrored(false, true);
        painter.drawImage(destination.topLeft() + offset, piece);
        return inside.height();
    }
    if (inside == source && paintsWholePixels(painter) &&
        painter.compositionMode() == QPainter::CompositionMode_SourceOver) {
        const QImage& scaled = cache.scaledImage(source, destination.size());
        if (!scaled.isNull()) {
            painter.drawImage(destination.topLeft(), scaled);
            return inside.height();
        }
    }
    drawScaledFlipped(painter, cache.bottomUp, source, destination);
    return inside.height();
}

// (int)(size x factor), truncated toward zero; -1 when the product is not a number or does not
// fit an int, so that nothing is drawn.
int scaledLength(int size, float factor) {
    const float product = static_cast<float>(size) * factor;
    if (!(product > -2147483520.0f && product < 2147483520.0f)) {
        return -1;
    }
    return static_cast<int>(product);
}

} // namespace

int CDibImage::Draw(QPainter& painter, const QRect& source, const QPoint& destination) const {
    DrawCache* cache = drawCache();
    return cache == nullptr
               ? 0
               : drawConverted(*cache, painter, source, QRect(destination, source.size()));
}

int CDibImage::Stretch(QPainter& painter, const QRect& source, const QRect& destination) const {
    DrawCache* cache = drawCache();
    return cache == nullptr ? 0 : drawConverted(*cache, painter, source, destination);
}

void CDibImage::StretchScaled(QPainter& painter, int x, int y, int cx, int cy, float xFactor,
                              float yFactor) const {
    const int w = scaledLength(cx, xFactor);
    const int h = scaledLength(cy, yFactor);
    if (DrawCache* cache = drawCache(); cache != nullptr) {
        (void)drawConverted(*cache, painter, QRect(0, 0, width(), height()), QRect(x, y, w, h));
    }
}

void CDibImage::DrawTiled(QPainter& painter, const QRect& area, const QPoint& origin) const {
    DrawCache* cache = drawCache();
    if (cache == nullptr || area.isEmpty()) {
        return;
    }
    // One textured fill, as drawTiledPixmap does it, but from the image itself, so that no
    // pixmap (and no GUI application) is needed.
    const QPoint previousOrigin = painter.brushOrigin();
    painter.setBrushOrigin(origin);
    painter.fillRect(area, cache->tileBrush());
    painter.setBrushOrigin(previousOrigin);
}

void CDibImage::DrawTiledPieces(QPainter& painter, const QRect& area, const QPoint& origin,
                                const std::vector<QRect>& pieces) const {
    DrawCache* cache = drawCache();
    if (cache == nullptr || area.isEmpty()) {
        return;
    }
    const QImage& tiled = cache->tiledImage(area.size(), origin - area.topLeft());
    if (tiled.isNull()) {
        DrawTiled(painter, area, origin); // no memory for the kept area: tile directly
        return;
    }
    for (const QRect& piece : pieces) {
        const QRect inside = piece.intersected(area);
        if (!inside.isEmpty()) {
            // A plain copy of opaque pixels, which Qt does row by row on the calling thread
            // (a textured fill of the same rectangles goes through its per-span blending).
            painter.drawImage(inside.topLeft(), tiled, inside.translated(-area.topLeft()));
        }
    }
}
