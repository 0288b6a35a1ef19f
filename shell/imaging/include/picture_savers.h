// The picture formats the program writes, one row each: the extension, the file type the pickers
// list, the Save All dialog's choice, and the save call. Save As picks the row by the extension
// typed, the Open and Save As pickers list every row's file type (each format written is one the
// layer reads, file_format.cpp), and Save All offers the rows with a Save All choice and names
// its files with the row's extension. A new format to write is one row here and its writer.
#ifndef LUMETTA_PICTURE_SAVERS_H
#define LUMETTA_PICTURE_SAVERS_H

#include "dib_image.h"
#include "file_result.h"
#include "photo_metadata.h"

#include <QString>

#include <span>

namespace imaging {

struct PictureSaver {
    // The extension in capitals, without its dot: "BMP". Save As compares the typed extension
    // with it in capitals, the pickers list "*.BMP", Save All names its files "....bmp".
    const char* extension;
    // The file type's name in the pickers: "BITMAP File".
    const char* fileType;
    // The Save All dialog's radio button ("Bmp"), or nullptr when Save All does not offer it.
    const char* saveAllChoice;
    // Writes the 24-bit photo to `path`, through a new file renamed over any old one, with what
    // `metadata` says of it where the format holds it (JPG and PNG; BMP holds none).
    FileResult (*save)(const QString& path, const CDibImage& photo, const PhotoMetadata& metadata);
    // Writes the photo held unchanged in the BMP file `bmpFile` (a downloaded photo's temp file)
    // without first making a copy of it in memory or in a scratch file; nullptr when the row has
    // no such shortcut and the photo is saved from memory.
    FileResult (*saveFromBmpFile)(const QString& path, const QString& bmpFile,
                                  const PhotoMetadata& metadata);
};

// The rows in the pickers' order: BMP, JPG, PNG. Save All offers BMP and JPG.
std::span<const PictureSaver> pictureSavers();

// The row whose extension is `extension` in capitals ("jpg" gives JPG); nullptr for any other
// ("jpeg", "gif", "").
const PictureSaver* saverForExtension(const QString& extension);

// The JPG row's save: the photo is written first as the BMP scratch file `tmp` of the program's
// own temp folder, read back, and saved from there as a baseline JPEG (saveJpeg) with `metadata`.
FileResult saveJpegThroughScratch(const QString& path, const CDibImage& photo,
                                  const PhotoMetadata& metadata = {});

} // namespace imaging

#endif
