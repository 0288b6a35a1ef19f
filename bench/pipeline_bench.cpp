// Times the photo development the download runs (photo_develop.h) on a 640 x 480 frame:
// decoding the three DPCM blocks, FixG, the three interpolations, ColorProcess with the default
// parameter set (mode N), the mirroring and the interleaving into blue, green, red, both as a
// whole (the module's own run) and stage by stage, and the main steps inside ColorProcess. Every
// benchmark reports megapixels of the photo per second; the whole run also reports its time
// over a memory copy of as many bytes as it writes, in the same run (copy_floor.h).
//
// The DPCM blocks are the fixed scene of the pipeline's checksum test (photo_scene.h): a
// synthetic sensor mosaic coded with the camera's code, the difference nearest to each sample,
// so the blocks hold every code a photo needs and decode to a plausible picture.
#include "color_parameter.h"
#include "color_reference.h"
#include "color_steps.h"
#include "copy_floor.h"
#include "photo_develop.h"
#include "photo_scene.h"
#include "zelcolor.h"
#include "zelcolor_internal.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr std::size_t kPixels = static_cast<std::size_t>(kWidth) * kHeight;

using scene::Bytes;

// ---- The raw photo: the fixed scene of the pipeline's checksum test (photo_scene.h) ----------

const scene::RawPhoto& rawPhoto() {
    static const scene::RawPhoto raw = scene::makeRawPhoto(kWidth, kHeight);
    return raw;
}

// ---- The pipeline's stages ------------------------------------------------------------------

// The photo development the download runs, on the blocks above in mode 0 (DPCM, the N pair).
const develop::PhotoShape kShape{kWidth, kHeight, 0, {}};

develop::PhotoBlocks blocks() {
    const scene::RawPhoto& raw = rawPhoto();
    develop::PhotoBlocks b;
    const Bytes* coded[3] = {&raw.greenBlock, &raw.redBlock, &raw.blueBlock};
    for (int k = 0; k < 3; ++k) {
        b.data[k] = coded[k]->data();
        b.size[k] = coded[k]->size();
    }
    return b;
}

// The six work planes of one photo, P0 to P5, as large as the download's, and the picture.
struct WorkPlanes {
    develop::WorkPlanes planes;
    std::uint8_t* p[6];
    Bytes result;
    WorkPlanes() : result(develop::pictureRowBytes(kWidth) * kHeight) {
        if (!planes.allocate(1024 * 768)) {
            std::abort();
        }
        for (int k = 0; k < 6; ++k) {
            p[k] = planes.plane(k);
            std::memset(p[k], 0, 1024 * 768);
        }
    }
    WorkPlanes(const WorkPlanes& other) : WorkPlanes() {
        for (int k = 0; k < 6; ++k) {
            std::memcpy(p[k], other.p[k], 1024 * 768);
        }
    }
    WorkPlanes& operator=(const WorkPlanes&) = delete;
    std::uint8_t* const* low() const { return p; }
    std::uint8_t* const* high() const { return p + 3; }
};

void decode(WorkPlanes& w) {
    const develop::PhotoBlocks b = blocks();
    for (int k = 0; k < 3; ++k) {
        develop::decodeDpcmBlock(b.data[k], b.size[k], w.p[k], kWidth / 2,
                                 develop::blockRows(k, kHeight));
    }
}

void interpolate(WorkPlanes& w, const ColorParameter& cp) {
    develop::interpolateMosaic(w.low(), w.high(), kWidth, kHeight, cp);
}

void colour(WorkPlanes& w, const ColorParameter& cp) {
    develop::colourProcess(w.high(), w.low(), kWidth, kHeight, cp,
                           develop::modeChoice(cp, kShape.lightMode));
}

// Every photo is mirrored left to right unless the user has set flipH: P0..P2 into P3..P5.
void orient(WorkPlanes& w) {
    std::uint8_t* current[3] = {w.p[0], w.p[1], w.p[2]};
    std::uint8_t* spare[3] = {w.p[3], w.p[4], w.p[5]};
    int width = kWidth;
    int height = kHeight;
    develop::orientPlanes(current, spare, width, height, kShape.orientation);
}

// Blue, green, red per pixel from the oriented planes (green P3, red P4, blue P5).
void assemble(WorkPlanes& w) {
    develop::interleaveBgr(w.high(), kWidth, kHeight, w.result.data());
}

