#include "skins.h"

#include "artwork_manifest.h"
#include "sharp_artwork.h"

#include <QFile>
#include <QPainter>

#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

constexpr int kFrameBits = 24;
// The colour of a blank frame: a plain mid grey that neither hides a thumbnail nor the black,
// green and red labels drawn over it.
constexpr std::uint8_t kBlankFrameLevel = 192;

static_assert(std::size(datafile::kBackgrounds) == kBackgroundCount,
              "the manifest lists one background per number");

// One frame drawn at `ratio`: an 84 ratio x 110 ratio x 24 image whose pixel block is the
// file's first 27720 ratio^2 bytes (the rows need no padding at any ratio). The file is read
// into a block of exactly that size, so a short file can never be read past; when it is
// missing or short the block is filled with the blank colour instead.
std::unique_ptr<CDibImage> loadFrame(const QString& path, int ratio) {
    auto frame = std::make_unique<CDibImage>(kFrameWidth * ratio, kFrameHeight * ratio, kFrameBits);
    const qsizetype bytes = kFrameFileBytes * ratio * ratio;
    auto* pixels = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(bytes)));
    if (pixels == nullptr) {
        return frame;
    }
    QFile file(path);
    qint64 read = -1;
    if (file.open(QIODevice::ReadOnly)) {
        read = file.read(reinterpret_cast<char*>(pixels), bytes);
    }
    if (read != bytes) {
        std::memset(pixels, kBlankFrameLevel, static_cast<std::size_t>(bytes));
    }
    frame->adoptBits(pixels);
    return frame;
}

// One background, or null when its file cannot be opened or is not a bitmap that can be
// drawn: a file that opens but reads as an empty image counts as missing.
std::unique_ptr<CDibImage> loadBackground(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    auto image = std::make_unique<CDibImage>(file);
    if (image->isEmpty() || image->bits == nullptr || image->width() <= 0 || image->height() <= 0) {
        return nullptr;
    }
    return image;
}

void normaliseBackgrounds(ColorParameter& parameters) {
    parameters.indexBackground =
        backgroundNumber(parameters.indexBackground, kDefaultColorParameter.indexBackground);
    parameters.photoBackground =
        backgroundNumber(parameters.photoBackground, kDefaultColorParameter.photoBackground);
}

void loadBackgrounds(Skins& skins, const ColorParameter& parameters, const DataFolders& folders) {
    skins.indexBackgroundImage =
        loadBackground(folders.locate(backgroundPath(parameters.indexBackground)));
    skins.indexBackgroundLoaded = skins.indexBackgroundImage ? 1 : 0;
    skins.photoBackgroundImage =
        loadBackground(folders.locate(backgroundPath(parameters.photoBackground)));
}

// Calls visit(x, y) for every tile of the tiling rule, in order.
template <class Visit> void forEachTile(QSize clientSize, QSize tileSize, int extra, Visit visit) {
    if (tileSize.width() <= 0 || tileSize.height() <= 0 || clientSize.width() < 0 ||
        clientSize.height() < 0) {
        return;
    }
    const int columns = clientSize.width() / tileSize.width() + extra;
    const int rows = clientSize.height() / tileSize.height() + extra;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            visit(c * tileSize.width(), r * tileSize.height());
        }
    }
}

} // namespace

Skins::~Skins() {
    FreeSkins(*this);
}

SkinsStamp stampOf(const Skins& skins) {
    const CDibImage* images[6] = {
        skins.frameLandscape.get(),       skins.frameLandscapeSelected.get(),
        skins.framePortrait.get(),        skins.framePortraitSelected.get(),
        skins.indexBackgroundImage.get(), skins.photoBackgroundImage.get()};
    SkinsStamp stamp;
    for (std::size_t k = 0; k < 6; ++k) {
        stamp.images[k] = images[k] != nullptr ? images[k]->generation() : 0;
    }
    stamp.indexBackgroundLoaded = skins.indexBackgroundLoaded;
    return stamp;
}

QString backgroundPath(int number) {
    if (number < 0 || number >= kBackgroundCount) {
        return {};
    }
    return dataFilePath(datafile::kBackgrounds[static_cast<std::size_t>(number)]);
}

void LoadSkins(Skins& skins, ColorParameter& parameters, const DataFolders& folders) {
    // The frames drawn for the screens' ratio, where the folders hold them.
    auto frame = [&](const char* file) {
        const SharpFile found = locateSharp(folders, dataFilePath(file));
        return loadFrame(found.path, found.ratio);
    };
    skins.frameLandscape = frame(datafile::kFrameLandscape);
    skins.frameLandscapeSelected = frame(datafile::kFrameLandscapeSelected);
    skins.framePortrait = frame(datafile::kFramePortrait);
    skins.framePortraitSelected = frame(datafile::kFramePortraitSelected);
    normaliseBackgrounds(parameters);
    loadBackgrounds(skins, parameters, folders);
}

