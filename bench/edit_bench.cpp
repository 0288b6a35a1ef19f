// The photo edit commands on an opened 8000 x 6000 picture: every turn and flip, and Brightness
// & Gamma with 3 sharpening passes, each run through EditCommands as the Image menu runs it.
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

constexpr int kWidth = 8000;
constexpr int kHeight = 6000;
constexpr std::size_t kPictureBytes = std::size_t{kWidth} * kHeight * 3;

class BenchUi final : public UnattendedUi {
public:
    void message(const QString&, const QString&) override {}
    DialogResult<develop::BrightnessGammaSettings>
    brightnessGammaDialog(const BrightnessGammaRequest&) override {
        return develop::BrightnessGammaSettings{20, 15, false, 3};
    }
};

class NoWindow final : public EditWindow {
public:
    void postStatus(int) override {}
};

// A photo-like picture, opened as File, Open leaves it: the one record of a file listing.
std::unique_ptr<CDibImage> bigPicture() {
    auto photo = std::make_unique<CDibImage>(kWidth, kHeight, 24);
    auto* pixels = static_cast<std::uint8_t*>(std::malloc(kPictureBytes));
    for (std::size_t i = 0; i < kPictureBytes; ++i) {
        pixels[i] = static_cast<std::uint8_t>((i * 7 + (i / (kWidth * 3)) * 3) % 251);
    }
    photo->adoptBits(pixels);
    return photo;
}

enum class Edit { Right, Left, Half, FlipVertical, FlipHorizontal, Bright };

void BM_EditOverCopy(benchmark::State& state) {
    const auto edit = static_cast<Edit>(state.range(0));
    PhotoStore store;
    MainWindowState mainState;
    ColorParameter params{};
    BenchUi ui;
    NoWindow window;
    store.fillFromFile(bigPicture(), QStringLiteral("big.jpg"), true, mainState);
    mainState.imageSource = SourceFile;
    EditCommands commands(store, mainState, params, ui, window);
    std::vector<unsigned char> from(kPictureBytes, 0x5A);
    std::vector<unsigned char> to(kPictureBytes, 0);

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
    const double pictureMb = double(kPictureBytes) / (1024.0 * 1024.0);
    state.counters["edit_ms"] =
        std::chrono::duration<double, std::milli>(edits).count() / iterations;
    state.counters["copy_ms"] =
        std::chrono::duration<double, std::milli>(copies).count() / iterations;
    state.counters["copy_ratio"] = std::chrono::duration<double>(edits).count() /
                                   std::chrono::duration<double>(copies).count();
    state.counters["peak_over_picture"] = (pictureMb + peak) / pictureMb;
}

BENCHMARK(BM_EditOverCopy)
    ->ArgName("edit")
    ->DenseRange(0, 5)
    ->Iterations(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
