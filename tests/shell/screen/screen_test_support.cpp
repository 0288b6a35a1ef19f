// What the screen tests share.
#include "screen_test_support.h"

#include "command_ids.h"
#include "img_view.h"
#include "index_geometry.h"
#include "screen_grab.h"
#include "tarn_view.h"
#include "view_switch.h"

#include <QDeadlineTimer>
#include <QScrollBar>
#include <QTest>

#include <vector>

namespace {

using test_support::differingPixels;
using test_support::drawnAfresh;
using test_support::shownOnScreen;

// The colour of pixel (x, y) of a 24-bit picture, y counted from the top.
QRgb pixelOf(const CDibImage& image, int x, int y) {
    // Rows are stored bottom row first, so y is turned round before it becomes an offset: in a
    // picture 240 high, y = 0 reads stored row 239 and y = 239 reads row 0. The casts widen the
    // factors before they are multiplied. Nothing here checks the format or the range; callers
    // pass the image through drawable() first.
    const std::uint8_t* p = image.bits +
                            static_cast<qsizetype>(image.height() - 1 - y) * image.RowBytes() +
                            static_cast<qsizetype>(x) * 3;
    // The three bytes lie as blue, green, red. qRgb sets the alpha to 0xFF, which is why screen
    // pixels get 0xFF000000 or'ed in before they are compared with this result.
    return qRgb(p[2], p[1], p[0]);
}

// True when `colour` is the picture's pixel at (x, y) or at one of its eight neighbours (the
// stretch drops or repeats pixels, so a screen pixel may come from the next one).
bool nearPixel(const CDibImage& image, int x, int y, QRgb colour) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            // At an edge the clamp tests the border pixel twice instead of reading outside the
            // picture. It needs a width and height of at least 1, or the upper bound would fall
            // below the lower.
            const int px = std::clamp(x + dx, 0, image.width() - 1);
            const int py = std::clamp(y + dy, 0, image.height() - 1);
            if (pixelOf(image, px, py) == (colour | 0xFF000000u)) {
                return true;
            }
        }
    }
    return false;
}

// Guards pixelOf, which reads three bytes to the pixel. The null test has to come first, as the
// others go through the pointer.
bool drawable(const CDibImage* image) {
    return image != nullptr && !image->isEmpty() && image->bits != nullptr &&
           image->bitCount() == 24 && image->width() > 0 && image->height() > 0;
}

std::string colourText(QRgb c) {
    return QStringLiteral("(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)).toStdString();
}

} // namespace

// Returns a reference, so it can only use EXPECT here: the ASSERT macros of googletest need a
// function returning void.
CMainFrame& ScreenTest::showFrame() {
    CMainFrame& window = makeFrame();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    test_support::settleScreen(100);
    return window;
}

QString ScreenTest::writePicture(const QString& name, QSize size,
                                 const std::array<QColor, 4>& quarters) {
    QImage picture(size, QImage::Format_RGB888);
    const int halfW = size.width() / 2;
    const int halfH = size.height() / 2;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Row half times two plus column half: in a 320 x 240 picture (200, 50) gives 0 + 1 =
            // 1 and (200, 150) gives 2 + 1 = 3. With an odd size the right and bottom halves take
            // the extra pixel.
            const int quarter = (y < halfH ? 0 : 2) + (x < halfW ? 0 : 1);
            picture.setPixelColor(x, y, quarters[static_cast<std::size_t>(quarter)]);
        }
    }
    const QString path = environment->filePath(name);
    EXPECT_TRUE(picture.save(path, "BMP"));
    return path;
}

void ScreenTest::openPicture(const QString& path) {
    // The answer has to be in place before the command runs and asks for the file.
    ui.answerOpenFile(path);
    frame->runCommand(CmdOpen);
    // A failed ASSERT leaves only this helper, so callers test HasFatalFailure() before they go
    // on.
    ASSERT_EQ(frame->state().imageSource, SourceFile) << ui.messages.join(" | ").toStdString();
}

CMainFrame& ScreenTest::showCameraIndex(int count) {
    // The camera is attached before the window is made, so that it is there when Load Index runs.
    attachCamera({QStringLiteral("--count"), QString::number(count)});
    CMainFrame& window = showFrame();
    window.runCommand(CmdLoadIndex);
    EXPECT_EQ(window.store().photoCount, static_cast<std::uint32_t>(count))
        << ui.messages.join(" | ").toStdString();
    return window;
}

void ScreenTest::loadCurrentPhoto() {
    frame->runCommand(CmdLoadImages);
    ASSERT_EQ(frame->state().activeView, ViewPhoto) << ui.messages.join(" | ").toStdString();
    // Reached only once the photo view is active, because the ASSERT above returns on failure.
    ASSERT_TRUE(frame->store().current().photoInMemory);
}

QWidget* ScreenTest::shownViewArea() {
    if (frame->state().activeView == ViewPhoto) {
        // The viewport leaves out the scroll bars, so positions in the grab count from the same
        // corner as photoRect().
        return frame->viewSwitch()->photoView()->viewport();
    }
    return frame->viewSwitch()->indexView();
}

QImage ScreenTest::screenOfView() {
    return shownOnScreen(shownViewArea());
}