void ReloadBackgrounds(Skins& skins, ColorParameter& parameters, const DataFolders& folders) {
    skins.indexBackgroundImage.reset();
    skins.photoBackgroundImage.reset();
    skins.indexBackgroundLoaded = 0;
    normaliseBackgrounds(parameters);
    loadBackgrounds(skins, parameters, folders);
}

void FreeSkins(Skins& skins) {
    skins.frameLandscape.reset();
    skins.frameLandscapeSelected.reset();
    skins.framePortrait.reset();
    skins.framePortraitSelected.reset();
    skins.indexBackgroundImage.reset();
    skins.photoBackgroundImage.reset();
    skins.indexBackgroundLoaded = 0;
}

std::vector<QPoint> tilePositions(QSize clientSize, QSize tileSize, int extra) {
    std::vector<QPoint> positions;
    forEachTile(clientSize, tileSize, extra, [&](int x, int y) { positions.emplace_back(x, y); });
    return positions;
}

namespace {

qreal deviceRatio(const QPainter& painter) {
    return painter.device() != nullptr ? painter.device()->devicePixelRatio() : 1.0;
}

} // namespace

void drawCellFrame(QPainter& painter, const CDibImage& frame, QPoint at) {
    const QRect whole(0, 0, frame.width(), frame.height());
    const int drawnAt = frame.width() / kFrameWidth;
    if (drawnAt > 1 && frame.width() == kFrameWidth * drawnAt &&
        frame.height() == kFrameHeight * drawnAt && deviceRatio(painter) == drawnAt) {
        // The frame drawn for this device: copied one to one onto the device's pixels.
        painter.save();
        painter.scale(1.0 / drawnAt, 1.0 / drawnAt);
        frame.Draw(painter, whole, at * drawnAt);
        painter.restore();
        return;
    }
    frame.Stretch(painter, whole, QRect(at, QSize(kFrameWidth, kFrameHeight)));
}

namespace {

// A rectangle of logical pixels as the device pixels it covers at ratio: each edge on the
// device pixel edge nearest it, as the painter fills a rectangle.
QRect onDevicePixels(const QRect& logical, qreal ratio) {
    const int left = qRound(logical.x() * ratio);
    const int top = qRound(logical.y() * ratio);
    const int right = qRound((logical.x() + logical.width()) * ratio);
    const int bottom = qRound((logical.y() + logical.height()) * ratio);
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

void drawTiledBackground(QPainter& painter, const CDibImage& tile, QSize clientSize, int extra) {
    if (tile.isEmpty()) {
        return;
    }
    const QSize tileSize(tile.width(), tile.height());
    if (tileSize.width() <= 0 || tileSize.height() <= 0 || clientSize.width() < 0 ||
        clientSize.height() < 0) {
        return;
    }
    // The rule counts in device pixels, which are the logical ones at ratio 1.
    const qreal ratio = deviceRatio(painter);
    const QSize client = onDevicePixels(QRect(QPoint(0, 0), clientSize), ratio).size();
    // The tiles of the rule cover columns x rows whole tiles from the corner: one copy of the
    // tiled area, which the tile keeps from one paint to the next of the same size.
    const int columns = client.width() / tileSize.width() + extra;
    const int rows = client.height() / tileSize.height() + extra;
    if (columns <= 0 || rows <= 0) {
        return;
    }
    const QRect area(0, 0, columns * tileSize.width(), rows * tileSize.height());
    if (ratio == 1.0) {
        tile.DrawTiledPieces(painter, area, QPoint(0, 0), {area});
        return;
    }
    painter.save();
    painter.scale(1.0 / ratio, 1.0 / ratio);
    tile.DrawTiledPieces(painter, area, QPoint(0, 0), {area});
    painter.restore();
}

void drawTiledPiecesOnDevicePixels(QPainter& painter, const CDibImage& tile, const QRect& area,
                                   QPoint origin, const std::vector<QRect>& pieces) {
    const qreal ratio = deviceRatio(painter);
    if (ratio == 1.0) {
        tile.DrawTiledPieces(painter, area, origin, pieces);
        return;
    }
    std::vector<QRect> devicePieces;
    devicePieces.reserve(pieces.size());
    for (const QRect& piece : pieces) {
        devicePieces.push_back(onDevicePixels(piece, ratio));
    }
    painter.save();
    painter.scale(1.0 / ratio, 1.0 / ratio);
    tile.DrawTiledPieces(painter, onDevicePixels(area, ratio),
                         QPoint(qRound(origin.x() * ratio), qRound(origin.y() * ratio)),
                         devicePieces);
    painter.restore();
}
