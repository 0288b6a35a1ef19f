// The pictures of every picture button: four per button (normal, pressed, focused, disabled),
// written as Buttons/<name>_<state>.png, where the name is the command id of a bar button or
// the caption of a dialog button. Two kinds of bar button share pictures between states: Ping
// Port shows its normal picture when disabled, and the three bar-switch buttons show one
// picture for normal, pressed and disabled, so that only focus changes their look.
#include "artwork.h"
#include "button_glyphs.h"

#include <QLinearGradient>
#include <QSize>

#include <array>

namespace {

enum class State { Normal, Pressed, Focused, Disabled };
constexpr std::array<State, 4> kStates = {State::Normal, State::Pressed, State::Focused,
                                          State::Disabled};

const char* stateName(State state) {
    switch (state) {
    case State::Normal:
        return "normal";
    case State::Pressed:
        return "pressed";
    case State::Focused:
        return "focused";
    default:
        return "disabled";
    }
}

// Which states reuse the normal picture.
enum class Sharing { None, DisabledIsNormal, OnlyFocusDiffers };

struct ButtonArt {
    const char* name;
    GlyphPainter glyph;
    QSize size;
    Sharing sharing;
};

const QSize kTopBarButton(48, 40);
const QSize kLeftBarButton(40, 44);
const QSize kDialogButton(64, 28);

const std::array kButtons = {
    // SYS bar
    ButtonArt{"57665", glyphExit, kTopBarButton, Sharing::None},
    ButtonArt{"32821", glyphOpen, kTopBarButton, Sharing::None},
    ButtonArt{"32824", glyphSave, kTopBarButton, Sharing::None},
    ButtonArt{"32822", glyphSaveAs, kTopBarButton, Sharing::None},
    ButtonArt{"57607", glyphPrint, kTopBarButton, Sharing::None},
    ButtonArt{"57609", glyphPrintPreview, kTopBarButton, Sharing::None},
    ButtonArt{"32827", glyphPreference, kTopBarButton, Sharing::None},
    ButtonArt{"57670", glyphHelp, kTopBarButton, Sharing::None},
    // CAMERA bar
    ButtonArt{"32823", glyphPingPort, kTopBarButton, Sharing::DisabledIsNormal},
    ButtonArt{"32871", glyphLoadIndex, kTopBarButton, Sharing::None},
    ButtonArt{"32870", glyphLoadImages, kTopBarButton, Sharing::None},
    ButtonArt{"32772", glyphDeleteAll, kTopBarButton, Sharing::None},
    ButtonArt{"32771", glyphSelectAll, kTopBarButton, Sharing::None},
    ButtonArt{"32773", glyphCancelSelect, kTopBarButton, Sharing::None},
    ButtonArt{"32828", glyphReturnToIndex, kTopBarButton, Sharing::None},
    // IMAGE bar
    ButtonArt{"32882", glyphZoomIn, kTopBarButton, Sharing::None},
    ButtonArt{"32783", glyphZoomOut, kTopBarButton, Sharing::None},
    ButtonArt{"32900", glyphTurnRight, kTopBarButton, Sharing::None},
    ButtonArt{"32901", glyphTurnLeft, kTopBarButton, Sharing::None},
    ButtonArt{"32902", glyphTurn180, kTopBarButton, Sharing::None},
    ButtonArt{"32903", glyphFlipVertical, kTopBarButton, Sharing::None},
    ButtonArt{"32904", glyphFlipHorizontal, kTopBarButton, Sharing::None},
    ButtonArt{"57634", glyphCopy, kTopBarButton, Sharing::None},
    ButtonArt{"32878", glyphBright, kTopBarButton, Sharing::None},
    // left bar
    ButtonArt{"32829", glyphSysBar, kLeftBarButton, Sharing::OnlyFocusDiffers},
    ButtonArt{"32830", glyphCameraBar, kLeftBarButton, Sharing::OnlyFocusDiffers},
    ButtonArt{"32831", glyphImageBar, kLeftBarButton, Sharing::OnlyFocusDiffers},
    ButtonArt{"1001", glyphPrevious, kLeftBarButton, Sharing::None},
    ButtonArt{"1000", glyphNext, kLeftBarButton, Sharing::None},
    // dialog buttons, named after their captions
    ButtonArt{"OK", glyphOk, kDialogButton, Sharing::None},
    ButtonArt{"Cancel", glyphCancel, kDialogButton, Sharing::None},
    ButtonArt{"SET", glyphSet, kDialogButton, Sharing::None},
};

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

QImage renderButton(const ButtonArt& art, State state) {
    QImage image(art.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF face = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);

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

    const int side = std::min(art.size.width(), art.size.height()) - 8;
    QImage glyph = renderGlyph(art.glyph, side);
    if (state == State::Disabled) {
        glyph = greyed(glyph);
    }
    const int offset = state == State::Pressed ? 1 : 0;
    painter.drawImage((art.size.width() - side) / 2 + offset,
                      (art.size.height() - side) / 2 + offset, glyph);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

State pictureFor(const ButtonArt& art, State state) {
    switch (art.sharing) {
    case Sharing::DisabledIsNormal:
        return state == State::Disabled ? State::Normal : state;
    case Sharing::OnlyFocusDiffers:
        return state == State::Focused ? State::Focused : State::Normal;
    default:
        return state;
    }
}

} // namespace

bool writeButtonPictures(ArtworkWriter& writer) {
    bool ok = true;
    for (const ButtonArt& art : kButtons) {
        for (const State state : kStates) {
            const QString path = QStringLiteral("Buttons/%1_%2.png")
                                     .arg(QLatin1String(art.name), QLatin1String(stateName(state)));
            ok = writer.writePng(path, renderButton(art, pictureFor(art, state))) && ok;
        }
    }
    return ok;
}
