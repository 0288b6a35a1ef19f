// Times the Brightness & Gamma dialog's preview rebuild (brightness_gamma_dialog.h) on its 128 x 96
// preview: the copy of the shrunk photo, ZULLIGHT, ZULGAMMA and the sharpening passes, as the
// dialog runs it after every track-bar release, up-down click or Sharpen press. The argument is the
// number of Sharpen presses; the rebuild must stay under 2 ms for the dialog to keep up with a
// drag.
#include "brightness_gamma_dialog.h"
#include "color_parameter.h"
#include "photo_edit.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint8_t> syntheticPhoto(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
            pixels[at] = static_cast<std::uint8_t>((x * 3 + y) % 200 + 20);
            pixels[at + 1] = static_cast<std::uint8_t>((x + y * 2) % 220 + 10);
            pixels[at + 2] = static_cast<std::uint8_t>((x * y) % 230 + 5);
        }
    }
    return pixels;
}

void BM_PreviewRebuild(benchmark::State& state) {
    const std::vector<std::uint8_t> photo = syntheticPhoto(640, 480);
    BrightnessGammaDialog dialog(photo.data(), 640, 480, 0,
                                 develop::sharpenValues(kDefaultColorParameter));
    for (int i = 0; i < state.range(0); ++i) {
        dialog.pressSharpen();
    }
    dialog.releaseTrackBar(BrightnessGammaDialog::Level::Brightness, 30);
    dialog.releaseTrackBar(BrightnessGammaDialog::Level::Gamma, -20);
    for (auto _ : state) {
        dialog.rebuildPreview();
        benchmark::DoNotOptimize(dialog.working().data());
    }
}
BENCHMARK(BM_PreviewRebuild)->Arg(0)->Arg(3)->Arg(30)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
