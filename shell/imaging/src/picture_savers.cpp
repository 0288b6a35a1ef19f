// The table of the formats the program writes.
#include "picture_savers.h"

#include "imaging.h"
#include "string_table.h"
#include "temp_folder.h"

#include <array>

namespace imaging {

namespace {

// A BMP holds no metadata: the photo's pixels alone.
FileResult saveBmp(const QString& path, const CDibImage& photo, const PhotoMetadata&) {
    return photo.Save(path);
}

// Takes the way through a temporary BMP, unlike savePngPhoto, which encodes straight from the
// photo.
FileResult saveJpg(const QString& path, const CDibImage& photo, const PhotoMetadata& metadata) {
    return saveJpegThroughScratch(path, photo, metadata);
}

// The bitmap read from the temp file is the one the scratch file would give back.
FileResult saveJpgFromBmpFile(const QString& path, const QString& bmpFile,
                              const PhotoMetadata& metadata) {
    ImagingBitmap bitmap;
    const FileResult result = load(bmpFile, bitmap);
    if (!result) {
        return result;
    }
    // These are the only save values jpegEncoderSettings accepts.
    return saveJpeg(path, bitmap, kJpegSaveValues, metadata);
}

FileResult savePngPhoto(const QString& path, const CDibImage& photo,
                        const PhotoMetadata& metadata) {
    return savePng(path, photo, metadata);
}

// A null entry means the format has no such operation: PNG has no save-all text, and only JPG can
// be made from a BMP file. Check those entries before using them.
constexpr std::array kSavers{
    PictureSaver{"BMP", strings::kBmpFileType, strings::kSaveAllBmp, saveBmp, nullptr},
    PictureSaver{"JPG", strings::kJpegFileType, strings::kSaveAllJpg, saveJpg, saveJpgFromBmpFile},
    PictureSaver{"PNG", strings::kPngFileType, nullptr, savePngPhoto, nullptr},
};

} // namespace

// The span refers to a constant with static lifetime, so callers may keep it.
std::span<const PictureSaver> pictureSavers() {
    return kSavers;
}

// Case does not matter, but the extension comes without its dot: "jpg" finds JPG, while ".jpg" and
// "jpeg" give null.
const PictureSaver* saverForExtension(const QString& extension) {
    const QString upper = extension.toUpper();
    for (const PictureSaver& saver : kSavers) {
        if (upper == QLatin1String(saver.extension)) {
            return &saver;
        }
    }
    return nullptr;
}

// Saves the photo to a temporary file, then loads that file and encodes the result as JPEG. A
// failure before the encoding returns with `path` not yet written.
FileResult saveJpegThroughScratch(const QString& path, const CDibImage& photo,
                                  const PhotoMetadata& metadata) {
    const TempFolder temp = programTempFolder();
    if (!temp.ok()) {
        return FileResult::failure(temp.error);
    }
    // The name needs no extension, since load goes by the format found in the file.
    const QString scratch = temp.filePath(QStringLiteral("tmp"));
    const FileResult result = photo.Save(scratch);
    if (!result) {
        return result;
    }
    return saveJpgFromBmpFile(path, scratch, metadata);
}

} // namespace imaging
