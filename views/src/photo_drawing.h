// A photo (or a thumbnail) as the views show it on a screen of any device pixel ratio: at the
// zoom the user chose, counted in logical pixels.
#ifndef LUMETTA_VIEWS_PHOTO_DRAWING_H
#define LUMETTA_VIEWS_PHOTO_DRAWING_H

#include "dib_image.h"

#include <QPainter>
#include <QRect>

// Draws source (bottom-up photo pixels) into destination (logical pixels). On a device of a
// whole device pixel ratio each logical pixel becomes ratio x ratio device pixels of its colour,
// unsmoothed; between whole ratios the picture drawn in logical pixels (as at ratio 1) is
// smoothed onto the device pixels, which would otherwise be blocks of uneven sizes.
void drawPhotoOnDevice(QPainter& painter, const CDibImage& photo, const QRect& source,
                       const QRect& destination);

#endif
