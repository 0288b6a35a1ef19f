// How long File, Open of a big JPEG makes a user wait: the main window under the offscreen
// platform opens a 4000 x 3000 and an 8000 x 6000 baseline JPEG (4:2:0, quality 90) through
// Open's path (CMainFrame::openFile, as after the picker) and paints the photo view at once.
// Every iteration also decodes the same file with TurboJPEG's own call into a buffer made before
// the run (blue-green-red, bottom row first, as the program holds pictures), the floor of any
// Open: `over_decode` is the Open and paint's time over the bare decode's in the same run.
#include "main_frame.h"
#include "run_benchmarks.h"
#include "unattended_ui.h"
#include "window_bench_support.h"

#include <turbojpeg.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <vector>

namespace {

void BM_OpenJpegInTheWindow(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const bench::WindowWorkplace working;
    const QByteArray jpeg = bench::cameraLikeJpeg(width, height);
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

    bench::SilentUi ui;
    bench::NoSound sound;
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
    return bench::runBenchmarks(argc, argv);
}
