// Copy (57634): puts a picture of the current record on the clipboard so that other programs
// can paste it. The payload is the image as a whole .bmp file (the 14-byte file header, then the
// packed device-independent bitmap: its 40-byte info header, the colour table when it has one,
// and the pixel rows bottom row first), offered as "image/bmp" as programs on Linux read that
// type, beside a PNG ("image/png") and Qt's own image.
#ifndef LUMETTA_CLIPBOARD_COPY_H
#define LUMETTA_CLIPBOARD_COPY_H

#include "dib_image.h"

#include <QByteArray>
#include <QImage>
#include <QMimeData>
#include <memory>

class PhotoStore;
struct MainWindowState;

// The packed bitmap of image: headerBytes() + pixelBytes() bytes. Empty when the image is
// empty or has no pixels.
QByteArray packedDib(const CDibImage& image);

// The image as a .bmp file: the 14-byte file header followed by packedDib(image), as
// CDibImage::Write writes it. Empty when the image is empty or has no pixels.
QByteArray bitmapFile(const CDibImage& image);

// The picture upright (top row first) as a QImage of its own, for the PNG and Qt's image. Null
// when the image is empty, has no pixels or a bit count that cannot be drawn.
QImage uprightImage(const CDibImage& image);

// The clipboard payload: "image/bmp" (the .bmp file), "image/png" and Qt's image. Null when
// there is nothing to copy.
std::unique_ptr<QMimeData> clipboardMimeData(const CDibImage& image);

// Where a copy goes. The system clipboard below; a clipboard that cannot be taken refuses the
// data, which it then drops, leaving the clipboard's old content in place.
class ClipboardSink {
public:
    virtual ~ClipboardSink() = default;
    // Takes the data over and returns true, or drops it and returns false.
    virtual bool offer(std::unique_ptr<QMimeData> data) = 0;
};

// The application's clipboard (QGuiApplication::clipboard()), with the wait cursor shown while
// the data is handed over. Refuses when there is no application to own a clipboard. On Wayland
// Qt's image is left out, so that the other types are served as they are.
class SystemClipboard : public ClipboardSink {
public:
    bool offer(std::unique_ptr<QMimeData> data) override;
};

// Copies image to sink. Nothing happens, silently, when there is no image, it is empty, or the
// clipboard cannot be taken. True when the clipboard took the picture.
bool copyToClipboard(const CDibImage* image, ClipboardSink& sink);

// What each view copies: the index view the current record's thumbnail, the photo view its
// photo while the listing came from a file or the camera. Null when that record has none.
const CDibImage* thumbnailToCopy(const PhotoStore& store);
const CDibImage* photoToCopy(const PhotoStore& store, const MainWindowState& state);

#endif
