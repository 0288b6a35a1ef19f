// The skins the two views draw on: four cell frames around the index thumbnails and two
// backgrounds, one tiled behind the index and one around the photo. They come from data files:
// Data/hn.dat, hs.dat, vn.dat and vs.dat (raw 84 x 110 x 24-bit pixel blocks) and the
// background bitmaps Data/BK00.bmp to Data/BK24.bmp chosen by number in the colour parameter
// set.
#ifndef LUMETTA_SKINS_H
#define LUMETTA_SKINS_H

#include "color_parameter.h"
#include "color_parameter_check.h"
#include "data_folders.h"
#include "dib_image.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QPainter;

inline constexpr int kFrameWidth = 84;
inline constexpr int kFrameHeight = 110;
// A frame file is exactly the pixel block of an 84 x 110 x 24 bitmap: 110 rows of 252 bytes.
inline constexpr qsizetype kFrameFileBytes = 27720;

// The six program-wide skin images. A frame is always present after LoadSkins (a blank one when
// its file is missing or short), drawn for the screens' device pixel ratio: 84n x 110n pixels
// at ratio n (hn@2x.dat, ...) where the data folder holds that twin, else 84 x 110. A
// background is null when its file could not be opened or is not a valid bitmap.
struct Skins {
    std::unique_ptr<CDibImage> frameLandscape;
    std::unique_ptr<CDibImage> frameLandscapeSelected;
    std::unique_ptr<CDibImage> framePortrait;
    std::unique_ptr<CDibImage> framePortraitSelected;
    std::unique_ptr<CDibImage> indexBackgroundImage;
    std::unique_ptr<CDibImage> photoBackgroundImage;
    // 1 when indexBackgroundImage was loaded, 0 when it could not be.
    int indexBackgroundLoaded = 0;

    Skins() = default;
    ~Skins();
    Skins(const Skins&) = delete;
    Skins& operator=(const Skins&) = delete;
};

// The skins' stamp (change_stamps.h): the generation of each of the six images (0 when absent)
// and indexBackgroundLoaded. Another stamp means other pictures to draw.
struct SkinsStamp {
    std::array<std::uint64_t, 6> images{};
    int indexBackgroundLoaded = 0;
    bool operator==(const SkinsStamp&) const = default;
};
SkinsStamp stampOf(const Skins& skins);

// The fixed table of background files, indexed by number 0 to 24 (kBackgroundCount of
// color_parameter_check.h): "Data/BK00.bmp" to "Data/BK24.bmp", relative to a data folder. An
// out-of-range number gives an empty string.
QString backgroundPath(int number);

// Loads the four frames (hn, hs, vn, vs) and both backgrounds. A frame file that is missing or
// shorter than 27720 bytes (27720 n^2 for a frame drawn at ratio n) gives a blank frame of one
// neutral colour; only the first 27720 (n^2) bytes of a longer one are used. Out-of-range
// background numbers in parameters are first set to their defaults (8 for the index, 5 for the
// photo), so that the settings file is repaired when it is written back. Images already held are
// replaced.
void LoadSkins(Skins& skins, ColorParameter& parameters,
               const DataFolders& folders = DataFolders::standard());

// Frees both backgrounds and loads them again from the current indexBackground and
// photoBackground (numbers kept inside the table as LoadSkins does). The caller repaints.
void ReloadBackgrounds(Skins& skins, ColorParameter& parameters,
                       const DataFolders& folders = DataFolders::standard());

// Deletes the six images in the order frameLandscape, frameLandscapeSelected, framePortrait,
// framePortraitSelected, indexBackgroundImage, photoBackgroundImage, leaving each null.
void FreeSkins(Skins& skins);

// The tiling rule: the top-left corners of the tiles that cover a client area of clientSize
// with tiles of tileSize. columns = client width / tile width + extra and rows = client height
// / tile height + extra (integer division); the tile of column c and row r lies at
// (c x tile width, r x tile height), from the origin (0, 0), left to right, then top to bottom.
// The index view uses extra = 1, the photo view 2. An empty tile or client size gives no tiles.
std::vector<QPoint> tilePositions(QSize clientSize, QSize tileSize, int extra = 1);

// Draws a cell frame over the 84 x 110 logical pixels from `at`, whatever ratio it was drawn
// at: each of its pixels is one device pixel on the screen it was drawn for.
void drawCellFrame(QPainter& painter, const CDibImage& frame, QPoint at);

// Draws tile unscaled at every position of tilePositions (whole tile, 1:1); tiles running over
// the right or bottom edge are clipped by the painter. An empty tile draws nothing. The tiles
// lie on the device's pixels: on a painter of device pixel ratio r the rule is applied to the
// client area in device pixels (client size x r) and one tile pixel is one device pixel, so a
// background stays as fine as it was drawn on any screen.
void drawTiledBackground(QPainter& painter, const CDibImage& tile, QSize clientSize, int extra = 1);

// The fill of CDibImage::DrawTiledPieces (area and pieces in the painter's logical pixels, one
// tile's corner at origin) with the tile's pixels on the device's pixels, as
// drawTiledBackground lays them.
void drawTiledPiecesOnDevicePixels(QPainter& painter, const CDibImage& tile, const QRect& area,
                                   QPoint origin, const std::vector<QRect>& pieces);

#endif