// Works in two stages. Comparing the screen with a fresh paint finds a missing repaint; comparing
// sample points with the store's own pixels finds a view that paints the wrong thing both times.
// View coordinates serve directly as image coordinates, which holds at one device pixel to the
// logical pixel.
void ScreenTest::expectScreenShowsStore() {
    QWidget* area = shownViewArea();
    ASSERT_TRUE(area->isVisible());
    QImage screen = shownOnScreen(area);
    // Painted once, before the wait: only the screen is read again in the loop.
    const QImage fresh = drawnAfresh(area);
    // The display server may show a repaint a little late on a busy machine: the screen is read
    // again until it matches or two seconds have passed. A repaint that never comes never does.
    for (QDeadlineTimer until(2000);
         !screen.isNull() && differingPixels(screen, fresh) != 0 && !until.hasExpired();) {
        screen = shownOnScreen(area);
    }
    ASSERT_FALSE(screen.isNull());
    EXPECT_EQ(differingPixels(screen, fresh), 0)
        << "the screen is not what the view draws from the store now";

    const PhotoStore& store = frame->store();
    const MainWindowState& state = frame->state();
    const Skins& skins = frame->skins();
    if (state.activeView == ViewPhoto) {
        CIMGView* view = frame->viewSwitch()->photoView();
        const CDibImage* photo = view->shownPhoto();
        const QRect inside = area->rect();
        if (photo == nullptr) {
            // Nothing is shown: the viewport is erased, with no photo or tile in it.
            const QRgb erased = area->palette().color(area->backgroundRole()).rgb();
            EXPECT_EQ(screen.pixel(inside.center()) | 0xFF000000u, erased | 0xFF000000u)
                << colourText(screen.pixel(inside.center()));
            return;
        }
        ASSERT_TRUE(drawable(photo));
        // The photo: the middle of each quarter of its rectangle shows the store's photo there.
        const QRect rect = view->photoRect();
        // The same fractions apply to the drawn rectangle and to the photo, so the zoom cancels
        // out. For a 320 x 240 photo drawn 160 x 120 at the corner, fx = 0.75 and fy = 0.25
        // compare screen (120, 30) with photo pixel (240, 60).
        for (const double fy : {0.25, 0.75}) {
            for (const double fx : {0.25, 0.75}) {
                const QPoint at(rect.left() + static_cast<int>(fx * rect.width()),
                                rect.top() + static_cast<int>(fy * rect.height()));
                // A zoomed photo can reach past the viewport, where the grab has no pixel to read.
                if (!inside.contains(at)) {
                    continue;
                }
                const int sx = static_cast<int>(fx * photo->width());
                const int sy = static_cast<int>(fy * photo->height());
                EXPECT_TRUE(nearPixel(*photo, sx, sy, screen.pixel(at)))
                    << "photo pixel (" << sx << ", " << sy << ") is "
                    << colourText(pixelOf(*photo, sx, sy)) << ", the screen shows "
                    << colourText(screen.pixel(at)) << " at (" << at.x() << ", " << at.y() << ")";
            }
        }
        // The background: the tiles from the view's corner, where the photo is not.
        const CDibImage* tile = skins.photoBackgroundImage.get();
        // The remainders below count the tiles from the viewport's corner, so the check is made
        // only while both scroll bars stand at 0.
        if (drawable(tile) && view->horizontalScrollBar()->value() == 0 &&
            view->verticalScrollBar()->value() == 0) {
            for (const QPoint at :
                 {QPoint(3, 3), QPoint(inside.right() - 3, 5), QPoint(7, inside.bottom() - 2)}) {
                if (rect.contains(at)) {
                    continue;
                }
                const QRgb expected =
                    pixelOf(*tile, at.x() % tile->width(), at.y() % tile->height());
                // Compared exactly, without nearPixel, because the tiles are not stretched.
                EXPECT_EQ(screen.pixel(at) | 0xFF000000u, expected)
                    << "background at (" << at.x() << ", " << at.y() << "): the tile has "
                    << colourText(expected) << ", the screen " << colourText(screen.pixel(at));
            }
        }
        return;
    }

    // The index view: each listed cell in sight shows its record's thumbnail in its place.
    const int perRow = effectiveThumbsPerRow(state.thumbsPerRow);
    // The first record in sight. With topRow 2 and three cells to a row it is record 6, and record
    // 10 then falls in column 1 of row 1.
    const long long first = static_cast<long long>(std::max(state.topRow, 0)) * perRow;
    for (long long i = first; i < store.photoCount; ++i) {
        const PhotoRecord& record = store.records[static_cast<std::size_t>(i)];
        const int column = static_cast<int>((i - first) % perRow);
        const int row = static_cast<int>((i - first) / perRow);
        if (!drawable(record.thumbnail.get())) {
            continue;
        }
        const CDibImage& thumbnail = *record.thumbnail;
        const QPoint corner = thumbnailPos(column, row, record.quarterTurns);
        // Two points on the diagonal, (16, 12) and (48, 36) in a 64 x 48 thumbnail, compared
        // exactly as thumbnails are drawn unscaled.
        for (const QPoint in : {QPoint(thumbnail.width() / 4, thumbnail.height() / 4),
                                QPoint(3 * thumbnail.width() / 4, 3 * thumbnail.height() / 4)}) {
            const QPoint at = corner + in;
            // The loop runs on to the last record, so cells beyond the view's edge are passed over
            // here.
            if (!area->rect().contains(at)) {
                continue;
            }
            EXPECT_EQ(screen.pixel(at) | 0xFF000000u, pixelOf(thumbnail, in.x(), in.y()))
                << "record " << i << "'s thumbnail at (" << at.x() << ", " << at.y() << ")";
        }
    }
    const CDibImage* tile = skins.indexBackgroundImage.get();
    // A cell left over from before the store was emptied would show at this place.
    if (store.photoCount == 0 && skins.indexBackgroundLoaded == 1 && drawable(tile)) {
        // No cells: the first cell's place shows the background.
        const QPoint at = cellFrameRect(0, 0).center();
        EXPECT_EQ(screen.pixel(at) | 0xFF000000u,
                  pixelOf(*tile, at.x() % tile->width(), at.y() % tile->height()))
            << "the first cell's place is not the bare background";
    }
}
