// The pictures of every picture button of the manifest (artwork_manifest.txt): four per button
// (normal, pressed, focused, disabled), each drawn by the button's glyph at the button's size.
// A state the manifest marks as sharing the normal picture gets a file of its own with the
// normal picture's bytes. Each picture is drawn at every ratio (datafile::kDrawnRatios), the same
// shapes on more pixels.
#include "artwork.h"
#include "artwork_manifest.h"
#include "button_glyphs.h"

#include <QLinearGradient>
#include <QSize>

#include <array>

namespace {

using datafile::ButtonPicture;
using datafile::PictureState;
using State = PictureState;

constexpr std::array<State, datafile::kPictureStates> kStates = {State::Normal, State::Pressed,
                                                                 State::Focused, State::Disabled};

// The drawing function of each button picture of the manifest, in its order.
#define LUMETTA_GLYPH(glyph) glyph,
constexpr GlyphPainter kGlyphs[] = {LUMETTA_BUTTON_GLYPHS(LUMETTA_GLYPH)};
#undef LUMETTA_GLYPH
static_assert(std::size(kGlyphs) == std::size(datafile::kButtonPictures));

const QColor kBorder(150, 100, 70);
const QColor kFocusRing(40, 110, 200);

// The glyph alone, on a transparent image of side `side`.
QImage renderGlyph(GlyphPainter glyph, int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(side / 32.0, side / 32.0);
    glyph(painter);
    painter.end();
    return image;
}

// Greyed and faded, as a disabled button shows it.
QImage greyed(const QImage& glyph) {
    QImage grey = glyph.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int level = 150 + qGray(row[x]) / 3;
            row[x] = qRgba(level, level, level, qAlpha(row[x]) * 3 / 5);
        }
    }
    return grey;
}

QImage renderButton(const ButtonPicture& art, GlyphPainter glyphPainter, State state, int ratio) {
    const QSize size(art.width, art.height);
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(ratio, ratio);
    const QRectF face = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 0.5, -0.5, -0.5);

    QLinearGradient shade(face.topLeft(), face.bottomLeft());
    switch (state) {
    case State::Pressed:
        shade.setColorAt(0, QColor(214, 186, 160));
        shade.setColorAt(1, QColor(238, 220, 200));
        break;
    case State::Disabled:
        shade.setColorAt(0, QColor(232, 226, 218));
        shade.setColorAt(1, QColor(232, 226, 218));
        break;
    case State::Focused:
        shade.setColorAt(0, QColor(255, 252, 242));
        shade.setColorAt(1, QColor(244, 226, 204));
        break;
    default:
        shade.setColorAt(0, QColor(255, 246, 232));
        shade.setColorAt(1, QColor(234, 210, 186));
        break;
    }
    painter.setPen(QPen(state == State::Disabled ? QColor(180, 170, 160) : kBorder, 1.0));
    painter.setBrush(shade);
    painter.drawRoundedRect(face, 5, 5);

    // Bevel: light upper-left and dark lower-right edges when raised, the other way round when
    // pressed; a disabled button is flat.
    if (state != State::Disabled) {
        const QColor light(255, 255, 255, 200);
        const QColor dark(120, 80, 50, 140);
        const bool sunken = state == State::Pressed;
        const QRectF bevel = face.adjusted(1.5, 1.5, -1.5, -1.5);
        painter.setPen(QPen(sunken ? dark : light, 1.0));
        painter.drawLine(bevel.topLeft() + QPointF(3, 0), bevel.topRight() - QPointF(3, 0));
        painter.drawLine(bevel.topLeft() + QPointF(0, 3), bevel.bottomLeft() - QPointF(0, 3));
        painter.setPen(QPen(sunken ? light : dark, 1.0));
        painter.drawLine(bevel.bottomLeft() + QPointF(3, 0), bevel.bottomRight() - QPointF(3, 0));
        painter.drawLine(bevel.topRight() + QPointF(0, 3), bevel.bottomRight() - QPointF(0, 3));
    }
    if (state == State::Focused) {
        painter.setPen(QPen(kFocusRing, 2.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(face.adjusted(2, 2, -2, -2), 4, 4);
    }

    const int side = std::min(size.width(), size.height()) - 8;
    QImage glyph = renderGlyph(glyphPainter, side * ratio);
    if (state == State::Disabled) {
        glyph = greyed(glyph);
    }
    const int offset = state == State::Pressed ? 1 : 0;
    // The glyph is drawn on the picture's own pixels.
    painter.resetTransform();
    painter.drawImage(((size.width() - side) / 2 + offset) * ratio,
                      ((size.height() - side) / 2 + offset) * ratio, glyph);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

bool writeButtonPictures(ArtworkWriter& writer) {
    bool ok = true;
    for (std::size_t n = 0; n < std::size(datafile::kButtonPictures); ++n) {
        const ButtonPicture& art = datafile::kButtonPictures[n];
        for (const int ratio : datafile::kDrawnRatios) {
            for (const State state : kStates) {
                const QImage picture =
                    renderButton(art, kGlyphs[n], datafile::shownState(art.sharing, state), ratio);
                const char* file = art.files[static_cast<std::size_t>(state)];
                ok = writer.writePng(fileAtRatio(file, ratio), picture) && ok;
            }
        }
    }
    return ok;
}