void countPixels(benchmark::State& state) {
    state.counters["MP/s"] = benchmark::Counter(static_cast<double>(kPixels) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
}

// ---- Benchmarks -----------------------------------------------------------------------------

// A machine whose every core is busy: one spinning thread a core for as long as it lives (none
// when `on` is false).
class BusyCores {
public:
    explicit BusyCores(bool on) {
        const unsigned cores = on ? std::max(1u, std::thread::hardware_concurrency()) : 0;
        for (unsigned i = 0; i < cores; ++i) {
            threads_.emplace_back([this] {
                while (!stop_.load(std::memory_order_relaxed)) {
                    benchmark::ClobberMemory();
                }
            });
        }
    }
    ~BusyCores() {
        stop_.store(true);
        for (std::thread& thread : threads_) {
            thread.join();
        }
    }
    BusyCores(const BusyCores&) = delete;
    BusyCores& operator=(const BusyCores&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

// threads:0 is the download's development (the module's worker threads while the machine has
// cores to spare), threads:1 always on the workers, threads:2 on the calling thread alone;
// loaded:1 runs it with every core of the machine kept busy by a spinning thread of this
// process, loaded:0 on the machine as it is. Real time: a threaded run's work is spread over
// threads.
void BM_WholePipeline(benchmark::State& state) {
    const BusyCores load(state.range(1) != 0);
    WorkPlanes w;
    const develop::PhotoBlocks b = blocks();
    const develop::DevelopOptions options{static_cast<develop::DevelopThreads>(state.range(0))};
    bench::timeOverCopy(state, kPixels, [&] {
        const develop::DevelopResult developed = develop::developPhoto(
            b, kShape, kDefaultColorParameter, w.planes, w.result.data(), nullptr, options);
        benchmark::DoNotOptimize(w.result.data());
        return developed.ok();
    });
    countPixels(state);
}
BENCHMARK(BM_WholePipeline)
    ->ArgNames({"threads", "loaded"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_Decode(benchmark::State& state) {
    WorkPlanes w;
    for (auto _ : state) {
        decode(w);
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);

void BM_Interpolate(benchmark::State& state) {
    WorkPlanes w;
    decode(w);
    const WorkPlanes decoded = w;
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(w.p[0], decoded.p[0], kPixels / 2); // FixG works in place
        state.ResumeTiming();
        interpolate(w, kDefaultColorParameter);
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_Interpolate)->Unit(benchmark::kMillisecond);

// ColorProcess uses its inputs as working space: each run starts again from the same
// interpolated planes.
template <typename Run> void timeColourStage(benchmark::State& state, Run run) {
    WorkPlanes w;
    decode(w);
    interpolate(w, kDefaultColorParameter);
    const WorkPlanes interpolated = w;
    for (auto _ : state) {
        state.PauseTiming();
        for (int k = 3; k < 6; ++k) {
            std::memcpy(w.p[k], interpolated.p[k], kPixels);
        }
        state.ResumeTiming();
        run(w);
        benchmark::ClobberMemory();
    }
    countPixels(state);
}

void BM_Colour(benchmark::State& state) {
    timeColourStage(state, [](WorkPlanes& w) { colour(w, kDefaultColorParameter); });
}
BENCHMARK(BM_Colour)->Unit(benchmark::kMillisecond);

// The same stage in bands of rows on the development module's workers, as a threaded
// development runs it.
void BM_ColourThreaded(benchmark::State& state) {
    timeColourStage(state, [](WorkPlanes& w) {
        develop::colourProcess(w.high(), w.low(), kWidth, kHeight, kDefaultColorParameter,
                               develop::modeChoice(kDefaultColorParameter, kShape.lightMode),
                               develop::DevelopOptions{develop::DevelopThreads::Always});
    });
}
BENCHMARK(BM_ColourThreaded)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same step on the plain pipeline the tests hold the library against: formula by
// formula, without curves, pair table or histogram search.
void BM_ColourPlain(benchmark::State& state) {
    timeColourStage(state, [](WorkPlanes& w) {
        reference::colorProcess(w.p[3], w.p[4], w.p[5], w.p[0], w.p[1], w.p[2], kWidth, kHeight,
                                reference::Settings{});
    });
}
BENCHMARK(BM_ColourPlain)->Unit(benchmark::kMillisecond);

void BM_Orient(benchmark::State& state) {
    WorkPlanes w;
    for (auto _ : state) {
        orient(w);
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_Orient)->Unit(benchmark::kMicrosecond);

void BM_Assemble(benchmark::State& state) {
    WorkPlanes w;
    for (auto _ : state) {
        assemble(w);
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_Assemble)->Unit(benchmark::kMicrosecond);

// ---- Inside ColorProcess --------------------------------------------------------------------

// Three colour planes of the interpolated photo, and a Y, Cr, Cb conversion of them.
struct ColourPlanes {
    Bytes g, r, b, y, cr, cb, spare;
    ColourPlanes() {
        WorkPlanes w;
        decode(w);
        interpolate(w, kDefaultColorParameter);
        g.assign(w.p[3], w.p[3] + kPixels);
        r.assign(w.p[4], w.p[4] + kPixels);
        b.assign(w.p[5], w.p[5] + kPixels);
        y.resize(kPixels);
        cr.resize(kPixels);
        cb.resize(kPixels);
        spare.resize(kPixels);
        zelcolor::RgbToYcc(r.data(), g.data(), b.data(), y.data(), cr.data(), cb.data(), kPixels);
    }
};

void BM_Step_RgbToYcc(benchmark::State& state) {
    ColourPlanes c;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zelcolor::RgbToYcc(c.r.data(), c.g.data(), c.b.data(), c.y.data(),
                                                    c.cr.data(), c.cb.data(), kPixels));
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_Step_RgbToYcc)->Unit(benchmark::kMicrosecond);

void BM_Step_YccToRgb(benchmark::State& state) {
    ColourPlanes c;
    for (auto _ : state) {
        zelcolor::YccToRgb(c.cr.data(), c.y.data(), c.cb.data(), c.r.data(), c.spare.data(),
                           c.b.data(), kPixels);
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_Step_YccToRgb)->Unit(benchmark::kMicrosecond);

void BM_Step_EdgeEnhance(benchmark::State& state) {
    ColourPlanes c;
    const ColorParameter& p = kDefaultColorParameter;
    for (auto _ : state) {
        zelcolor::EdgeEnhance(c.y.data(), c.spare.data(), kWidth, kHeight,
                              {p.edgeThreshold, p.edgeFactor, p.edgeAddUp, p.edgeTPara});
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_Step_EdgeEnhance)->Unit(benchmark::kMicrosecond);

void BM_Step_SmoothChroma(benchmark::State& state) {
    ColourPlanes c;
    for (auto _ : state) {
        zelcolor::SmoothChroma(c.cr.data(), c.spare.data(), kWidth, kHeight);
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_Step_SmoothChroma)->Unit(benchmark::kMicrosecond);

void BM_Step_HueSaturation(benchmark::State& state) {
    ColourPlanes c;
    Bytes cr = c.cr, cb = c.cb;
    for (auto _ : state) {
        state.PauseTiming();
        cr = c.cr;
        cb = c.cb;
        state.ResumeTiming();
        zelcolor::HueSaturation(cr.data(), cb.data(), kPixels, kDefaultColorParameter.hue,
                                kDefaultColorParameter.saturation);
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_Step_HueSaturation)->Unit(benchmark::kMicrosecond);

void BM_Step_HueSaturationPlain(benchmark::State& state) {
    ColourPlanes c;
    Bytes cr = c.cr, cb = c.cb;
    for (auto _ : state) {
        state.PauseTiming();
        cr = c.cr;
        cb = c.cb;
        state.ResumeTiming();
        reference::hueSaturation(cr.data(), cb.data(), kPixels, kDefaultColorParameter.hue,
                                 kDefaultColorParameter.saturation);
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_Step_HueSaturationPlain)->Unit(benchmark::kMicrosecond);

void BM_Step_SharpenPass(benchmark::State& state) {
    ColourPlanes c;
    const ColorParameter& p = kDefaultColorParameter;
    for (auto _ : state) {
        zelcolor::SharpenPass(c.y.data(), c.spare.data(), kWidth, kHeight,
                              {p.sharpenThreshold, p.sharpenFactor, p.sharpenAddUp});
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_Step_SharpenPass)->Unit(benchmark::kMicrosecond);

void BM_Step_LiftTowardBase(benchmark::State& state) {
    ColourPlanes c;
    const ColorParameter& p = kDefaultColorParameter;
    // A strong lift, so that the search takes many tries.
    const zelcolor::LiftSettings lift{220.0, 1.0, p.yUp, p.yPercent};
    double mean = 0;
    for (unsigned char s : c.y) {
        mean += s;
    }
    mean /= kPixels;
    for (auto _ : state) {
        state.PauseTiming();
        c.spare = c.y;
        state.ResumeTiming();
        zelcolor::LiftTowardBase(c.spare.data(), kPixels, mean, lift);
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_Step_LiftTowardBase)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
