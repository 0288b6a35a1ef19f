// Writing JPEG files with TurboJPEG: the save values turned into encoder settings, 24-bit
// blue-green-red pixels encoded in either row order straight from their buffer, the photo's
// metadata put into the encoded bytes, and the file written through a new file renamed over the
// old one.
#include "imaging_internal.h"
#include "metadata_embed.h"

#include "save_file.h"

#include <QIODevice>

namespace imaging {

namespace {

using internal::PixelView;

// The quality behind the program's quality factor 30: high enough that a saved photo cannot be
// told from the original at 1:1, while a 640 x 480 photo stays near 150 KB.
constexpr int kPhotoQuality = 92;

// Compares field by field, so a field added to JpegSaveValues has to be added here too, or
// jpegEncoderSettings would accept values that differ in it.
bool sameValues(const JpegSaveValues& a, const JpegSaveValues& b) {
    return a.format == b.format && a.bitsPerPixel == b.bitsPerPixel &&
           a.qualityFactor == b.qualityFactor && a.subsampling == b.subsampling;
}

// The view points at the bitmap's own pixels, so the bitmap must stay alive and unchanged until
// encoding ends. On failure `view` keeps what it held.
FileResult viewOf(const ImagingBitmap& bitmap, PixelView& view, const QString& name) {
    if (!bitmap.holdsPixels()) {
        return FileResult::failure(QStringLiteral("There is no picture to save to %1").arg(name));
    }
    // encodeJpegPixels hands the buffer over as TJPF_BGR, three bytes per pixel, so pixels of
    // another depth would be misread.
    if (bitmap.bitsPerPixel() != 24) {
        return FileResult::failure(
            QStringLiteral("Only 24-bit pictures are saved as JPEG (%1 has %2 bits per pixel)")
                .arg(name)
                .arg(bitmap.bitsPerPixel()));
    }
    view = PixelView{bitmap.pixels(), bitmap.width(), bitmap.height(), bitmap.rowBytes(),
                     bitmap.rowOrder()};
    return FileResult::success();
}

FileResult viewOf(const CDibImage& image, PixelView& view, const QString& name) {
    if (FileResult ok = internal::checkSavable24(image, name, QStringLiteral("JPEG")); !ok) {
        return ok;
    }
    // The order is fixed for this type, whose rows are stored bottom row first; encodeJpegPixels
    // turns it into TJFLAG_BOTTOMUP.
    view = PixelView{image.bits, image.width(), image.height(), image.RowBytes(),
                     RowOrder::BottomRowFirst};
    return FileResult::success();
}

// The save values are checked before any encoding, so refused ones return with `jpeg` untouched.
FileResult encodeView(const PixelView& view, const JpegSaveValues& values, QByteArray& jpeg,
                      const QString& name) {
    JpegEncoderSettings settings;
    if (!jpegEncoderSettings(values, settings)) {
        return FileResult::failure(QStringLiteral("Unknown JPEG save values %1, %2, %3, %4 for %5")
                                       .arg(values.format)
                                       .arg(values.bitsPerPixel)
                                       .arg(values.qualityFactor)
                                       .arg(values.subsampling)
                                       .arg(name));
    }
    return internal::encodeJpegPixels(view, settings, jpeg, name);
}

// Encodes, embeds, then saves. `path` is only a name in messages until the last step, so a failure
// in the first two returns before anything is written there.
FileResult writeJpegFile(const QString& path, const PixelView& view, const JpegSaveValues& values,
                         const PhotoMetadata& metadata) {
    QByteArray jpeg;
    if (FileResult encoded = encodeView(view, values, jpeg, path); !encoded) {
        return encoded;
    }
    // Into the bytes before they are written, so the file appears whole with its metadata.
    if (FileResult embedded =
            internal::embedMetadata(jpeg, metadata, view.width, view.height, path);
        !embedded) {
        return embedded;
    }
    // A short write, or the -1 of a failed one, differs from the full size and makes the callback
    // report failure.
    return saveFileReplacing(path,
                             [&jpeg](QIODevice& file) { return file.write(jpeg) == jpeg.size(); });
}

} // namespace

// Accepts exactly one combination, kJpegSaveValues; a difference in any field gives false and
// leaves `settings` as it was.
bool jpegEncoderSettings(const JpegSaveValues& values, JpegEncoderSettings& settings) {
    if (!sameValues(values, kJpegSaveValues)) {
        return false;
    }
    settings = JpegEncoderSettings{kPhotoQuality, ChromaSubsampling::None444};
    return true;
}

namespace internal {

FileResult encodeJpegPixels(const PixelView& view, const JpegEncoderSettings& settings,
                            QByteArray& jpeg, const QString& name) {
    const TurboJpegHandle handle(tjInitCompress());
    if (!handle) {
        // There is no handle to ask for its error yet, hence the null argument.
        return FileResult::failure(
            QStringLiteral("Cannot write %1: %2").arg(name, turboJpegError(nullptr)));
    }
    // 4:4:4 keeps colour at full resolution; any other setting is encoded as 4:2:0, which halves
    // it in both directions.
    const int subsampling =
        settings.subsampling == ChromaSubsampling::None444 ? TJSAMP_444 : TJSAMP_420;
    // Without the flag TurboJPEG takes the first row in memory as the top one, and a bottom-up
    // picture would come out upside down.
    const int flags = view.order == RowOrder::BottomRowFirst ? TJFLAG_BOTTOMUP : 0;
    // A null pointer with size 0 makes tjCompress2 allocate the output buffer itself.
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    // The row size is passed as the pitch so that padding at the end of a row is stepped over, not
    // read as pixels.
    const int result =
        tjCompress2(handle.get(), view.pixels, view.width, static_cast<int>(view.rowBytes),
                    view.height, TJPF_BGR, &out, &outSize, subsampling, settings.quality, flags);
    // Takes the buffer before the result is checked, so the failure return is covered as well as
    // the normal one.
    const TurboJpegBuffer owned(out);
    if (result != 0 || out == nullptr) {
        return FileResult::failure(
            QStringLiteral("Cannot encode %1: %2").arg(name, turboJpegError(handle.get())));
    }
    // QByteArray copies the bytes here, so `jpeg` does not depend on the encoder's buffer.
    jpeg = QByteArray(reinterpret_cast<const char*>(out), static_cast<qsizetype>(outSize));
    return FileResult::success();
}

} // namespace internal

// Encodes without metadata and without a file; "memory" stands where the messages would name the
// path.
FileResult encodeJpeg(const ImagingBitmap& bitmap, QByteArray& jpeg, const JpegSaveValues& values) {
    PixelView view;
    if (FileResult ok = viewOf(bitmap, view, QStringLiteral("memory")); !ok) {
        return ok;
    }
    return encodeView(view, values, jpeg, QStringLiteral("memory"));
}

FileResult saveJpeg(const QString& path, const ImagingBitmap& bitmap, const JpegSaveValues& values,
                    const PhotoMetadata& metadata) {
    PixelView view;
    if (FileResult ok = viewOf(bitmap, view, path); !ok) {
        return ok;
    }
    return writeJpegFile(path, view, values, metadata);
}

FileResult saveJpeg(const QString& path, const CDibImage& image, const JpegSaveValues& values,
                    const PhotoMetadata& metadata) {
    PixelView view;
    if (FileResult ok = viewOf(image, view, path); !ok) {
        return ok;
    }
    return writeJpegFile(path, view, values, metadata);
}

} // namespace imaging
