// The photo edit commands.
#include "edit_commands.h"

#include "command_ids.h"
#include "edit_dialogs.h"
#include "imaging.h"
#include "status_texts.h"
#include "string_table.h"
#include "temp_folder.h"
#include "ui.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

QString text(const char* s) {
    return QString::fromLatin1(s);
}

develop::PlaneEdit planeEdit(TurnKind kind) {
    switch (kind) {
    case TurnKind::Right90:
        return develop::PlaneEdit::RotateRight90;
    case TurnKind::Left90:
        return develop::PlaneEdit::RotateLeft90;
    case TurnKind::Half:
        return develop::PlaneEdit::Rotate180;
    case TurnKind::FlipVertical:
        return develop::PlaneEdit::FlipVertical;
    case TurnKind::FlipHorizontal:
        return develop::PlaneEdit::FlipHorizontal;
    }
    return develop::PlaneEdit::Rotate180;
}

bool isQuarterTurn(TurnKind kind) {
    return kind == TurnKind::Right90 || kind == TurnKind::Left90;
}

bool isFlip(TurnKind kind) {
    return kind == TurnKind::FlipVertical || kind == TurnKind::FlipHorizontal;
}

void toggleFlip(PhotoRecord& record, TurnKind kind) {
    if (kind == TurnKind::FlipVertical) {
        record.flipV = !record.flipV;
    } else if (kind == TurnKind::FlipHorizontal) {
        record.flipH = !record.flipH;
    }
}

// The pixels of a 24-bit picture as width x height x 3 bytes back to back (a copy only when its
// rows are padded).
std::vector<std::uint8_t> packedPixels(const CDibImage& picture) {
    const int w = picture.width();
    const int h = picture.height();
    const std::size_t used = static_cast<std::size_t>(w) * 3;
    const auto rowBytes = static_cast<std::size_t>(picture.RowBytes());
    std::vector<std::uint8_t> packed(used * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        std::memcpy(packed.data() + used * y, picture.bits + rowBytes * y, used);
    }
    return packed;
}

// Writes width x height x 3 packed bytes back into the picture's (possibly padded) rows.
void unpackPixels(const std::vector<std::uint8_t>& packed, CDibImage& picture) {
    const int h = picture.height();
    const std::size_t used = static_cast<std::size_t>(picture.width()) * 3;
    const auto rowBytes = static_cast<std::size_t>(picture.RowBytes());
    for (int y = 0; y < h; ++y) {
        std::memcpy(picture.bits + rowBytes * y, packed.data() + used * y, used);
    }
    picture.pixelsChanged();
}

bool isEditable(const CDibImage* picture) {
    return picture != nullptr && !picture->isEmpty() && picture->bits != nullptr &&
           picture->bitCount() == 24 && picture->width() > 0 && picture->height() > 0;
}

} // namespace

std::int32_t quarterTurnsAfter(std::int32_t quarterTurns, TurnKind kind) {
    const auto right = [](std::int32_t q) { return q + 1 == 4 ? 0 : q + 1; };
    switch (kind) {
    case TurnKind::Right90:
        return right(quarterTurns);
    case TurnKind::Left90:
        return quarterTurns - 1 == -1 ? 3 : quarterTurns - 1;
    case TurnKind::Half:
        return right(right(quarterTurns));
    default:
        return quarterTurns;
    }
}

void EditCommands::registerHandlers(CommandRegistry& registry) {
    registry.setCommandHandler(CmdTurnRight, [this] { OnTurn(TurnKind::Right90); });
    registry.setCommandHandler(CmdTurnLeft, [this] { OnTurn(TurnKind::Left90); });
    registry.setCommandHandler(CmdTurn180, [this] { OnTurn(TurnKind::Half); });
    registry.setCommandHandler(CmdFlipVertical, [this] { OnTurn(TurnKind::FlipVertical); });
    registry.setCommandHandler(CmdFlipHorizontal, [this] { OnTurn(TurnKind::FlipHorizontal); });
    registry.setCommandHandler(CmdResize, [this] { OnResize(); });
    registry.setCommandHandler(CmdBright, [this] { OnBright(); });
}

bool EditCommands::turnPicture(CDibImage& picture, TurnKind kind) const {
    if (!isEditable(&picture)) {
        return false;
    }
    const int w = picture.width();
    const int h = picture.height();
    const auto rowBytes = static_cast<std::size_t>(picture.RowBytes());
    if (!isQuarterTurn(kind)) {
        // Flips and the half turn run in the picture's own rows.
        develop::turnPixelsInPlace(picture.bits, rowBytes, w, h, planeEdit(kind));
        picture.pixelsChanged();
        return true;
    }
    // A quarter turn gives an H x W picture in one new block: only its row padding is zeroed,
    // every pixel is written by the turn.
    const auto newRowBytes = static_cast<std::size_t>(CDibImage::RowBytes(h, 24));
    const std::size_t used = static_cast<std::size_t>(h) * 3;
    auto* block =
        static_cast<std::uint8_t*>(std::malloc(newRowBytes * static_cast<std::size_t>(w)));
    if (block == nullptr) {
        return false;
    }
    if (newRowBytes > used) {
        for (int y = 0; y < w; ++y) {
            std::memset(block + newRowBytes * y + used, 0, newRowBytes - used);
        }
    }
    develop::turnPixelsQuarter(picture.bits, rowBytes, block, newRowBytes, w, h, planeEdit(kind));
    picture.SetHeader(24, h, w);
    picture.adoptBits(block);
    picture.pixelsChanged();
    return true;
}

