// The table of the formats the program writes.
#include "picture_savers.h"

#include "imaging.h"
#include "string_table.h"
#include "temp_folder.h"

#include <array>

namespace imaging {

namespace {

FileResult saveBmp(const QString& path, const CDibImage& photo) {
    return photo.Save(path);
}

constexpr std::array kSavers{
    PictureSaver{"BMP", strings::kBmpFileType, strings::kSaveAllBmp, saveBmp},
    PictureSaver{"JPG", strings::kJpegFileType, strings::kSaveAllJpg, saveJpegThroughScratch},
    PictureSaver{"PNG", strings::kPngFileType, nullptr, savePng},
};

} // namespace

std::span<const PictureSaver> pictureSavers() {
    return kSavers;
}

const PictureSaver* saverForExtension(const QString& extension) {
    const QString upper = extension.toUpper();
    for (const PictureSaver& saver : kSavers) {
        if (upper == QLatin1String(saver.extension)) {
            return &saver;
        }
    }
    return nullptr;
}

FileResult saveJpegThroughScratch(const QString& path, const CDibImage& photo) {
    const TempFolder temp = programTempFolder();
    if (!temp.ok()) {
        return FileResult::failure(temp.error);
    }
    const QString scratch = temp.filePath(QStringLiteral("tmp"));
    FileResult result = photo.Save(scratch);
    if (!result) {
        return result;
    }
    ImagingBitmap bitmap;
    result = load(scratch, bitmap);
    if (!result) {
        return result;
    }
    return saveJpeg(path, bitmap);
}

} // namespace imaging
