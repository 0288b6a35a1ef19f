// The photo view's layout: zoom table, OverView rectangle, scroll extent, the visible part of a
// zoomed photo and the background pieces around the photo.
#include "photo_geometry.h"

#include "command_table.h"
#include "photo_shape.h"

#include <algorithm>
#include <cmath>

const std::vector<ZoomLevel>& zoomTable() {
    static const std::vector<ZoomLevel> table = {
        {-7, 0.125f, CmdZoom1To8, "1:8"}, {-6, 0.143f, CmdZoom1To7, "1:7"},
        {-5, 0.167f, CmdZoom1To6, "1:6"}, {-4, 0.2f, CmdZoom1To5, "1:5"},
        {-3, 0.25f, CmdZoom1To4, "1:4"},  {-2, 0.33f, CmdZoom1To3, "1:3"},
        {-1, 0.5f, CmdZoom1To2, "1:2"},   {0, 1.0f, CmdNormal, "Normal "},
        {1, 2.0f, CmdZoom2To1, "2:1"},    {2, 3.0f, CmdZoom3To1, "3:1"},
        {3, 4.0f, CmdZoom4To1, "4:1"},    {4, 5.0f, CmdZoom5To1, "5:1"},
        {5, 6.0f, CmdZoom6To1, "6:1"},    {6, 7.0f, CmdZoom7To1, "7:1"},
        {7, 8.0f, CmdZoom8To1, "8:1"},
    };
    return table;
}

const ZoomLevel& zoomLevelForStep(int zoomStep) {
    const int step = std::clamp(zoomStep, kMinZoomStep, kMaxZoomStep);
    return zoomTable()[static_cast<std::size_t>(step - kMinZoomStep)];
}

std::optional<ZoomLevel> zoomLevelForCommand(int commandId) {
    for (const ZoomLevel& level : zoomTable()) {
        if (level.commandId == commandId) {
            return level;
        }
    }
    return std::nullopt;
}

QRect overViewPhotoRect(QSize client, QSize photo, int quarterTurns) {
    const int W = client.width();
    const int H = client.height();
    const int w = photo.width();
    const int h = photo.height();
    if (w <= 0 || h <= 0) {
        return QRect();
    }
    const int aw = W - kOverViewMargin;
    const int ah = H - kOverViewMargin;
    const bool fixedFits = aw >= kOverViewLandscape.width() &&
                           (ah >= kOverViewLandscape.height() || w <= h) &&
                           (ah >= kOverViewPortrait.height() || h <= w);
    if (fixedFits) {
        const QSize size = develop::sideways(quarterTurns) ? kOverViewPortrait : kOverViewLandscape;
        return QRect((W - size.width()) / 2, (H - size.height()) / 2, size.width(), size.height());
    }
    // Fitted: the larger of the two scales that keep the photo inside the margins. A client
    // area smaller than the margins leaves no room at all.
    const double s =
        std::max(0.0, std::min(static_cast<double>(aw) / w, static_cast<double>(ah) / h));
    const double dw = w * s;
    const double dh = h * s;
    const int top = static_cast<int>(H - dh) / 2;
    const int left = static_cast<int>(W - dw) / 2;
    const int bottom = static_cast<int>(top + dh);
    const int right = static_cast<int>(left + dw);
    return QRect(left, top, right - left, bottom - top);
}

namespace {

// (int)(length x factor), truncated toward zero, held inside [0, 2^30] so that a damaged size
// or factor cannot overflow the conversion.
int scaledLength(int length, float factor) {
    const float product = static_cast<float>(length) * factor;
    if (!(product > 0.0f)) {
        return 0;
    }
    return product < 1073741824.0f ? static_cast<int>(product) : 1073741824;
}

// (int)(value / factor) for a positive factor, held inside [0, 2^30].
int unscaledLength(int value, float factor) {
    const float quotient = static_cast<float>(value) / factor;
    if (!(quotient > 0.0f)) {
        return 0;
    }
    return quotient < 1073741824.0f ? static_cast<int>(quotient) : 1073741824;
}

} // namespace

