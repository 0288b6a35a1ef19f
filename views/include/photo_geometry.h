// The photo view's layout as plain functions: the zoom table, the OverView presentation size
// and its fit rule, the scroll extent of scaled mode, the part of the photo that is visible and
// where it lands, and the pieces of the background tiles around the photo. Rectangles are
// QRects whose right and bottom edges are exclusive (left + width, top + height).
#ifndef LUMETTA_PHOTO_GEOMETRY_H
#define LUMETTA_PHOTO_GEOMETRY_H

#include "main_window_state.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

// One row of the zoom table.
struct ZoomLevel {
    int zoomStep;  // -7..7, 0 = 1:1
    float factor;  // as stored: the 1:n factors are the decimals shown, not exact fractions
    int commandId; // the Image menu item of this factor
    const char* menuText;
};

inline constexpr int kMinZoomStep = -7;
inline constexpr int kMaxZoomStep = 7;

// The fifteen rows, 1:8 (step -7) first and 8:1 (step 7) last.
const std::vector<ZoomLevel>& zoomTable();
// The row of a step; steps outside -7..7 are held at the nearest end.
const ZoomLevel& zoomLevelForStep(int zoomStep);
// The row of a fixed-ratio or Normal command id; none for any other id.
std::optional<ZoomLevel> zoomLevelForCommand(int commandId);

// OverView presentation sizes and the margin kept around them (20 pixels each side).
inline constexpr QSize kOverViewLandscape{440, 330};
inline constexpr QSize kOverViewPortrait{330, 440};
inline constexpr int kOverViewMargin = 40;

// The photo rectangle of OverView mode in a client area of `client` for a photo of
// `photo` pixels turned by quarterTurns. With aw = W - 40 and ah = H - 40, the fixed
// presentation size (440 x 330, or 330 x 440 for an odd number of quarter turns) is used,
// centred, when aw >= 440, and ah >= 330 or the photo is not wider than tall, and ah >= 440 or
// the photo is not taller than wide. Otherwise the photo is fitted: s = min(aw / w, ah / h),
// top = (int)(H - h s) / 2, left = (int)(W - w s) / 2, bottom = (int)(top + h s), right =
// (int)(left + w s). An empty photo, or a client area too small to leave any room, gives an
// empty rectangle.
QRect overViewPhotoRect(QSize client, QSize photo, int quarterTurns);

// The scrolling extent: (int)(w x zoomFactor) x (int)(h x zoomFactor) in scaled mode, 0 x 0 in
// OverView mode (no scroll bars).
QSize scrollExtent(DisplayMode displayMode, float zoomFactor, QSize photo);

// The visible part of a photo in scaled mode.
struct ScaledPart {
    // Photo pixels to draw, origin at the photo's top-left corner.
    QRect source;
    // Where they land, in document coordinates: photo pixel (x, y) goes to (x Z, y Z) from the
    // document's top-left corner. Subtract the scroll position for view coordinates.
    QRect destination;
};
// With the scroll position (sx, sy), factor Z and a client area of W x H: left = (int)(sx / Z)
// and top = (int)(sy / Z). When Z >= 1, right = left + (int)(max(w, W) / Z) + 2 and bottom =
// top + (int)(max(h, H) / Z) + 2: the two extra pixels make up for the truncations, so the part
// always reaches the right and bottom edges of the client area. When Z < 1, right = left +
// max(w, W) and bottom = top + max(h, H). The four are then held inside the photo. The
// destination is the source scaled by Z, each edge truncated. An empty photo or a factor that
// is not positive gives empty rectangles.
ScaledPart scaledPhotoPart(QPoint scroll, float zoomFactor, QSize photo, QSize client);

// The same photo rectangle in the bitmap's bottom-up source coordinates (y counting upward
// from the bottom row), as CDibImage's drawing operations take it.
QRect bottomUpSource(const QRect& topDownSource, int photoHeight);

// The background tiles of the photo view that touch `visible` (document coordinates), each of
// tile size `tile`, anchored at the document origin: tile (c, r) lies at (c tw, r th). The
// tiles cover `visible` whole, so the pattern is the same wherever the view is scrolled.
// Nothing for an empty tile size.
std::vector<QRect> photoBackgroundTiles(const QRect& visible, QSize tile);

// The parts of `tile` that lie outside `photo`: the tile itself when they do not overlap,
// nothing when the photo covers it, else up to four strips (above, below, left, right of the
// photo). Together they cover exactly the tile minus the photo.
std::vector<QRect> tilePiecesAroundPhoto(const QRect& tile, const QRect& photo);

#endif
