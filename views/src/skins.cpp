#include "skins.h"

#include "artwork_manifest.h"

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

// One frame: an 84 x 110 x 24 image whose pixel block is the file's first 27720 bytes. The
// file is read into a block of exactly that size, so a short file can never be read past;
// when it is missing or short the block is filled with the blank colour instead.
std::unique_ptr<CDibImage> loadFrame(const QString& path) {
    auto frame = std::make_unique<CDibImage>(kFrameWidth, kFrameHeight, kFrameBits);
    auto* pixels = static_cast<std::uint8_t*>(std::malloc(kFrameFileBytes));
    if (pixels == nullptr) {
        return frame;
    }
    QFile file(path);
    qint64 read = -1;
    if (file.open(QIODevice::ReadOnly)) {
        read = file.read(reinterpret_cast<char*>(pixels), kFrameFileBytes);
    }
    if (read != kFrameFileBytes) {
        std::memset(pixels, kBlankFrameLevel, kFrameFileBytes);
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

std::int32_t backgroundNumber(std::int32_t stored, std::int32_t fallback) {
    return stored >= 0 && stored < kBackgroundCount ? stored : fallback;
}

void LoadSkins(Skins& skins, ColorParameter& parameters, const DataFolders& folders) {
    auto frame = [&](const char* file) { return loadFrame(folders.locate(dataFilePath(file))); };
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

void drawTiledBackground(QPainter& painter, const CDibImage& tile, QSize clientSize, int extra) {
    if (tile.isEmpty()) {
        return;
    }
    const QSize tileSize(tile.width(), tile.height());
    if (tileSize.width() <= 0 || tileSize.height() <= 0 || clientSize.width() < 0 ||
        clientSize.height() < 0) {
        return;
    }
    // The tiles of the rule cover columns x rows whole tiles from the corner: one copy of the
    // tiled area, which the tile keeps from one paint to the next of the same size.
    const int columns = clientSize.width() / tileSize.width() + extra;
    const int rows = clientSize.height() / tileSize.height() + extra;
    if (columns <= 0 || rows <= 0) {
        return;
    }
    const QRect area(0, 0, columns * tileSize.width(), rows * tileSize.height());
    tile.DrawTiledPieces(painter, area, QPoint(0, 0), {area});
}
