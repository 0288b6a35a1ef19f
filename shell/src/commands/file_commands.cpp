// The file commands: registration, the pickers' file types, Open and the shut-down release.
#include "file_commands.h"

#include "command_ids.h"
#include "mask_changes.h"
#include "picture_savers.h"
#include "status_texts.h"
#include "string_table.h"

#include <QFileInfo>

#include <memory>

namespace {

QString text(const char* latin1) {
    return QString::fromLatin1(latin1);
}

// A message with the reason below it, as the other refusals show theirs.
QString withReason(const char* message, const QString& reason) {
    return reason.isEmpty() ? text(message) : text(message) + QStringLiteral("\n\n") + reason;
}

} // namespace

QString unsupportedPictureReason(const QString& path, int width, int height, int bitsPerPixel) {
    const QString name = QFileInfo(path).fileName();
    if (width % 8 != 0 || height % 8 != 0) {
        return text(strings::kSidesNotMultiplesOf8).arg(name).arg(width).arg(height);
    }
    if (bitsPerPixel != 24) {
        return text(strings::kNot24Bits).arg(name).arg(bitsPerPixel);
    }
    return QString();
}

QList<FileFilter> openFileFilters() {
    // Every picture the imaging layer reads first, then each format Save As writes.
    return QList<FileFilter>{
               FileFilter{text(strings::kAllPicturesFileType),
                          text(strings::kAllPicturesPatterns).split(QLatin1Char(';'))}} +
           saveAsFileFilters();
}

QList<FileFilter> saveAsFileFilters() {
    // One file type per format Save As writes (picture_savers.h), each of which the imaging layer
    // reads.
    QList<FileFilter> filters;
    for (const imaging::PictureSaver& saver : imaging::pictureSavers()) {
        filters.append(FileFilter{QString::fromLatin1(saver.fileType),
                                  {QStringLiteral("*.") + QLatin1String(saver.extension)}});
    }
    return filters;
}

void FileCommands::registerHandlers(CommandRegistry& registry) {
    registry.setCommandHandler(CmdExit, [this] { window_.closeMainWindow(); });
    // Ctrl+N and the generic Open and Save of the document, which holds no data.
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
    // depth it reports, a JPEG decoded bottom-up straight into what becomes the photo's pixel
    // block. A file the layer cannot read is refused with the layer's reason.
    bitmap_.free();
    imaging::FileInformation info;
    FileResult loaded = imaging::fileInformation(path, info);
    if (loaded) {
        loaded = imaging::loadWithBitDepth(path, info.bitsPerPixel, bitmap_,
                                           imaging::RowOrder::BottomRowFirst);
    }
    if (!loaded) {
        qWarning("lumetta: %s", qPrintable(loaded.reason()));
        ui_.message(withReason(strings::kCannotOpenPicture, loaded.reason()));
        return false;
    }
    // Only 24-bit pictures whose sides are multiples of 8.
    const int width = bitmap_.width();
    const int height = bitmap_.height();
    const QString unsupported =
        unsupportedPictureReason(path, width, height, bitmap_.bitsPerPixel());
    if (!unsupported.isEmpty()) {
        ui_.message(withReason(strings::kFormatNotSupported, unsupported));
        bitmap_.free();
        return false;
    }

    // The picture moves into the photo without a copy (its rows are bottom-up already), so the
    // program holds it once; the imaging bitmap is empty from here on. Made before the store is
    // touched: a failure leaves the listing as it was.
    const bool isJpeg = info.formatName == QLatin1String("JPEG");
    std::unique_ptr<CDibImage> photo = bitmap_.takeDibImage();
    if (photo == nullptr || photo->bits == nullptr) {
        bitmap_.free();
        return false;
    }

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
