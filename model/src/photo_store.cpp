// The photo store: reset, the fills from the index and from a file, attaching a downloaded
// photo, and moving photos between memory and their temp files.
#include "photo_store.h"

#include "temp_folder.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

// Fills a fixed table of photo records and moves photos between memory and their temp files. A
// camera listing goes through beginIndexFill, fillIndexRecord for each index, then endIndexFill; a
// single opened file goes through fillFromFile instead. A downloaded camera photo is written to
// disk by attachDownloadedPhoto, read back by loadPhoto, and written out and freed again by
// spillPhoto. The records own their images, and their set and release methods change pointer and
// flag together, so photoInMemory tells whether there is a photo to use.
void PhotoRecord::setThumbnail(std::unique_ptr<CDibImage> image) {
    thumbnail = std::move(image);
    hasThumbnail = thumbnail != nullptr;
}

void PhotoRecord::setPhoto(std::unique_ptr<CDibImage> image) {
    photo = std::move(image);
    photoInMemory = photo != nullptr;
}

void PhotoRecord::releaseThumbnail() {
    thumbnail.reset();
    hasThumbnail = false;
}

void PhotoRecord::releasePhoto() {
    photo.reset();
    photoInMemory = false;
}

bool modeHasLetter(int modeByte) {
    return (modeByte >= 0 && modeByte <= 4) || (modeByte >= 16 && modeByte <= 20);
}

// The remainder picks the letter, so modes 2 and 18 both give H. The range check has to come
// first: 5 or 21 would index past the five letters, and gets an empty string instead.
QString lightModeLetter(int modeByte) {
    static const char kLetters[] = {'N', 'F', 'H', 'L', 'B'};
    return modeHasLetter(modeByte) ? QString(QLatin1Char(kLetters[modeByte % 16])) : QString();
}

// Number 7 gives P07H in mode 2, FP07H in mode 18 and plain P07 in mode 5. Two digits are a
// minimum, so 100 gives P100.
QString tempNameFor(int number, int modeByte) {
    QString name = modeByte < 16 ? QStringLiteral("P") : QStringLiteral("FP");
    name += QString::asprintf("%02d", number);
    name += lightModeLetter(modeByte);
    return name;
}

// An index outside the table falls back to record 0, so the reference is valid even when nothing
// is listed.
PhotoRecord& PhotoStore::current() {
    return records[currentIndex < kPhotoStoreCapacity ? currentIndex : 0];
}

const PhotoRecord& PhotoStore::current() const {
    return records[currentIndex < kPhotoStoreCapacity ? currentIndex : 0];
}

void PhotoStore::resetStore() {
    // Only records below the old count are cleared, so photoCount must still hold it here. The
    // number, lightMode and isJpeg fields keep their old values, and temp files stay on disk.
    const std::uint32_t count = std::min(photoCount, kPhotoStoreCapacity);
    for (std::uint32_t i = 0; i < count; ++i) {
        PhotoRecord& record = records[i];
        record.tempName.clear();
        record.releaseThumbnail();
        record.releasePhoto();
        record.downloaded = false;
        record.downloadedAt = QDateTime();
        record.selected = false;
        record.flipH = false;
        record.flipV = false;
        record.quarterTurns = 0;
        record.width = 0;
        record.height = 0;
        record.bitsPerPixel = 0;
        record.unsavedChanges = false;
        record.savedToFile = false;
    }
    photoCount = 0;
}

void PhotoStore::resetStore(MainWindowState& state) {
    resetStore();
    state.topRow = 0;
}

// Returns the count accepted, which is lower than the one asked for when the table is too small.
std::uint32_t PhotoStore::beginIndexFill(std::uint32_t indexImages) {
    resetStore();
    // The camera's count is not limited by the camera; the table is.
    photoCount = std::min(indexImages, kPhotoStoreCapacity);
    return photoCount;
}

bool PhotoStore::fillIndexRecord(std::uint32_t i, std::unique_ptr<CDibImage> thumbnail,
                                 std::uint8_t modeByte) {
    if (!isListed(i)) {
        return false;
    }
    PhotoRecord& record = records[i];
    record.setThumbnail(std::move(thumbnail));
    record.number = static_cast<std::int32_t>(i + 1);
    record.tempName = tempNameFor(record.number, modeByte);
    // A mode byte without a letter names no light mode: the record keeps the one it had.
    if (modeHasLetter(modeByte)) {
        record.lightMode = modeByte;
    }
    record.releasePhoto();
    record.selected = false;
    record.downloaded = false;
    record.downloadedAt = QDateTime();
    record.flipH = false;
    record.flipV = false;
    record.quarterTurns = 0;
    // Nominal camera values; attachDownloadedPhoto replaces width and height with the real ones
    // once the photo arrives.
    record.width = kCameraPhotoWidth;
    record.height = kCameraPhotoHeight;
    record.bitsPerPixel = kCameraPhotoBits;
    record.isJpeg = false;
    record.unsavedChanges = false;
    record.savedToFile = false;
    return true;
}

