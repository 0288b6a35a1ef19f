// The file commands that write: Save, Save As and Save All.
#include "file_commands.h"

#include "picture_savers.h"
#include "string_table.h"
#include "working_folder.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

QString text(const char* latin1) {
    return QString::fromLatin1(latin1);
}

// The light mode as the photo's name spells it (N, F, H, L, B), or its mode byte when it has no
// letter.
QString lightModeName(int modeByte) {
    const QString letter = lightModeLetter(modeByte);
    return letter.isEmpty() ? QString::number(modeByte) : letter;
}

// What a saved JPEG or PNG says about the photo: this program, the time of the save and, for a
// camera photo, when it was downloaded and which photo in which light mode it is. A picture
// opened from a file says nothing of where it came from: its own metadata was not kept.
imaging::PhotoMetadata savedPhotoMetadata(const PhotoRecord& record, ImageSource source) {
    imaging::PhotoMetadata metadata;
    metadata.software = text(strings::kSavedPhotoSoftware).arg(QLatin1String(LUMETTA_VERSION));
    metadata.saved = QDateTime::currentDateTime();
    if (source == SourceCamera) {
        metadata.digitized = record.downloadedAt;
        metadata.description = text(strings::kSavedPhotoDescription)
                                   .arg(record.number)
                                   .arg(record.tempName, lightModeName(record.lightMode));
    }
    return metadata;
}

} // namespace

QString FileCommands::imgFolder() {
    const QString folder = QDir(photoFolder()).absoluteFilePath(QStringLiteral("IMG"));
    // A folder that cannot be made shows as the write's failure.
    QDir().mkpath(folder);
    return folder;
}

void FileCommands::markSaved(PhotoRecord& record) {
    record.unsavedChanges = false;
    record.savedToFile = true;
}

std::uint32_t FileCommands::currentPosition() const {
    return store_.currentIndex < kPhotoStoreCapacity ? store_.currentIndex : 0;
}

void FileCommands::reportSave(const FileResult& saved, const QString& path, PhotoRecord& record) {
    if (saved) {
        markSaved(record);
        ui_.message(text(strings::kSaveSuccessful));
        window_.showStatusNote(text(strings::kStatusSavedTo).arg(QDir::toNativeSeparators(path)));
        return;
    }
    qWarning("lumetta: %s", qPrintable(saved.reason()));
    ui_.message(text(strings::kSaveError));
    window_.showStatusNote(text(strings::kStatusNotSaved).arg(saved.reason()));
}

void FileCommands::OnFileSave() {
    const QString folder = imgFolder();
    const std::uint32_t i = currentPosition();
    PhotoRecord& record = store_.records[i];
    if (state_.imageSource == SourceCamera) {
        // A camera photo is saved after its temp name: P05N.bmp.
        if (!record.downloaded || !store_.loadPhoto(i)) {
            ui_.message(text(strings::kImageDidNotExist));
            return;
        }
        const QString target = folder + QLatin1Char('/') + record.tempName + QStringLiteral(".bmp");
        reportSave(record.photo->Save(target), target, record);
    } else if (state_.imageSource == SourceFile && record.photoInMemory) {
        // An opened file is saved under its own name and extension, with BMP content.
        const QString target = folder + QLatin1Char('/') + record.tempName;
        reportSave(record.photo->Save(target), target, record);
    }
}

void FileCommands::OnFileSaveAs() {
    SaveFileRequest request;
    request.title = text(strings::kSaveFileAsTitle);
    request.filters = saveAsFileFilters();
    request.folder = imgFolder();
    request.name = text(strings::kPictureFileInitialName);
    request.confirmOverwrite = true;
    const std::optional<ChosenFile> chosen = ui_.chooseSaveFile(request);
    if (!chosen) {
        return;
    }
    const QString path = chosen->path;
    // The extension, compared in capitals, picks the format: "jpg" saves a JPEG, "jpeg" is not
    // one of ours.
    const imaging::PictureSaver* saver = imaging::saverForExtension(QFileInfo(path).suffix());

    const std::uint32_t i = currentPosition();
    PhotoRecord& record = store_.records[i];
    if (!record.downloaded || !store_.loadPhoto(i)) {
        ui_.message(text(strings::kImageDidNotExist));
        return;
    }
    if (saver == nullptr) {
        // Nothing is written; saying so keeps the user from believing it was saved.
        ui_.message(text(strings::kFormatNotSupported));
        return;
    }
    reportSave(saver->save(path, *record.photo, savedPhotoMetadata(record, state_.imageSource)),
               path, record);
}

void FileCommands::OnSaveAll() {
    // The dated folder and any relative path start in the folder photos are saved under.
    const QString base = photoFolder();
    const DialogResult<SaveAllRecord> chosen =
        ui_.saveAllDialog(saveAllDefaults(QDate::currentDate(), base));
    if (!chosen || state_.imageSource != SourceCamera) {
        return;
    }
    const imaging::PictureSaver* saver = imaging::saverForExtension(chosen->saveFormat);
    if (saver == nullptr) {
        return;
    }
    // The folder with every missing parent; one that cannot be made shows as saves that fail.
    const QString folder = saveAllFolder(*chosen, base);
    QDir().mkpath(folder);

    int saved = 0;
    {
        const WaitCursor wait(ui_);
        const std::uint32_t count = std::min(store_.photoCount, kPhotoStoreCapacity);
        for (std::uint32_t i = 0; i < count; ++i) {
            PhotoRecord& record = store_.records[i];
            if (!record.downloaded) {
                continue;
            }
            const QString target = saveAllTarget(folder, *chosen, record.number);
            // A photo in memory may hold changes its temp file has not (a resize, a
            // brightening): that photo is the one saved.
            const bool wasInMemory = record.photoInMemory;
            store_.loadPhoto(i);
            // An unchanged photo is written from its temp file where the format can read one
            // (JPG: no scratch copy); one with changes from memory.
            const imaging::PhotoMetadata metadata = savedPhotoMetadata(record, SourceCamera);
            FileResult result = FileResult::failure(QStringLiteral("no photo"));
            if (!wasInMemory && saver->saveFromBmpFile != nullptr) {
                result = saver->saveFromBmpFile(target, store_.tempPath(i), metadata);
            } else if (record.photoInMemory) {
                result = saver->save(target, *record.photo, metadata);
            }
            if (result) {
                ++saved;
                markSaved(record);
            } else {
                qWarning("lumetta: %s", qPrintable(result.reason()));
            }
            // The photo the photo view shows stays, changes and all; every other goes back to
            // its file.
            if (!(state_.activeView == ViewPhoto && i == currentPosition())) {
                record.releasePhoto();
            }
        }
    }
    ui_.information(text(strings::kTotalImagesSaved) +
                        QString::asprintf(strings::kSavedCountFormat, saved),
                    text(strings::kSavingTotalCaption));
    // The count says how many, the status bar where they went.
    if (saved > 0) {
        window_.showStatusNote(
            text(strings::kStatusSavedTo).arg(QDir::toNativeSeparators(QDir::cleanPath(folder))));
    }
}
