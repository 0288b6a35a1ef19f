// The photo edit commands on an opened 8000 x 6000 picture and on a 640 x 480 photo (the camera's
// size): every turn and flip, and Brightness & Gamma with 3 sharpening passes, each run through
// EditCommands as the Image menu runs it.
// Every iteration then copies the picture's bytes with memcpy; `copy_ratio` is the edit's time
// over the copy's in the same run. `peak_over_picture` is the most the process held during the
// edit, the picture itself included, over the picture's bytes (the process's peak resident
// memory, reset before each edit).
#include "edit_commands.h"
#include "resident_memory.h"
#include "unattended_ui.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

class BenchUi final : public UnattendedUi {
public:
    void message(const QString&, const QString&) override {}
    DialogResult<develop::BrightnessGammaSettings>
    brightnessGammaDialog(const BrightnessGammaRequest&) override {
        return develop::BrightnessGammaSettings{20, 15, false, 3};
    }
};

class NoWindow final : public CommandWindow {
public:
    void postStatus(int) override {}
    void switchToPhotoView() override {}
};

// A photo-like picture of width x height, opened as File, Open leaves it: the one record of a
// file listing.
std::unique_ptr<CDibImage> photoLike(int width, int height) {
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 3;
    auto photo = std::make_unique<CDibImage>(width, height, 24);
    auto* pixels = static_cast<std::uint8_t*>(std::malloc(bytes));
    for (std::size_t i = 0; i < bytes; ++i) {
        pixels[i] = static_cast<std::uint8_t>((i * 7 + (i / (std::size_t(width) * 3)) * 3) % 251);
    }
    photo->adoptBits(pixels);
    return photo;
}

enum class Edit { Right, Left, Half, FlipVertical, FlipHorizontal, Bright };

void BM_EditOverCopy(benchmark::State& state) {
    const auto edit = static_cast<Edit>(state.range(0));
    const int width = static_cast<int>(state.range(1));
    const int height = width * 3 / 4;
    const std::size_t pictureBytes = std::size_t(width) * std::size_t(height) * 3;
    PhotoStore store;
    MainWindowState mainState;
    ColorParameter params{};
    BenchUi ui;
    NoWindow window;
    store.fillFromFile(photoLike(width, height), QStringLiteral("big.jpg"), true, mainState);
    mainState.imageSource = SourceFile;
    EditCommands commands(store, mainState, params, ui, window);
    std::vector<unsigned char> from(pictureBytes, 0x5A);
    std::vector<unsigned char> to(pictureBytes, 0);

    using Clock = std::chrono::steady_clock;
    Clock::duration edits{};
    Clock::duration copies{};
    double peak = 0;
    for (auto _ : state) {
        const double before = bench::statusMb("VmRSS");
        const bool peakKnown = bench::resetPeak();
        const auto start = Clock::now();
        switch (edit) {
        case Edit::Right:
            commands.OnTurn(TurnKind::Right90);
            break;
        case Edit::Left:
            commands.OnTurn(TurnKind::Left90);
            break;
        case Edit::Half:
            commands.OnTurn(TurnKind::Half);
            break;
        case Edit::FlipVertical:
            commands.OnTurn(TurnKind::FlipVertical);
            break;
        case Edit::FlipHorizontal:
            commands.OnTurn(TurnKind::FlipHorizontal);
            break;
        case Edit::Bright:
            commands.OnBright();
            break;
        }
        benchmark::ClobberMemory();
        const auto middle = Clock::now();
        const double held = peakKnown ? bench::statusMb("VmHWM") - before : 0;
        peak = std::max(peak, held);
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        const auto end = Clock::now();
        edits += middle - start;
        copies += end - middle;
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    const double iterations = static_cast<double>(state.iterations());
    const double pictureMb = double(pictureBytes) / (1024.0 * 1024.0);
    state.counters["edit_ms"] =
        std::chrono::duration<double, std::milli>(edits).count() / iterations;
    state.counters["copy_ms"] =
        std::chrono::duration<double, std::milli>(copies).count() / iterations;
    state.counters["copy_ratio"] = std::chrono::duration<double>(edits).count() /
                                   std::chrono::duration<double>(copies).count();
    state.counters["peak_over_picture"] = (pictureMb + peak) / pictureMb;
}

// edit 0 Turn Right, 1 Turn Left, 2 Turn 180, 3 Flip Vertical, 4 Flip Horizontal, 5 Brightness &
// Gamma; width 8000 for 8000 x 6000, 640 for 640 x 480.
BENCHMARK(BM_EditOverCopy)
    ->ArgNames({"edit", "width"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), {8000}})
    ->Iterations(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditOverCopy)
    ->ArgNames({"edit", "width"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), {640}})
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