void EditCommands::OnTurn(TurnKind kind) {
    if (!store_.isListed(store_.currentIndex)) {
        return;
    }
    if (state_.imageSource == SourceFile) {
        turnFileListing(store_.current(), kind);
    } else if (state_.imageSource == SourceCamera) {
        turnCameraListing(store_.currentIndex, kind);
    }
}

void EditCommands::turnFileListing(PhotoRecord& record, TurnKind kind) {
    if (!record.photoInMemory || !turnPicture(*record.photo, kind)) {
        return;
    }
    record.width = record.photo->width();
    record.height = record.photo->height();
    record.unsavedChanges = true;
    if (isFlip(kind)) {
        toggleFlip(record, kind);
    } else {
        window_.postStatus(StatusPhotoInfo);
        record.quarterTurns = quarterTurnsAfter(record.quarterTurns, kind);
    }
}

void EditCommands::turnCameraListing(std::uint32_t i, TurnKind kind) {
    PhotoRecord& record = store_.records[i];
    // 1. The index image, which carries the turn to a photo downloaded later.
    if (record.hasThumbnail && turnPicture(*record.thumbnail, kind)) {
        if (isFlip(kind)) {
            toggleFlip(record, kind);
        } else {
            record.quarterTurns = quarterTurnsAfter(record.quarterTurns, kind);
        }
    }
    // 2. The photo, when there is one.
    if (!record.downloaded) {
        ui_.message(text(strings::kImageDidNotExist));
    } else if (store_.loadPhoto(i) && turnPicture(*record.photo, kind)) {
        record.width = record.photo->width();
        record.height = record.photo->height();
        record.unsavedChanges = true;
        if (!isFlip(kind)) {
            window_.postStatus(StatusPhotoInfo);
        }
        // Every later reader (Save All, printing) takes the photo from its file. A failed write
        // keeps the turned photo in memory, where the next change or the return to the index
        // writes it again.
        if (!record.photo->Save(store_.tempPath(i)).ok()) {
            ui_.message(text(strings::kSaveError));
        }
    }
}

void EditCommands::OnResize() {
    const DialogResult<ResizeRecord> chosen = ui_.resizeDialog(ResizeRecord{});
    if (!chosen || !store_.isListed(store_.currentIndex)) {
        return;
    }
    const QSize target = resizeTarget(*chosen);
    const std::uint32_t i = store_.currentIndex;
    PhotoRecord& record = store_.current();
    if (!record.downloaded) {
        ui_.message(text(strings::kImageDidNotExist));
        return;
    }
    if (!store_.loadPhoto(i) || !isEditable(record.photo.get())) {
        return;
    }
    CDibImage& photo = *record.photo;
    if (resizeLeavesAsIs(QSize(photo.width(), photo.height()), target)) {
        window_.postStatus(StatusPhotoInfo);
        return;
    }
    // The photo goes through the imaging layer by way of the scratch file, as a file the layer
    // loads; a scratch file that cannot be written or read back leaves the photo as it was. The
    // scratch file lies in this program's own folder, which goes when the program ends.
    const TempFolder temp = programTempFolder();
    imaging::ImagingBitmap bitmap;
    const QSize size = resizedSize(target, record.quarterTurns);
    FileResult done = temp.ok() ? FileResult::success() : FileResult::failure(temp.error);
    const QString scratch = temp.filePath(QStringLiteral("tmp1.tmp"));
    if (done) {
        done = photo.Save(scratch);
    }
    if (done) {
        done = imaging::load(scratch, bitmap);
    }
    if (done) {
        done = imaging::resize(bitmap, size.width(), size.height());
    }
    if (!done) {
        qWarning("lumetta: %s", qPrintable(done.reason()));
        ui_.message(text(strings::kSaveError));
        return;
    }
    std::unique_ptr<CDibImage> resized = bitmap.takeDibImage();
    if (resized == nullptr || resized->bits == nullptr) {
        return;
    }
    photo.SetHeader(24, size.width(), size.height());
    photo.adoptBits(resized->bits);
    resized->bits = nullptr;
    record.width = size.width();
    record.height = size.height();
    record.unsavedChanges = true;
    // The status bar shows the size the photo has now, not the one it had.
    window_.postStatus(StatusPhotoInfo);
}

void EditCommands::OnBright() {
    if (!store_.isListed(store_.currentIndex)) {
        return;
    }
    PhotoRecord& record = store_.current();
    const bool editable = record.photoInMemory && isEditable(record.photo.get());
    // Rows without padding (every width that is a multiple of 4, so every opened picture and
    // camera photo) are worked on where they are; others through a packed copy.
    const bool inPlace =
        editable && record.photo->RowBytes() == static_cast<qsizetype>(record.photo->width()) * 3;
    std::vector<std::uint8_t> pixels;
    BrightnessGammaRequest request;
    request.quarterTurns = record.quarterTurns;
    request.sharpen = develop::sharpenValues(params_);
    if (editable) {
        if (!inPlace) {
            pixels = packedPixels(*record.photo);
        }
        request.pixels = inPlace ? record.photo->bits : pixels.data();
        request.width = record.photo->width();
        request.height = record.photo->height();
    }
    const DialogResult<develop::BrightnessGammaSettings> settings =
        ui_.brightnessGammaDialog(request);
    if (!settings || !editable) {
        return;
    }
    {
        WaitCursor busy(ui_);
        window_.postStatus(StatusProcessing);
        if (inPlace) {
            develop::applyBrightnessGamma(record.photo->bits, request.width, request.height,
                                          *settings, request.sharpen);
            record.photo->pixelsChanged();
        } else {
            develop::applyBrightnessGamma(pixels.data(), request.width, request.height, *settings,
                                          request.sharpen);
            unpackPixels(pixels, *record.photo);
        }
        record.unsavedChanges = true;
    }
    window_.postStatus(StatusReady);
}
