// OnLoadIndex: the Load Index command around the index download: the store is emptied before
// the camera is reached, the camera is pinged and its colour gains read, and whatever the
// download's outcome the command ends in the index view.
#include "camera_commands.h"

#include "color_gains.h"
#include "status_texts.h"
#include "string_table.h"
#include "transfer_errors.h"

QString CameraCommands::indexFailureMessage(std::uint32_t error) {
    switch (error) {
    case ERR_CANCELLED:
        // The user asked for it: like a cancelled photo, it needs no message.
        return QString();
    case ERR_MEMORY:
        return QString::fromLatin1(strings::kMemoryNotEnough);
    case ERR_NO_IMAGE:
        return QString::fromLatin1(strings::kNoImage);
    case ERR_NOT_ACCEPTED:
    case ERR_TIMEOUT:
        return QString::fromLatin1(strings::kConnectionError);
    default:
        return QString::fromLatin1(strings::kError);
    }
}

void CameraCommands::endDownload(DownloadKind kind, const CommandReport& report,
                                 const QString& message) {
    window_.downloadEnded(kind, report, message);
    if (!message.isEmpty()) {
        ui_.message(message);
    }
}

CommandReport CameraCommands::OnLoadIndex() {
    CommandReport report;
    if (transferBusy()) {
        report.end = CommandEnd::Busy;
        return report;
    }

    window_.downloadStarted(DownloadKind::Index);
    onLoadIndexChosen(state_);
    store_.resetStore();
    indexModes_.fill(-1);

    // A failed ping or a closed port ends the command here. The index has been emptied, so the
    // window is repainted rather than left showing thumbnails that are gone.
    if (!pingCamera()) {
        report.end = CommandEnd::NoConnection;
        endDownload(DownloadKind::Index, report, QString::fromLatin1(strings::kNoConnection));
        window_.repaintMainWindow();
        return report;
    }
    if (!link_.isOpen()) {
        report.end = CommandEnd::PortError;
        endDownload(DownloadKind::Index, report, QString::fromLatin1(strings::kComPortError));
        window_.repaintMainWindow();
        return report;
    }

    host_.beginWaitCursor();
    host_.startBusy();

    // The camera's gains win over those of the configuration file.
    float green = 0.0f;
    float red = 0.0f;
    float blue = 0.0f;
    if (GetColorGains(link_, green, red, blue)) {
        params_.gainG = green;
        params_.gainR = red;
        params_.gainB = blue;
    }

    std::uint32_t error = 0;
    if (LoadIndexImages(error)) {
        onIndexReceived(state_, store_);
        endDownload(DownloadKind::Index, report, QString());
    } else {
        onIndexTransferFailed(state_);
        report.end = error == ERR_CANCELLED ? CommandEnd::Cancelled : CommandEnd::Failed;
        report.error = error;
        endDownload(DownloadKind::Index, report, indexFailureMessage(error));
    }

    host_.stopBusy();
    host_.endWaitCursor();
    ReturnToIndex();
    window_.postStatus(StatusPhotoInfo);
    window_.repaintMainWindow();
    return report;
}
