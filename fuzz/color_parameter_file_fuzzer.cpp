// Feeds arbitrary bytes to the TARN.CFG loader as the file's contents. Whatever the bytes, the
// load may not crash or hang, and what it gives must be usable: no field outside its limits
// (color_parameter_check.h), yPercent at its default, every field it did not name taken from
// the file as it was (or from the defaults beyond a short file's end), and a file it found
// usable written back unchanged.
#include "color_parameter_check.h"
#include "color_parameter_file.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

void require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// Every load warns about what it replaced; the fuzzer's output stays readable without them.
void dropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

QTemporaryDir* folder = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler(dropMessage);
    folder = new QTemporaryDir;
    return folder->isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = colorParameterFilePath(folder->path());
    {
        QFile file(path);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        require(file.write(bytes) == bytes.size());
    }

    ColorParameter params{};
    QStringList replaced;
    require(loadColorParameters(folder->path(), params, &replaced).ok());
    require(params.yPercent == kDefaultColorParameter.yPercent);
    ColorParameter again = params;
    require(replaceUnusableColorParameters(again).isEmpty());
    require(std::memcmp(&again, &params, sizeof params) == 0);

    // What the bytes alone give, before any repair: a usable file loads as exactly that.
    const ColorParameter plain = colorParameterFromFileBytes(bytes);
    if (replaced.isEmpty()) {
        require(std::memcmp(&plain, &params, sizeof params) == 0);
        if (size >= kColorParameterFileBytes) {
            require(colorParameterFileBytes(params) == bytes.left(kColorParameterFileBytes));
        }
    } else {
        ColorParameter repaired = plain;
        require(replaceUnusableColorParameters(repaired) == replaced);
        require(std::memcmp(&repaired, &params, sizeof params) == 0);
    }
    // The gaps are never touched.
    require(std::memcmp(params.unused1, plain.unused1, sizeof params.unused1) == 0);
    require(std::memcmp(params.unused2, plain.unused2, sizeof params.unused2) == 0);
    require(std::memcmp(params.unused3, plain.unused3, sizeof params.unused3) == 0);
    return 0;
}
