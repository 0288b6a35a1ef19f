// What a saved photo says about itself: the program that wrote it, when it was saved, when it
// came from the camera and what it is. The JPEG and PNG writers put it into the file (JPEG: an
// EXIF block; PNG: the same EXIF in a text chunk), together with the picture's pixel sizes and
// orientation 1 (rows stored upright), through libexiv2. Opening a file keeps none of it: the
// photo holds only pixels.
#ifndef LUMETTA_PHOTO_METADATA_H
#define LUMETTA_PHOTO_METADATA_H

#include <QDateTime>
#include <QString>

namespace imaging {

struct PhotoMetadata {
    // The program and its version, "Lumetta 0.1" (Software).
    QString software;
    // When the file was saved (DateTime); invalid leaves it out.
    QDateTime saved;
    // When the photo was downloaded from the camera (DateTimeDigitized); invalid for a picture
    // opened from a file.
    QDateTime digitized;
    // What the photo is (ImageDescription), "Camera photo 5 (P05N), light mode N"; empty
    // leaves it out.
    QString description;

    // Nothing to say: the writer adds no metadata at all and the file is the encoder's bytes.
    bool isEmpty() const {
        return software.isEmpty() && !saved.isValid() && !digitized.isValid() &&
               description.isEmpty();
    }
};

} // namespace imaging

#endif
