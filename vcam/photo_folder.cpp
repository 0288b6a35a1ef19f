// Photos from a folder of BMP and JPEG pictures: each is scaled to the sensor's 640 x 480 and
// sampled as the sensor samples a scene.
#include "photos.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <algorithm>

namespace vcam {

namespace {

bool isPictureName(const QString& name) {
    const QString lower = name.toLower();
    return lower.endsWith(".bmp") || lower.endsWith(".jpg") || lower.endsWith(".jpeg");
}

// Scales the picture to cover 640 x 480 with its shape kept (smooth filtering), then cuts out
// the middle, and hands over its pixels as red, green, blue.
RgbImage toSensorPicture(const QImage& source) {
    const QImage scaled = source.scaled(kSensorWidth, kSensorHeight, Qt::KeepAspectRatioByExpanding,
                                        Qt::SmoothTransformation);
    const QImage cut = scaled
                           .copy((scaled.width() - kSensorWidth) / 2,
                                 (scaled.height() - kSensorHeight) / 2, kSensorWidth, kSensorHeight)
                           .convertToFormat(QImage::Format_RGB888);
    RgbImage picture;
    picture.width = kSensorWidth;
    picture.height = kSensorHeight;
    picture.rgb.resize(static_cast<std::size_t>(kSensorWidth) * kSensorHeight * 3);
    for (int y = 0; y < kSensorHeight; ++y) {
        std::copy_n(cut.constScanLine(y), kSensorWidth * 3,
                    picture.rgb.begin() + static_cast<std::ptrdiff_t>(y) * kSensorWidth * 3);
    }
    return picture;
}

} // namespace

std::optional<int> modeFromFileName(const std::string& fileName) {
    // "name.m20.jpg": the part between the last two dots is "m" and a number 0..255.
    const std::size_t extension = fileName.rfind('.');
    if (extension == std::string::npos || extension == 0) {
        return std::nullopt;
    }
    const std::size_t start = fileName.rfind('.', extension - 1);
    if (start == std::string::npos) {
        return std::nullopt;
    }
    const std::string part = fileName.substr(start + 1, extension - start - 1);
    if (part.size() < 2 || part.size() > 4 || (part[0] != 'm' && part[0] != 'M')) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = 1; i < part.size(); ++i) {
        if (part[i] < '0' || part[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (part[i] - '0');
    }
    if (value > 255) {
        return std::nullopt;
    }
    return value;
}

FolderLoad loadPhotoFolder(const std::string& folder, const std::vector<int>& modes, int maxCount) {
    FolderLoad load;
    const QDir dir(QString::fromStdString(folder));
    if (!dir.exists()) {
        load.error = "no such folder: " + folder;
        return load;
    }
    if (!dir.isReadable()) {
        load.error = "cannot read the folder " + folder;
        return load;
    }
    QStringList names;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Readable, QDir::Name)) {
        if (isPictureName(name)) {
            names.push_back(name);
        }
    }
    names.sort(Qt::CaseSensitive); // byte order of the names, the same on every system

    const int limit = std::clamp(maxCount, 0, kMaxPhotos);
    if (names.size() > limit) {
        load.notes.push_back("the folder holds " + std::to_string(names.size()) +
                             " pictures; the camera keeps the first " + std::to_string(limit));
        names = names.mid(0, limit);
    }
    for (int i = 0; i < names.size(); ++i) {
        const std::string name = names[i].toStdString();
        QImageReader reader(dir.filePath(names[i]));
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        if (image.isNull()) {
            load.error =
                "cannot read the picture " + name + ": " + reader.errorString().toStdString();
            load.photos.clear();
            return load;
        }
        int mode = 0;
        if (!modes.empty()) {
            mode = modeForPhoto(modes, i);
        } else if (const std::optional<int> named = modeFromFileName(name)) {
            mode = *named;
        }
        load.photos.push_back(
            photoFromPicture(toSensorPicture(image), static_cast<std::uint8_t>(mode), name));
    }
    load.ok = true;
    return load;
}

} // namespace vcam
