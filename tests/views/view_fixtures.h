// Small fixtures the index view, photo view, clipboard and view switch tests share: 24-bit
// bitmaps with known pixels, a photo store filled with them, an environment variable set for
// one test, a Ui that records its messages, and synthetic mouse and key events.
#ifndef LUMETTA_TESTS_VIEW_FIXTURES_H
#define LUMETTA_TESTS_VIEW_FIXTURES_H

#include "dib_image.h"
#include "photo_store.h"
#include "scoped_env.h"
#include "scripted_ui.h"
#include "ui.h"

#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

namespace view_test {

// A 24-bit w x h image whose pixel (x, y), y counted from the top row, is colorAt(x, y).
inline std::unique_ptr<CDibImage> makePicture(int w, int h,
                                              const std::function<QRgb(int, int)>& colorAt) {
    auto image = std::make_unique<CDibImage>(w, h, 24);
    const qsizetype rowBytes = image->RowBytes();
    auto* pixels =
        static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(rowBytes * h), 1));
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = pixels + rowBytes * (h - 1 - y); // bottom row first
        for (int x = 0; x < w; ++x) {
            const QRgb c = colorAt(x, y);
            row[3 * x] = static_cast<std::uint8_t>(qBlue(c));
            row[3 * x + 1] = static_cast<std::uint8_t>(qGreen(c));
            row[3 * x + 2] = static_cast<std::uint8_t>(qRed(c));
        }
    }
    image->bits = pixels;
    return image;
}

inline std::unique_ptr<CDibImage> makeSolid(int w, int h, QRgb color) {
    return makePicture(w, h, [color](int, int) { return color; });
}

// A picture in which every pixel tells its place: red = x, green = y, blue = tag.
inline std::unique_ptr<CDibImage> makeGradient(int w, int h, int tag) {
    return makePicture(w, h, [tag](int x, int y) { return qRgb(x & 255, y & 255, tag); });
}

// Pixel (x, y) of a 24-bit image, y counted from the top row, without alpha.
inline QRgb pixelOf(const CDibImage& image, int x, int y) {
    const std::uint8_t* p = image.bits + image.RowBytes() * (image.height() - 1 - y) + 3 * x;
    return qRgb(p[2], p[1], p[0]) & 0xFFFFFFu;
}

// The colour of a rendered pixel, without alpha.
inline QRgb rgbAt(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFFu;
}
inline constexpr QRgb rgbOf(QRgb c) {
    return c & 0xFFFFFFu;
}

// Fills the store with `count` camera records, each with a 64 x 48 gradient thumbnail tagged
// with its index, named after it and numbered from 1.
inline void fillCameraStore(PhotoStore& store, int count) {
    store.resetStore();
    store.beginIndexFill(static_cast<std::uint32_t>(count));
    for (int i = 0; i < count; ++i) {
        store.fillIndexRecord(static_cast<std::uint32_t>(i), makeGradient(64, 48, 10 + i), 0);
    }
    store.endIndexFill();
}

using test_support::ScopedEnv;

// A Ui that records every message it is asked to show and answers from a script.
using RecordingUi = test_support::ScriptedUi;

// Synthetic input, delivered straight to the widget as the window system would.
inline void mouse(QWidget* target, QEvent::Type type, QPoint at,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  Qt::MouseButton button = Qt::LeftButton) {
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                                         ? Qt::NoButton
                                         : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, buttons, modifiers);
    QApplication::sendEvent(target, &event);
}

inline void key(QWidget* target, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, code, modifiers);
    QApplication::sendEvent(target, &event);
}

} // namespace view_test

#endif