void PhotoStore::endIndexFill() {
    currentIndex = 0;
    multiSelect = false;
    if (photoCount > 0) {
        records[0].selected = true;
    }
}

QString PhotoStore::tempPath(std::uint32_t i) const {
    // The bound is the table's size, not photoCount, and is tested before the array is read. An
    // empty result also comes from a temp folder that is not usable.
    if (i >= kPhotoStoreCapacity || records[i].tempName.isEmpty()) {
        return QString();
    }
    return programTempFolder().filePath(records[i].tempName);
}

namespace {

// Writes a photo to a file of the temp folder, never through a link planted at its name.
FileResult saveToTempFile(const CDibImage& photo, const QString& path) {
    // An empty path means either a record without a name or a folder that could not be had; asking
    // for the folder again tells which error to report.
    if (path.isEmpty()) {
        const TempFolder folder = programTempFolder();
        return FileResult::failure(folder.ok() ? QStringLiteral("The photo has no file name")
                                               : folder.error);
    }
    const FileResult target = checkWritableTarget(path);
    if (!target) {
        return target;
    }
    return photo.Save(path);
}

} // namespace

FileResult PhotoStore::attachDownloadedPhoto(std::uint32_t i, std::unique_ptr<CDibImage> photo) {
    if (!isListed(i)) {
        return FileResult::failure(QStringLiteral("Record %1 is not listed").arg(i + 1));
    }
    if (photo == nullptr || photo->isEmpty()) {
        return FileResult::failure(QStringLiteral("The downloaded photo is empty"));
    }
    PhotoRecord& record = records[i];
    if (!record.downloaded) {
        // The file is written before any field changes, because loadPhoto takes downloaded to mean
        // that a file can be read. After a failed save the record is as it was and the download
        // can be attached again.
        const FileResult saved = saveToTempFile(*photo, tempPath(i));
        if (!saved) {
            return saved;
        }
        record.downloaded = true;
        record.downloadedAt = QDateTime::currentDateTime();
        record.width = photo->width();
        record.height = photo->height();
        record.isJpeg = false;
        record.unsavedChanges = false;
        record.savedToFile = false;
    }
    // The photo lives in its file from now on; a photo of a record that was already
    // downloaded is dropped and the file stays as it was.
    record.selected = true;
    return FileResult::success();
}

bool PhotoStore::loadPhoto(std::uint32_t i) {
    if (!isListed(i)) {
        return false;
    }
    PhotoRecord& record = records[i];
    // Memory is tried before the file, so edits not yet spilled are not replaced by the older
    // picture on disk.
    if (record.photoInMemory) {
        return true;
    }
    if (!record.downloaded) {
        return false;
    }
    std::unique_ptr<QFile> file = openNoFollowForReading(tempPath(i));
    if (file == nullptr) {
        return false;
    }
    auto photo = std::make_unique<CDibImage>(*file);
    if (photo->isEmpty()) {
        return false; // missing, damaged or truncated: nothing half-read is kept
    }
    record.setPhoto(std::move(photo));
    return true;
}

FileResult PhotoStore::spillPhoto(ImageSource source) {
    // Having nothing to spill counts as success. A photo opened from a file is left in memory.
    if (source != SourceCamera || !isListed(currentIndex)) {
        return FileResult::success();
    }
    PhotoRecord& record = current();
    if (!record.photoInMemory) {
        return FileResult::success();
    }
    const FileResult saved = saveToTempFile(*record.photo, tempPath(currentIndex));
    if (!saved) {
        return saved; // the photo stays in memory, edits and all
    }
    // Released only after a good save. The record stays downloaded, so loadPhoto can bring the
    // photo back, and unsavedChanges is untouched.
    record.releasePhoto();
    return FileResult::success();
}

void PhotoStore::fillFromFile(std::unique_ptr<CDibImage> photo, const QString& filePath,
                              bool isJpeg, MainWindowState& state) {
    resetStore(state);
    photoCount = 1;
    currentIndex = 0;
    multiSelect = false;
    PhotoRecord& record = records[0];
    // The sizes are read before setPhoto takes the image, since the pointer is null after the
    // move.
    record.width = photo != nullptr ? photo->width() : 0;
    record.height = photo != nullptr ? photo->height() : 0;
    record.bitsPerPixel = photo != nullptr ? photo->bitCount() : 0;
    record.setPhoto(std::move(photo));
    record.releaseThumbnail();
    record.tempName = QFileInfo(filePath).fileName();
    record.selected = true;
    // Set although no temp file was written: photoWouldBeLost ignores records that are not
    // downloaded, so edits to this photo would go uncounted.
    record.downloaded = true;
    record.downloadedAt = QDateTime();
    record.number = 1;
    record.lightMode = 0;
    record.flipH = false;
    record.flipV = false;
    record.isJpeg = isJpeg;
    record.unsavedChanges = false;
    record.savedToFile = false;
    // Landscape 640 x 480 gets 0 turns and portrait 480 x 640 gets 1; a square or missing photo
    // also gets 1.
    record.quarterTurns = record.width > record.height ? 0 : 1;
    state.imageSource = SourceFile;
}
