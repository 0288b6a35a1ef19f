// What the benchmarks that drive the main window share: a bar sound that makes none, a Ui that
// answers nothing, the folders the window starts in, and the camera-like JPEG they open.
#ifndef LUMETTA_BENCH_WINDOW_BENCH_SUPPORT_H
#define LUMETTA_BENCH_WINDOW_BENCH_SUPPORT_H

#include "bar_sound.h"
#include "unattended_ui.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <turbojpeg.h>

#include <cstddef>
#include <vector>

namespace bench {

class NoSound final : public BarSound {
public:
    void beep() override {}
    void playWave() override {}
};

class SilentUi final : public UnattendedUi {
public:
    void message(const QString&, const QString&) override {}
};

// A working folder with the generated Data and the settings of its own, a runtime folder of its
// own, and no camera on any port: the window started there finds nothing of the machine's.
// Needs LUMETTA_ARTWORK_ROOT, the build folder that holds the generated Data.
class WindowWorkplace {
public:
    WindowWorkplace() {
        QFile::link(QStringLiteral(LUMETTA_ARTWORK_ROOT "/Data"),
                    working_.filePath(QStringLiteral("Data")));
        QDir::setCurrent(working_.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, working_.path());
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
        for (int n = 1; n <= 4; ++n) {
            qputenv(QStringLiteral("LUMETTA_COM%1").arg(n).toLatin1().constData(),
                    working_.filePath(QStringLiteral("no-port-%1").arg(n)).toLocal8Bit());
        }
    }
    QString filePath(const QString& name) const { return working_.filePath(name); }

private:
    QTemporaryDir working_;
    QTemporaryDir runtime_;
};

// A baseline 4:2:0 JPEG of a smooth picture with some detail, as a camera writes one.
inline QByteArray cameraLikeJpeg(int width, int height) {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        unsigned char* row = rgb.data() + static_cast<std::size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            row[3 * x] = static_cast<unsigned char>(x * 255 / width);
            row[3 * x + 1] = static_cast<unsigned char>(y * 255 / height);
            row[3 * x + 2] = static_cast<unsigned char>((x ^ y) & 0x3F);
        }
    }
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    tjCompress2(handle, rgb.data(), width, 0, height, TJPF_RGB, &jpeg, &size, TJSAMP_420, 90, 0);
    QByteArray bytes(reinterpret_cast<const char*>(jpeg), static_cast<qsizetype>(size));
    tjFree(jpeg);
    tjDestroy(handle);
    return bytes;
}

} // namespace bench

#endif
