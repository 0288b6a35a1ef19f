// The file commands: registration, the pickers' file types, Open and the shut-down release.
#include "file_commands.h"

#include "command_ids.h"
#include "mask_changes.h"
#include "status_texts.h"
#include "string_table.h"

#include <QFileInfo>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// "BITMAP File(*.BMP)|*.BMP|JPEG Files (*.JPG)|*.JPG||" as file types: each description without
// the pattern list it repeats, with the patterns of the field after it.
QList<FileFilter> parseFilter(const char* filter) {
    QList<FileFilter> filters;
    const QStringList fields = QString::fromLatin1(filter).split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
        if (fields[i].isEmpty()) {
            break;
        }
        QString name = fields[i];
        if (const qsizetype open = name.indexOf(QLatin1Char('(')); open > 0) {
            name = name.left(open).trimmed();
        }
        filters.append(FileFilter{name, fields[i + 1].split(QLatin1Char(';'))});
    }
    return filters;
}

} // namespace

QList<FileFilter> openFileFilters() {
    return parseFilter(strings::kAllPicturesFilter) + parseFilter(strings::kPictureFileFilter);
}

QList<FileFilter> saveAsFileFilters() {
    return parseFilter(strings::kPictureFileFilter) + parseFilter(strings::kPngFileFilter);
}

void FileCommands::registerHandlers(CommandRegistry& registry) {
    registry.setCommandHandler(CmdExit, [this] { window_.closeMainWindow(); });
    // Ctrl+N, Ctrl+O and Ctrl+S: the generic commands of the document, which holds no data.
    registry.setCommandHandler(CmdDocumentNew, [this] { document_.OnFileNew(); });
    registry.setCommandHandler(CmdDocumentOpen, [this] { document_.OnFileOpen(); });
    registry.setCommandHandler(CmdDocumentSave, [this] { document_.OnFileSave(); });
    // ---- Open, Save, Save As, Save All
    registry.setCommandHandler(CmdOpen, [this] { OnFileOpen(); });
    registry.setCommandHandler(CmdSave, [this] { OnFileSave(); });
    registry.setCommandHandler(CmdSaveAs, [this] { OnFileSaveAs(); });
    registry.setCommandHandler(CmdSaveAll, [this] { OnSaveAll(); });
}

void FileCommands::OnFileOpen() {
    OpenFileRequest request;
    request.title = QString::fromLatin1(strings::kOpenFileTitle);
    request.filters = openFileFilters();
    const std::optional<QString> path = ui_.chooseOpenFile(request);
    if (!path) {
        return;
    }
    openFile(*path);
}

bool FileCommands::openFile(const QString& path) {
    // The picture last opened goes first; then the file's information and the load at the
    // depth it reports. A file the layer cannot read ends the command without a message.
    bitmap_.free();
    imaging::FileInformation info;
    FileResult loaded = imaging::fileInformation(path, info);
    if (loaded) {
        loaded = imaging::loadWithBitDepth(path, info.bitsPerPixel, bitmap_);
    }
    if (!loaded) {
        qWarning("lumetta: %s", qPrintable(loaded.reason()));
        return false;
    }
    // Only 24-bit pictures whose sides are multiples of 8.
    const int width = bitmap_.width();
    const int height = bitmap_.height();
    if (width % 8 != 0 || height % 8 != 0 || bitmap_.bitsPerPixel() != 24) {
        ui_.message(QString::fromLatin1(strings::kFormatNotSupported));
        return false;
    }

    // The photo's pixels, sized to the picture, made before the store is touched: a failed
    // allocation leaves the listing as it was.
    auto photo = std::make_unique<CDibImage>(width, height, 24);
    const qsizetype rowBytes = photo->RowBytes();
    if (photo->isEmpty() || rowBytes != bitmap_.rowBytes() ||
        photo->pixelBytes() != bitmap_.pixelBytes()) {
        return false;
    }
    auto* pixels =
        static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(photo->pixelBytes())));
    if (pixels == nullptr) {
        return false;
    }
    // The layer delivers a JPEG top row first; CDibImage holds its rows bottom row first.
    const bool isJpeg = info.formatName == QLatin1String("JPEG");
    if (bitmap_.rowOrder() == imaging::RowOrder::TopRowFirst) {
        for (int y = 0; y < height; ++y) {
            std::memcpy(pixels + static_cast<qsizetype>(height - 1 - y) * rowBytes,
                        bitmap_.pixels() + static_cast<qsizetype>(y) * rowBytes,
                        static_cast<std::size_t>(rowBytes));
        }
    } else {
        std::memcpy(pixels, bitmap_.pixels(), static_cast<std::size_t>(photo->pixelBytes()));
    }
    photo->adoptBits(pixels);

    // The store holds this one photo; the masks are those of an opened file; the photo view.
    store_.fillFromFile(std::move(photo), path, isJpeg, state_);
    window_.postStatus(StatusPhotoInfo);
    onFileOpened(state_);
    if (onShowPhotoView(state_, store_)) {
        window_.switchToPhotoView();
    }
    window_.postStatus(StatusPhotoInfo);
    return true;
}

void FileCommands::releaseImagingBitmap() {
    if (bitmap_.holdsPixels()) {
        bitmap_.free();
    }
}
