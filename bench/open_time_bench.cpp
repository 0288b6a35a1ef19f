// How long File, Open of a big JPEG makes a user wait: the main window under the offscreen
// platform opens a 4000 x 3000 and an 8000 x 6000 baseline JPEG (4:2:0, quality 90) through
// Open's path (CMainFrame::openFile, as after the picker) and paints the photo view at once.
// Every iteration also decodes the same file with TurboJPEG's own call into a buffer made before
// the run (blue-green-red, bottom row first, as the program holds pictures), the floor of any
// Open: `over_decode` is the Open and paint's time over the bare decode's in the same run.
#include "bar_sound.h"
#include "main_frame.h"
#include "unattended_ui.h"

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <vector>

namespace {

class SilentUi final : public UnattendedUi {
public:
    void message(const QString&, const QString&) override {}
};

class NoSound final : public BarSound {
public:
    void beep() override {}
    void playWave() override {}
};

// A baseline 4:2:0 JPEG of a smooth picture with some detail, as a camera writes one.
QByteArray jpegOf(int width, int height) {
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

void BM_OpenJpegInTheWindow(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    QTemporaryDir working;
    QTemporaryDir runtime;
    QFile::link(QStringLiteral(LUMETTA_ARTWORK_ROOT "/Data"),
                working.filePath(QStringLiteral("Data")));
    QDir::setCurrent(working.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, working.path());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    for (int n = 1; n <= 4; ++n) {
        qputenv(QStringLiteral("LUMETTA_COM%1").arg(n).toLatin1().constData(),
                working.filePath(QStringLiteral("no-port-%1").arg(n)).toLocal8Bit());
    }
    const QByteArray jpeg = jpegOf(width, height);
    const QString path = working.filePath(QStringLiteral("big.jpg"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size()) {
            state.SkipWithError("cannot write the picture");
            return;
        }
    }
    std::vector<unsigned char> decoded(static_cast<std::size_t>(width) * height * 3);
    tjhandle decoder = tjInitDecompress();

    SilentUi ui;
    NoSound sound;
    MainFrameOptions options;
    options.showSplash = false;
    CMainFrame frame(ui, sound, options);
    frame.show();
    if (!QTest::qWaitForWindowExposed(&frame)) {
        state.SkipWithError("the window was not shown");
        return;
    }
    using Clock = std::chrono::steady_clock;
    double open = 0.0;
    double bare = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const bool opened = frame.openFile(path);
        frame.repaint();
        const auto middle = Clock::now();
        const int result =
            tjDecompress2(decoder, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                          static_cast<unsigned long>(jpeg.size()), decoded.data(), width, 0, height,
                          TJPF_BGR, TJFLAG_BOTTOMUP);
        benchmark::DoNotOptimize(decoded.data());
        const auto end = Clock::now();
        if (!opened || result != 0) {
            state.SkipWithError("the picture did not open or decode");
            break;
        }
        open += std::chrono::duration<double>(middle - start).count();
        bare += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    tjDestroy(decoder);
    frame.close();
    const double runs = double(state.iterations());
    state.counters["open_ms"] = open / runs * 1e3;
    state.counters["decode_ms"] = bare / runs * 1e3;
    state.counters["over_decode"] = open / bare;
}

BENCHMARK(BM_OpenJpegInTheWindow)
    ->ArgNames({"width", "height"})
    ->Args({4000, 3000})
    ->Args({8000, 6000})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
