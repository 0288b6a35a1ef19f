// Replacing a file through the library's one rule.
#include "save_file.h"

#include "file_replace.h"
#include "native_file_name.h"

#include <QBuffer>

FileResult replaceFileContents(const QString& path, const QByteArray& bytes) {
    const zelcolor::FileReplaceResult replaced =
        zelcolor::replaceFile(nativeFileName(path).toStdString(),
                              reinterpret_cast<const unsigned char*>(bytes.constData()),
                              static_cast<std::size_t>(bytes.size()));
    if (replaced.ok) {
        return FileResult::success();
    }
    // The reason names the path as the system took it; shown as the user gave it.
    return FileResult::failure(fileNameFromNative(QByteArray::fromStdString(replaced.reason)));
}

FileResult saveFileReplacing(const QString& path, const std::function<bool(QIODevice&)>& write) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) {
        return FileResult::failure(QStringLiteral("Cannot write %1: out of memory").arg(path));
    }
    if (!write(buffer)) {
        return FileResult::failure(
            QStringLiteral("Cannot write %1: %2").arg(path, buffer.errorString()));
    }
    buffer.close();
    return replaceFileContents(path, bytes);
}
