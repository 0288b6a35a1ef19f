// Loading and saving TARN.CFG.
#include "color_parameter_file.h"

#include "model_internal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <bit>
#include <cstring>

// The file is the record's little-endian memory image.
static_assert(std::endian::native == std::endian::little,
              "TARN.CFG is read and written as the record's memory image");

QString colorParameterFilePath(const QString& folder) {
    return QDir(folder).filePath(QString::fromLatin1(kColorParameterFileName));
}

QByteArray colorParameterFileBytes(const ColorParameter& params) {
    return QByteArray(reinterpret_cast<const char*>(&params),
                      static_cast<qsizetype>(kColorParameterFileBytes));
}

ColorParameter colorParameterFromFileBytes(const QByteArray& bytes) {
    ColorParameter params = kDefaultColorParameter;
    const std::size_t n =
        std::min(static_cast<std::size_t>(bytes.size()), kColorParameterFileBytes);
    std::memcpy(&params, bytes.constData(), n);
    params.yPercent = kDefaultColorParameter.yPercent; // never taken from the file
    return params;
}

namespace {

FileResult writeFileImage(const QString& path, const ColorParameter& params) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return FileResult::failure(
            QStringLiteral("Cannot create %1: %2").arg(path, file.errorString()));
    }
    const QByteArray bytes = colorParameterFileBytes(params);
    return model_internal::finishSaveFile(file, file.write(bytes) == bytes.size(), path);
}

} // namespace

FileResult loadColorParameters(const QString& folder, ColorParameter& params) {
    params = kDefaultColorParameter;
    const QString path = colorParameterFilePath(folder);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.read(static_cast<qint64>(kColorParameterFileBytes));
        if (file.error() != QFileDevice::NoError) {
            return FileResult::failure(
                QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
        }
        params = colorParameterFromFileBytes(bytes);
        return FileResult::success();
    }
    // Only a missing file is created from the defaults; one that exists but cannot be read is
    // left alone, so its settings are not overwritten.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        return FileResult::failure(
            QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()));
    }
    return writeFileImage(path, params);
}

FileResult saveColorParameters(const QString& folder, const ColorParameter& params) {
    return writeFileImage(colorParameterFilePath(folder), params);
}