QSize scrollExtent(DisplayMode displayMode, float zoomFactor, QSize photo) {
    if (displayMode != DisplayScaled) {
        return QSize(0, 0);
    }
    return QSize(scaledLength(photo.width(), zoomFactor), scaledLength(photo.height(), zoomFactor));
}

ScaledPart scaledPhotoPart(QPoint scroll, float zoomFactor, QSize photo, QSize client) {
    const int w = photo.width();
    const int h = photo.height();
    if (w <= 0 || h <= 0 || !(zoomFactor > 0.0f)) {
        return ScaledPart{};
    }
    int left = unscaledLength(scroll.x(), zoomFactor);
    int top = unscaledLength(scroll.y(), zoomFactor);
    const int spanX = std::max(w, client.width());
    const int spanY = std::max(h, client.height());
    // Both truncations above may lose most of a photo pixel each; two more pixels make sure the
    // part reaches the right and bottom edges of the client area whatever the scroll position
    // (the excess is clipped, and the photo's own edges hold it below).
    int right = left + (zoomFactor >= 1.0f ? unscaledLength(spanX, zoomFactor) + 2 : spanX);
    int bottom = top + (zoomFactor >= 1.0f ? unscaledLength(spanY, zoomFactor) + 2 : spanY);
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, w);
    bottom = std::min(bottom, h);
    if (right <= left || bottom <= top) {
        return ScaledPart{};
    }
    ScaledPart part;
    part.source = QRect(left, top, right - left, bottom - top);
    const int dl = scaledLength(left, zoomFactor);
    const int dt = scaledLength(top, zoomFactor);
    const int dr = scaledLength(right, zoomFactor);
    const int db = scaledLength(bottom, zoomFactor);
    part.destination = QRect(dl, dt, dr - dl, db - dt);
    return part;
}

QRect bottomUpSource(const QRect& topDownSource, int photoHeight) {
    return QRect(topDownSource.left(), photoHeight - (topDownSource.top() + topDownSource.height()),
                 topDownSource.width(), topDownSource.height());
}

namespace {

// Floored division for a positive divisor.
int floorDiv(int value, int divisor) {
    const int q = value / divisor;
    return (value % divisor != 0 && value < 0) ? q - 1 : q;
}

} // namespace

std::vector<QRect> photoBackgroundTiles(const QRect& visible, QSize tile) {
    std::vector<QRect> tiles;
    const int tw = tile.width();
    const int th = tile.height();
    if (tw <= 0 || th <= 0 || visible.isEmpty()) {
        return tiles;
    }
    const int firstColumn = floorDiv(visible.left(), tw);
    const int lastColumn = floorDiv(visible.left() + visible.width() - 1, tw);
    const int firstRow = floorDiv(visible.top(), th);
    const int lastRow = floorDiv(visible.top() + visible.height() - 1, th);
    tiles.reserve(static_cast<std::size_t>(lastColumn - firstColumn + 1) *
                  static_cast<std::size_t>(lastRow - firstRow + 1));
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstColumn; c <= lastColumn; ++c) {
            tiles.emplace_back(c * tw, r * th, tw, th);
        }
    }
    return tiles;
}

std::vector<QRect> tilePiecesAroundPhoto(const QRect& tile, const QRect& photo) {
    const QRect inside = tile.intersected(photo);
    if (inside.isEmpty()) {
        return {tile};
    }
    std::vector<QRect> pieces;
    const int tileRight = tile.left() + tile.width();
    const int tileBottom = tile.top() + tile.height();
    const int insideRight = inside.left() + inside.width();
    const int insideBottom = inside.top() + inside.height();
    // Whole-width strips above and below the photo, then the parts left and right of it.
    if (inside.top() > tile.top()) {
        pieces.emplace_back(tile.left(), tile.top(), tile.width(), inside.top() - tile.top());
    }
    if (insideBottom < tileBottom) {
        pieces.emplace_back(tile.left(), insideBottom, tile.width(), tileBottom - insideBottom);
    }
    if (inside.left() > tile.left()) {
        pieces.emplace_back(tile.left(), inside.top(), inside.left() - tile.left(),
                            inside.height());
    }
    if (insideRight < tileRight) {
        pieces.emplace_back(insideRight, inside.top(), tileRight - insideRight, inside.height());
    }
    return pieces;
}
