// The JPEG and PNG writers' one way of putting a photo's metadata into the encoded file.
#ifndef LUMETTA_METADATA_EMBED_H
#define LUMETTA_METADATA_EMBED_H

#include "file_result.h"
#include "photo_metadata.h"

#include <QByteArray>
#include <QString>

namespace imaging::internal {

// Puts `metadata` into the JPEG or PNG in `file` (replaced by the new bytes) as EXIF, with the
// picture's `width` and `height` and orientation 1: in a JPEG its APP1 block, in a PNG the text
// chunk that carries EXIF. Nothing changes for empty metadata. A failure, which names the file
// `name`, leaves `file` as it was.
FileResult embedMetadata(QByteArray& file, const PhotoMetadata& metadata, int width, int height,
                         const QString& name);

} // namespace imaging::internal

#endif
