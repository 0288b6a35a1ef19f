// What the window holds with a big picture open: the main window under the offscreen platform
// opens an 8000 x 6000 JPEG through File, Open's path and paints it in the photo view. Reported,
// from the process's resident memory: the window's own before the Open (`window_MB`), the
// picture's 24-bit bytes (`picture_MB`), the peak during the Open and the paint above the
// window's own (`peak_over_window_MB`) and its ratio to the picture (`peak_over_picture`; the
// aim is at most 1.5), and what stays held afterwards (`held_over_picture`).
#include "main_frame.h"
#include "resident_memory.h"
#include "run_benchmarks.h"
#include "unattended_ui.h"
#include "window_bench_support.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <malloc.h>
#include <vector>

namespace {

constexpr int kWidth = 8000;
constexpr int kHeight = 6000;

void BM_OpenBigJpegInTheWindow(benchmark::State& state) {
    const bench::WindowWorkplace working;
    const QString path = working.filePath(QStringLiteral("big.jpg"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bench::cameraLikeJpeg(kWidth, kHeight));
    }
    malloc_trim(0);

    bench::SilentUi ui;
    bench::NoSound sound;
    MainFrameOptions options;
    options.showSplash = false;
    double window = 0;
    double peak = 0;
    double held = 0;
    bool opened = false;
    for (auto _ : state) {
        CMainFrame frame(ui, sound, options);
        frame.show();
        if (!QTest::qWaitForWindowExposed(&frame)) {
            state.SkipWithError("the window was not shown");
            return;
        }
        QTest::qWait(50);
        malloc_trim(0);
        window = bench::statusMb("VmRSS");
        if (!bench::resetPeak()) {
            state.SkipWithError("the peak resident memory cannot be reset here");
            return;
        }
        opened = frame.openFile(path);
        QTest::qWait(50); // the photo view paints
        peak = bench::statusMb("VmHWM");
        held = bench::statusMb("VmRSS");
        frame.close();
    }
    if (!opened) {
        state.SkipWithError("the picture did not open");
        return;
    }
    const double picture = double(kWidth) * kHeight * 3 / (1024.0 * 1024.0);
    state.counters["window_MB"] = window;
    state.counters["picture_MB"] = picture;
    state.counters["peak_over_window_MB"] = peak - window;
    state.counters["peak_over_picture"] = (peak - window) / picture;
    state.counters["held_over_picture"] = (held - window) / picture;
}

BENCHMARK(BM_OpenBigJpegInTheWindow)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
