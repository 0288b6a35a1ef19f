// Writing a photo's metadata into an encoded JPEG or PNG in memory with libexiv2, before the
// file is written: the new bytes then go through the replace rule like any other, so a failure
// here leaves the old file as it was. A JPEG carries it in its EXIF block (APP1); a PNG carries
// the same EXIF block in a compressed text chunk, "Raw profile type exif", where exiv2,
// ImageMagick and photo managers read it.
#include "metadata_embed.h"

#include <exiv2/exiv2.hpp>

#include <cstdint>
#include <exception>
#include <string>

namespace imaging::internal {

namespace {

// EXIF's date and time: local time as "YYYY:MM:DD HH:MM:SS".
std::string exifDateTime(const QDateTime& when) {
    return when.toLocalTime().toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")).toStdString();
}

// EXIF's ASCII tags hold 7-bit text: anything else becomes "?".
std::string exifAscii(const QString& text) {
    std::string ascii;
    ascii.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        ascii += c.unicode() >= 0x20 && c.unicode() < 0x7F ? static_cast<char>(c.unicode()) : '?';
    }
    return ascii;
}

Exiv2::ExifData exifOf(const PhotoMetadata& metadata, int width, int height) {
    Exiv2::ExifData exif;
    if (!metadata.software.isEmpty()) {
        exif["Exif.Image.Software"] = exifAscii(metadata.software);
    }
    if (!metadata.description.isEmpty()) {
        exif["Exif.Image.ImageDescription"] = exifAscii(metadata.description);
    }
    if (metadata.saved.isValid()) {
        exif["Exif.Image.DateTime"] = exifDateTime(metadata.saved);
    }
    exif["Exif.Image.Orientation"] = static_cast<std::uint16_t>(1);
    if (metadata.digitized.isValid()) {
        exif["Exif.Photo.DateTimeDigitized"] = exifDateTime(metadata.digitized);
    }
    exif["Exif.Photo.PixelXDimension"] = static_cast<std::uint32_t>(width);
    exif["Exif.Photo.PixelYDimension"] = static_cast<std::uint32_t>(height);
    return exif;
}

} // namespace

FileResult embedMetadata(QByteArray& file, const PhotoMetadata& metadata, int width, int height,
                         const QString& name) {
    if (metadata.isEmpty()) {
        return FileResult::success();
    }
    // The library's own warnings would only repeat what the failure says.
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    try {
        auto image = Exiv2::ImageFactory::open(
            reinterpret_cast<const Exiv2::byte*>(file.constData()), static_cast<long>(file.size()));
        if (image.get() == nullptr) {
            return FileResult::failure(
                QStringLiteral("Cannot write the metadata of %1: unknown picture").arg(name));
        }
        image->readMetadata();
        image->setExifData(exifOf(metadata, width, height));
        image->writeMetadata();
        Exiv2::BasicIo& io = image->io();
        if (io.open() != 0) {
            return FileResult::failure(
                QStringLiteral("Cannot write the metadata of %1: no memory").arg(name));
        }
        const long size = io.size();
        const Exiv2::DataBuf written = io.read(size);
        io.close();
        if (written.size_ != size || size <= 0) {
            return FileResult::failure(
                QStringLiteral("Cannot write the metadata of %1: short read").arg(name));
        }
        file = QByteArray(reinterpret_cast<const char*>(written.pData_), written.size_);
        return FileResult::success();
    } catch (const std::exception& error) {
        return FileResult::failure(QStringLiteral("Cannot write the metadata of %1: %2")
                                       .arg(name, QString::fromLocal8Bit(error.what())));
    } catch (...) {
        return FileResult::failure(QStringLiteral("Cannot write the metadata of %1").arg(name));
    }
}

} // namespace imaging::internal
