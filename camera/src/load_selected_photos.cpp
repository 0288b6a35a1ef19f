// Load Images and Load All Images: the selected records that have no photo yet are fetched one
// by one, each with its own progress window, and the current record's photo is then shown.
#include "camera_commands.h"

#include "photo_download.h"
#include "string_table.h"
#include "transfer_errors.h"

#include <algorithm>

namespace {

std::uint32_t listedCount(const PhotoStore& store) {
    return std::min(store.photoCount, kPhotoStoreCapacity);
}

} // namespace

CommandReport CameraCommands::OnLoadImages() {
    if (transferBusy()) {
        return CommandReport{CommandEnd::Busy, 0, QString(), 0};
    }
    return LoadSelectedPhotos();
}

CommandReport CameraCommands::OnLoadAllImages() {
    if (transferBusy()) {
        return CommandReport{CommandEnd::Busy, 0, QString(), 0};
    }
    for (std::uint32_t i = 0; i < listedCount(store_); ++i) {
        store_.records[i].selected = true;
    }
    window_.repaintMainWindow();
    store_.currentIndex = 0;
    return LoadSelectedPhotos();
}

// After a failure or a cancel: only the current record stays selected.
void CameraCommands::deselectAllButCurrent() {
    for (std::uint32_t i = 0; i < listedCount(store_); ++i) {
        if (store_.records[i].selected) {
            store_.records[i].selected = false;
            window_.invalidateThumbnail(i);
        }
    }
    store_.current().selected = true;
    window_.invalidateThumbnail(store_.currentIndex);
}

CommandReport CameraCommands::LoadSelectedPhotos() {
    CommandReport report;
    if (transferBusy()) {
        report.end = CommandEnd::Busy;
        return report;
    }
    const std::uint32_t count = listedCount(store_);
    if (count == 0) {
        return report;
    }

    int selectedCount = 0;
    int toFetch = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const PhotoRecord& record = store_.records[i];
        selectedCount += record.selected ? 1 : 0;
        toFetch += record.selected && !record.downloaded ? 1 : 0;
    }
    int fetching = 0;
    if (toFetch > 0) {
        window_.downloadStarted(DownloadKind::Photos);
    }

    std::uint32_t loaded = 0;
    std::uint32_t error = 0;
    bool failed = false;
    bool cancelled = false;
    lastDetail_.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        PhotoRecord& record = store_.records[i];
        if (record.selected && !record.downloaded) {
            window_.repaintMainWindow();
            host_.beginWaitCursor();
            host_.startBusy();
            host_.progressPhotoNumber(++fetching, toFetch);
            if (DownloadPhoto(i, error)) {
                ++loaded;
                window_.photoDownloaded(i);
            } else if (error == ERR_CANCELLED) {
                cancelled = true;
            } else {
                failed = true;
            }
            record.selected = false;
            window_.invalidateThumbnail(i);
            host_.stopBusy();
            host_.endWaitCursor();
            if (failed || cancelled) {
                break;
            }
        } else if (selectedCount > 1 && record.selected && record.downloaded) {
            record.selected = false;
            window_.invalidateThumbnail(i);
            window_.repaintMainWindow();
        }
    }

    report.downloaded = static_cast<int>(loaded);
    QString message;
    if (failed || cancelled) {
        deselectAllButCurrent();
        report.end = cancelled ? CommandEnd::Cancelled : CommandEnd::Failed;
        report.error = error;
        report.detail = lastDetail_;
        if (failed && error == ERR_TEMP_FILE) {
            // The camera and the line did their part: the photo could not be kept on disk.
            // Say why, not "Check the Camera or Connection !".
            message = lastDetail_.isEmpty()
                          ? QStringLiteral("The photo could not be written to its temp file")
                          : lastDetail_;
        } else if (failed) {
            message = QString::fromLatin1(strings::kCheckCameraOrConnection);
        }
    }
    // (A failure or a cancel means a photo was being fetched.)
    if (toFetch > 0) {
        endDownload(DownloadKind::Photos, report, message);
    }
    if (loaded == store_.photoCount) {
        store_.currentIndex = 0;
    }
    store_.current().selected = true;
    if (loaded > 0) {
        onPhotosDownloaded(state_);
    }
    if (failed || cancelled) {
        return report;
    }

    // A downloaded record whose temp file has gone or been damaged behind the program's back
    // cannot be shown either: say so rather than switch to an empty photo view.
    PhotoRecord& current = store_.current();
    if (current.downloaded && store_.loadPhoto(store_.currentIndex) && current.photoInMemory) {
        showPhotoView();
    } else {
        ui_.message(QString::fromLatin1(strings::kImageDidNotExist));
    }
    return report;
}
