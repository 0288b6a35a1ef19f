// The paint: a real index view (CTarnView) with 32 thumbnails on their frames and the tiled
// background, and a real photo view (CIMGView) in OverView with a 640 x 480 photo on its tiled
// background, each painted into a QImage of the view's size under the offscreen platform, with
// a blit of the same area (one QImage copied onto another of the same size) in the same run as
// the floor. Each paint benchmark reports its time over the blit's as times_blit.
//
//   BM_BlitIndexArea, BM_IndexViewPaint32Cells   the index view, 640 x 480
//   BM_BlitPhotoArea, BM_PhotoViewPaintOverView  the photo view, 700 x 540
#include "color_parameter.h"
#include "data_folders.h"
#include "dib_image.h"
#include "img_view.h"
#include "main_window_state.h"
#include "photo_store.h"
#include "run_benchmarks.h"
#include "skins.h"
#include "tarn_view.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

const QSize kIndexArea(640, 480);
const QSize kPhotoArea(700, 540);
constexpr int kRecords = 32;

double g_indexBlitSeconds = 0;
double g_photoBlitSeconds = 0;

// A w x h x 24 picture of varied pixels.
std::unique_ptr<CDibImage> makePicture(int w, int h, int seed) {
    auto image = std::make_unique<CDibImage>(w, h, 24);
    auto* pixels = static_cast<std::uint8_t*>(std::malloc(image->pixelBytes()));
    for (qsizetype i = 0; i < image->pixelBytes(); ++i) {
        pixels[i] = static_cast<std::uint8_t>((i * 7 + seed * 31 + i / 1921) & 0xFF);
    }
    image->adoptBits(pixels);
    return image;
}

struct Views {
    Skins skins;
    PhotoStore store;
    MainWindowState state;

    Views() {
        ColorParameter parameters = kDefaultColorParameter;
        LoadSkins(skins, parameters, DataFolders({QStringLiteral(LUMETTA_ARTWORK_ROOT)}));
    }
    bool skinsLoaded() const {
        return skins.indexBackgroundLoaded == 1 && skins.photoBackgroundImage != nullptr;
    }
};

// Times fn per iteration by the wall clock, as the paint's figure.
template <typename Fn> double timeEach(benchmark::State& state, Fn fn) {
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        fn();
        const auto end = std::chrono::steady_clock::now();
        seconds += std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    return state.iterations() > 0 ? seconds / double(state.iterations()) : 0.0;
}

void blit(benchmark::State& state, QSize area, double& floor) {
    QImage from(area, QImage::Format_RGB32);
    from.fill(0x336699);
    QImage to(area, QImage::Format_RGB32);
    floor = timeEach(state, [&] {
        QPainter painter(&to);
        painter.drawImage(0, 0, from);
    });
    benchmark::DoNotOptimize(to.bits());
}

void BM_BlitIndexArea(benchmark::State& state) {
    blit(state, kIndexArea, g_indexBlitSeconds);
}

void BM_BlitPhotoArea(benchmark::State& state) {
    blit(state, kPhotoArea, g_photoBlitSeconds);
}

void reportOverBlit(benchmark::State& state, double seconds, double floor) {
    if (floor > 0) {
        state.counters["times_blit"] = seconds / floor;
    }
}

void BM_IndexViewPaint32Cells(benchmark::State& state) {
    Views views;
    if (!views.skinsLoaded()) {
        state.SkipWithError("the generated Data folder is missing");
        return;
    }
    views.store.resetStore();
    views.store.beginIndexFill(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        views.store.fillIndexRecord(static_cast<std::uint32_t>(i), makePicture(64, 48, i), 0);
    }
    views.store.endIndexFill();
    views.state.activeView = ViewIndex;
    CTarnView view(views.store, views.state, views.skins);
    view.resize(kIndexArea);
    view.show();
    QImage target(kIndexArea, QImage::Format_ARGB32_Premultiplied);
    const double seconds = timeEach(state, [&] { view.render(&target); });
    reportOverBlit(state, seconds, g_indexBlitSeconds);
}

void BM_PhotoViewPaintOverView(benchmark::State& state) {
    Views views;
    if (!views.skinsLoaded()) {
        state.SkipWithError("the generated Data folder is missing");
        return;
    }
    views.store.fillFromFile(makePicture(640, 480, 5), QStringLiteral("/photos/a.bmp"), false,
                             views.state);
    views.state.activeView = ViewPhoto;
    CIMGView view(views.store, views.state, views.skins);
    view.resize(kPhotoArea);
    view.show();
    QImage target(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    const double seconds = timeEach(state, [&] { view.viewport()->render(&target); });
    reportOverBlit(state, seconds, g_photoBlitSeconds);
}

BENCHMARK(BM_BlitIndexArea)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IndexViewPaint32Cells)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlitPhotoArea)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhotoViewPaintOverView)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
