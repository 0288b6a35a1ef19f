// The photo store: the program's one list of the photos it shows, either the index images of
// the camera or one photo opened from disk. A fixed table of 32 records; records at or above
// photoCount are ignored by every reader and nothing is ever written beyond the table. Full
// camera photos live in files of this program's own temporary folder (temp_folder.h) and are read
// back only while they are shown, edited or saved.
#ifndef LUMETTA_PHOTO_STORE_H
#define LUMETTA_PHOTO_STORE_H

#include "dib_image.h"
#include "file_result.h"
#include "main_window_state.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

inline constexpr std::uint32_t kPhotoStoreCapacity = 32;

// Index records are 640 x 480 x 24 until their photo has been downloaded once.
inline constexpr int kCameraPhotoWidth = 640;
inline constexpr int kCameraPhotoHeight = 480;
inline constexpr int kCameraPhotoBits = 24;

struct PhotoRecord {
    // The camera's 64 x 48 x 24 index image; present exactly while hasThumbnail.
    std::unique_ptr<CDibImage> thumbnail;
    // The full photo while it is in memory; present exactly while photoInMemory.
    std::unique_ptr<CDibImage> photo;
    // Camera record: the name of its temp file (P05N, FP12B, P07). Opened file: the file's name
    // without its folder.
    QString tempName;
    bool hasThumbnail = false;
    bool photoInMemory = false;
    bool selected = false;
    // Camera record: the photo has been written to its temp file at least once. Opened file:
    // always true.
    bool downloaded = false;
    // Camera record: when its photo came from the camera (its temp file was first written); a
    // saved JPEG or PNG carries it. Invalid for an opened file and until the download.
    QDateTime downloadedAt;
    // 1-based number shown under the cell: the camera position + 1; 1 for an opened file.
    std::int32_t number = 0;
    bool flipH = false;
    bool flipV = false;
    // Clockwise quarter turns, 0..3.
    std::int32_t quarterTurns = 0;
    // The mode byte the camera reported in the index; 0 for an opened file.
    std::int32_t lightMode = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bitsPerPixel = 0;
    bool isJpeg = false;
    // The photo was turned, flipped, resized or brightened since it was downloaded or opened,
    // or since it was last written to a file of the user's (Save, Save As, Save All).
    bool unsavedChanges = false;
    // The photo has been written to a file of the user's (Save, Save As, Save All) since it was
    // downloaded or opened. A camera photo that never was exists only in the camera and in its
    // temp file, which goes when the program ends.
    bool savedToFile = false;

    // Store an image and keep the presence flag in step (a null image clears it).
    void setThumbnail(std::unique_ptr<CDibImage> image);
    void setPhoto(std::unique_ptr<CDibImage> image);
    // Release the image, if present, and clear its flag.
    void releaseThumbnail();
    void releasePhoto();
};

// The temp-file name of a camera record: "P" for a mode byte below 16, "FP" from 16 on; the
// number with "%02d"; then "N", "F", "H", "L" or "B" for modes 0..4 and 16..20, no letter for
// any other mode byte. P05N, FP12B, P07.
QString tempNameFor(int number, int modeByte);
// True for the ten mode bytes that carry a letter (0..4, 16..20).
bool modeHasLetter(int modeByte);
// The letter that names the light mode of a mode byte, "N", "F", "H", "L" or "B"; empty for a
// mode byte without one.
QString lightModeLetter(int modeByte);

class PhotoStore {
public:
    std::array<PhotoRecord, kPhotoStoreCapacity> records;
    // Number of valid records, 0..32.
    std::uint32_t photoCount = 0;
    // The focused record. 8 bits wide: every computation on it wraps at 256.
    std::uint8_t currentIndex = 0;
    // True while more than one record is selected.
    bool multiSelect = false;

    // The focused record. An index beyond the table (only reachable by 8-bit wrap-around)
    // falls back to record 0 instead of reading outside the table.
    PhotoRecord& current();
    const PhotoRecord& current() const;
    // True when i names a valid record (i < photoCount).
    bool isListed(std::uint32_t i) const { return i < photoCount && i < kPhotoStoreCapacity; }

    // resetStore: for every record below photoCount, releases the name, the thumbnail and the
    // photo and clears hasThumbnail, photoInMemory, downloaded, selected, flipH, flipV,
    // quarterTurns, width, height, bitsPerPixel, unsavedChanges and savedToFile; then
    // photoCount = 0. Temp files stay.
    void resetStore();
    // resetStore for a listing that is emptied or filled anew: the store reset as above, and the
    // index view back at its first row (topRow = 0), so that whatever is listed next is shown
    // from its start.
    void resetStore(MainWindowState& state);

    // Filling from the camera's index, in three steps. beginIndexFill resets the store and sets
    // photoCount to the number of index images, at most 32 (the rest are dropped); it returns
    // the count kept. fillIndexRecord fills record i (0-based, camera order): the thumbnail
    // (owned from now on), number i + 1, tempName from the number and the mode byte, lightMode
    // = the mode byte when it has a letter (else lightMode stays as it was), 640 x 480 x 24,
    // not a JPEG, nothing downloaded, selected or turned. It returns false, dropping the
    // thumbnail, when i is not below the kept count. endIndexFill makes record 0 current, clears
    // multiSelect and selects record 0 when there is one.
    std::uint32_t beginIndexFill(std::uint32_t indexImages);
    bool fillIndexRecord(std::uint32_t i, std::unique_ptr<CDibImage> thumbnail,
                         std::uint8_t modeByte);
    void endIndexFill();

    // Attaching a downloaded photo to record i. When the record has not been downloaded yet,
    // the photo is written to its temp file, downloaded becomes true, downloadedAt the time now,
    // width and height take the photo's size and isJpeg is cleared; when it has, the file is left
    // as it is. Then the record is selected and the photo released (it lives in its file). A failed
    // write leaves the record as it was (not downloaded) and is returned.
    FileResult attachDownloadedPhoto(std::uint32_t i, std::unique_ptr<CDibImage> photo);

    // loadPhoto: when record i is downloaded and not in memory, reads its temp file into photo.
    // True when the record's photo is in memory afterwards; false when it is not listed, was
    // never downloaded, or its temp file is missing, a link or not a whole bitmap (photo then
    // stays absent and photoInMemory false, so the caller can say "The image didn't exist  !").
    bool loadPhoto(std::uint32_t i);

    // spillPhoto: for a camera listing, when the current record's photo is in memory, writes it
    // to its temp file and releases it. Success when there was nothing to do. On failure the
    // photo stays in memory (nothing is lost) and the reason is returned.
    FileResult spillPhoto(ImageSource source);

    // Filling from a file: resets the store, then one record holding `photo` (owned from now on),
    // named after the file without its folder, selected, downloaded, number 1, lightMode 0, not
    // flipped, its own width and height, isJpeg as given, quarterTurns 0 when wider than high,
    // else 1. photoCount 1, currentIndex 0, multiSelect cleared; imageSource = SourceFile and
    // topRow 0.
    void fillFromFile(std::unique_ptr<CDibImage> photo, const QString& filePath, bool isJpeg,
                      MainWindowState& state);

    // tempPath of record i: this program's temporary folder followed by its tempName. Empty when
    // the folder cannot be used or the record has no name.
    QString tempPath(std::uint32_t i) const;
};

#endif
