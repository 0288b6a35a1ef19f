// DownloadPhoto: one record's photo, fetched with the transfer-progress window open and kept in
// the record's temp file.
#include "camera_commands.h"

#include "photo_download.h"
#include "status_texts.h"
#include "transfer_errors.h"
#include "transfer_log.h"
#include "transfer_session.h"

#include <new>

TransferResult CameraCommands::DownloadPhoto(std::uint32_t i) {
    if (!store_.isListed(i)) {
        return TransferResult::failure(ERR_NO_IMAGE);
    }
    TransferSession session(host_, state_);
    session.progressStart();

    PhotoRecord& record = store_.records[i];
    std::unique_ptr<CDibImage> image(
        new (std::nothrow) CDibImage(record.width, record.height, record.bitsPerPixel));
    // The index's mode byte decides the blocks' coding and the colours; the record's lightMode
    // equals it for the ten mode bytes with a letter, and stands in when there is none.
    develop::PhotoShape shape = record.shape();
    if (indexModes_[i] >= 0) {
        shape.lightMode = indexModes_[i];
    }

    if (!image) {
        session.progressClose();
        return TransferResult::failure(ERR_MEMORY);
    }
    TransferResult fetched =
        FetchPhoto(link_, session, *image, static_cast<std::uint8_t>(i), shape, params_);
    if (!fetched) {
        image.reset();
        session.progressClose();
        return fetched;
    }
    session.progressClose();

    // The photo goes to its temp file (the first time only) and leaves memory again.
    const FileResult attached = store_.attachDownloadedPhoto(i, std::move(image));
    if (!attached) {
        qCDebug(lcTransfer) << "photo" << record.tempName
                            << "could not be kept:" << attached.reason();
        return TransferResult::failure(ERR_TEMP_FILE, attached.reason());
    }
    window_.postStatus(StatusReady);
    return TransferResult::success();
}
