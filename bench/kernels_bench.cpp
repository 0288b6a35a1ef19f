// Times zelcolor's kernels on the fixed 640 x 480 scene of the pipeline's checksum test: the
// whole photo pipeline of a download (decode, interpolate, ColorProcess, orient, interleave)
// against a memory copy of the same planes, and each kernel on its own.
//
// BM_PipelineOverCopy runs, in every iteration, the pipeline once and then copies as many bytes
// as the pipeline writes with memcpy, timing both (copy_floor.h); `floor_ratio` is the
// pipeline's time over the copy's, both measured in the same run, so that a busy machine
// moves both figures alike.
#include "color_parameter.h"
#include "color_steps.h"
#include "copy_floor.h"
#include "photo_scene.h"
#include "zelcolor.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr std::size_t kPixels = static_cast<std::size_t>(kWidth) * kHeight;

using scene::Bytes;

const scene::RawPhoto& rawPhoto() {
    static const scene::RawPhoto raw = scene::makeRawPhoto(kWidth, kHeight);
    return raw;
}

void countPixels(benchmark::State& state) {
    state.counters["MP/s"] = benchmark::Counter(static_cast<double>(kPixels) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
}

void BM_PipelineOverCopy(benchmark::State& state) {
    scene::WorkPlanes w(kWidth, kHeight);
    bench::timeOverCopy(state, kPixels, [&] {
        scene::developPhoto(rawPhoto(), w, kDefaultColorParameter);
        benchmark::DoNotOptimize(w.result.data());
        return true;
    });
    countPixels(state);
}
BENCHMARK(BM_PipelineOverCopy)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Decode(benchmark::State& state) {
    scene::WorkPlanes w(kWidth, kHeight);
    for (auto _ : state) {
        scene::decode(rawPhoto(), w);
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMicrosecond);

// The planes after decoding and after interpolation, for the stages that start from them.
struct Stages {
    scene::WorkPlanes decoded{kWidth, kHeight};
    scene::WorkPlanes interpolated{kWidth, kHeight};
    scene::WorkPlanes coloured{kWidth, kHeight};
    Stages() {
        scene::decode(rawPhoto(), decoded);
        interpolated = decoded;
        scene::interpolate(interpolated, kWidth, kHeight, kDefaultColorParameter);
        coloured = interpolated;
        scene::colour(coloured, kWidth, kHeight, kDefaultColorParameter);
    }
};

const Stages& stages() {
    static const Stages s;
    return s;
}

void BM_FixG(benchmark::State& state) {
    scene::WorkPlanes w = stages().decoded;
    for (auto _ : state) {
        state.PauseTiming();
        w.p[0] = stages().decoded.p[0];
        state.ResumeTiming();
        FixG(w.p[0].data(), kWidth / 2, kHeight);
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_FixG)->Unit(benchmark::kMicrosecond);

void BM_TranGG(benchmark::State& state) {
    scene::WorkPlanes w = stages().decoded;
    for (auto _ : state) {
        TranGG(w.p[0].data(), w.p[3].data(), kWidth, kHeight, kDefaultColorParameter.tranGTFactor);
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_TranGG)->Unit(benchmark::kMicrosecond);

void BM_TranRR(benchmark::State& state) {
    scene::WorkPlanes w = stages().interpolated;
    for (auto _ : state) {
        TranRR(w.p[1].data(), w.p[4].data(), kWidth, kHeight, w.p[3].data());
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_TranRR)->Unit(benchmark::kMicrosecond);

void BM_TranBB(benchmark::State& state) {
    scene::WorkPlanes w = stages().interpolated;
    for (auto _ : state) {
        TranBB(w.p[2].data(), w.p[5].data(), kWidth, kHeight, w.p[3].data());
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_TranBB)->Unit(benchmark::kMicrosecond);

// ColorProcess uses its inputs as working space: every run starts from the same planes.
void BM_ColorProcess(benchmark::State& state) {
    scene::WorkPlanes w = stages().interpolated;
    for (auto _ : state) {
        state.PauseTiming();
        for (int k = 3; k < 6; ++k) {
            w.p[k] = stages().interpolated.p[k];
        }
        state.ResumeTiming();
        scene::colour(w, kWidth, kHeight, kDefaultColorParameter);
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_ColorProcess)->Unit(benchmark::kMicrosecond);

void BM_FlipHorizontal(benchmark::State& state) {
    scene::WorkPlanes w = stages().coloured;
    for (auto _ : state) {
        scene::orient(w, kWidth, kHeight);
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_FlipHorizontal)->Unit(benchmark::kMicrosecond);

void BM_Interleave(benchmark::State& state) {
    scene::WorkPlanes w = stages().coloured;
    for (auto _ : state) {
        scene::assemble(w);
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_Interleave)->Unit(benchmark::kMicrosecond);

// HueSaturation on the chroma of the scene, as ColorProcess calls it once per photo with
// the same tables.
void BM_HueSaturation(benchmark::State& state) {
    const scene::WorkPlanes& c = stages().interpolated;
    Bytes y(kPixels), cr(kPixels), cb(kPixels);
    zelcolor::RgbToYcc(c.p[4].data(), c.p[3].data(), c.p[5].data(), y.data(), cr.data(), cb.data(),
                       kPixels);
    const Bytes cr0 = cr, cb0 = cb;
    for (auto _ : state) {
        state.PauseTiming();
        cr = cr0;
        cb = cb0;
        state.ResumeTiming();
        zelcolor::HueSaturation(cr.data(), cb.data(), kPixels, kDefaultColorParameter.hue,
                                kDefaultColorParameter.saturation);
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_HueSaturation)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
