// The Brightness/Gamma dialog's preview on a dense screen: a photo at its size in logical
// pixels, each of its pixels a square of device pixels at a whole ratio and smoothed between
// whole ratios, as the X server shows it.
#include "edit_dialog_forms.h"
#include "screen_grab.h"

#include <QApplication>
#include <QLabel>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using test_support::shownOnScreen;

qreal ratio() {
    return qApp->devicePixelRatio();
}

// The preview as the dialog's state holds it: bottom-up blue-green-red rows, upright here.
QImage previewOf(const develop::BrightnessGammaDialog& state) {
    const int w = state.previewWidth();
    const int h = state.previewHeight();
    QImage image(w, h, QImage::Format_RGB32);
    const std::vector<std::uint8_t>& working = state.working();
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = working.data() + static_cast<std::size_t>(h - 1 - y) * w * 3;
        for (int x = 0; x < w; ++x) {
            image.setPixel(x, y, qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]));
        }
    }
    return image;
}

TEST(PreviewAtRatio, ThePreviewIsShownAtItsLogicalSizeOnTheDevicesPixels) {
    // Columns of black and white ten photo pixels wide: two preview pixels each.
    std::vector<std::uint8_t> photo(640 * 480 * 3);
    for (std::size_t i = 0; i < photo.size(); ++i) {
        photo[i] = (i / 3 % 640) / 10 % 2 == 0 ? 0 : 255;
    }
    BrightnessGammaRequest request;
    request.pixels = photo.data();
    request.width = 640;
    request.height = 480;
    request.sharpen = {10.0F, 0.5F, 1.0F};
    BrightnessGammaForm form(request);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(form.state().hasPreview());
    const QImage preview = previewOf(form.state());
    QLabel* label = form.preview();
    // The label centres the preview in its contents.
    const QRect contents = label->contentsRect();
    const QPoint corner = contents.topLeft() + QPoint((contents.width() - preview.width()) / 2,
                                                      (contents.height() - preview.height()) / 2);
    const QImage screen = shownOnScreen(label);
    if (ratio() == std::floor(ratio())) {
        const int n = static_cast<int>(ratio());
        const QImage shown = screen.copy(QRect(corner * n, preview.size() * n));
        EXPECT_EQ(test_support::differingPixels(
                      shown, preview.scaled(preview.size() * n).convertToFormat(shown.format())),
                  0)
            << "each preview pixel a square of device pixels";
        return;
    }
    QSet<QRgb> colours;
    for (int y = 0; y < preview.height(); ++y) {
        for (int x = 0; x < preview.width(); ++x) {
            colours.insert(preview.pixel(x, y) & 0xFFFFFFU);
        }
    }
    const QRect inside(qCeil(corner.x() * ratio()) + 2, qCeil(corner.y() * ratio()) + 2,
                       qFloor(preview.width() * ratio()) - 4,
                       qFloor(preview.height() * ratio()) - 4);
    int smoothed = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            smoothed += !colours.contains(screen.pixel(x, y) & 0xFFFFFFU);
        }
    }
    EXPECT_GT(smoothed, inside.height()) << "smoothed onto the device pixels";
}

} // namespace
