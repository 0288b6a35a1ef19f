// DownloadPhoto: one record's photo, fetched with the transfer-progress window open and kept in
// the record's temp file.
#include "camera_commands.h"

#include "photo_download.h"
#include "status_texts.h"
#include "transfer_errors.h"
#include "transfer_log.h"
#include "transfer_session.h"

#include <new>

bool CameraCommands::DownloadPhoto(std::uint32_t i, std::uint32_t& error) {
    error = 0;
    if (!store_.isListed(i)) {
        error = ERR_NO_IMAGE;
        return false;
    }
    TransferSession session(host_, state_);
    session.progressStart();

    PhotoRecord& record = store_.records[i];
    std::unique_ptr<CDibImage> image(
        new (std::nothrow) CDibImage(record.width, record.height, record.bitsPerPixel));
    PhotoFields fields;
    fields.width = record.width;
    fields.height = record.height;
    fields.lightMode = indexModes_[i] >= 0 ? indexModes_[i] : record.lightMode;
    fields.flipH = record.flipH;
    fields.flipV = record.flipV;
    fields.quarterTurns = record.quarterTurns;

    if (!image) {
        error = ERR_MEMORY;
        session.progressClose();
        return false;
    }
    if (!FetchPhoto(link_, session, *image, static_cast<std::uint8_t>(i), error, fields, params_)) {
        image.reset();
        session.progressClose();
        return false;
    }
    session.progressClose();

    // The photo goes to its temp file (the first time only) and leaves memory again.
    const FileResult attached = store_.attachDownloadedPhoto(i, std::move(image));
    if (!attached) {
        qCDebug(lcTransfer) << "photo" << record.tempName
                            << "could not be kept:" << attached.reason();
        lastDetail_ = attached.reason();
        error = ERR_TEMP_FILE;
        return false;
    }
    window_.postStatus(StatusReady);
    return true;
}
