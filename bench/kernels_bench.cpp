// Times zelcolor's kernels on the fixed 640 x 480 scene of the pipeline's checksum test: the
// whole photo pipeline of a download (decode, interpolate, ColorProcess, orient, interleave)
// against a memory copy of the same planes, and each kernel on its own.
//
// BM_PipelineOverCopy runs, in every iteration, the pipeline once and then copies the planes
// the pipeline writes (the three decoded sample sets, the six 640 x 480 work planes written
// by the stages, and the interleaved result) with memcpy, timing both; `floor_ratio` is the
// pipeline's time over the copy's, both measured in the same run, so that a busy machine
// moves both figures alike.
#include "color_parameter.h"
#include "color_steps.h"
#include "photo_scene.h"
#include "zelcolor.h"

#include <benchmark/benchmark.h>

#include <chrono>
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

// What the pipeline writes, byte for byte: the decoded sample sets (one plane of samples in
// all), the three interpolated planes, the three coloured planes, the three oriented planes
// and the interleaved result. A copy of as many bytes is the floor of any pipeline that
// writes them.
struct CopyFloor {
    Bytes from;
    Bytes to;
    CopyFloor() : from(kPixels * 13, 0x5A), to(kPixels * 13) {}
    void run() { std::memcpy(to.data(), from.data(), from.size()); }
};

void BM_PipelineOverCopy(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    scene::WorkPlanes w(kWidth, kHeight);
    CopyFloor floor;
    Clock::duration pipeline{};
    Clock::duration copy{};
    for (auto _ : state) {
        const auto start = Clock::now();
        scene::developPhoto(rawPhoto(), w, kDefaultColorParameter);
        benchmark::DoNotOptimize(w.result.data());
        benchmark::ClobberMemory();
        const auto middle = Clock::now();
        floor.run();
        benchmark::DoNotOptimize(floor.to.data());
        benchmark::ClobberMemory();
        const auto end = Clock::now();
        pipeline += middle - start;
        copy += end - middle;
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["pipeline_ms"] =
        std::chrono::duration<double, std::milli>(pipeline).count() / iterations;
    state.counters["copy_ms"] =
        std::chrono::duration<double, std::milli>(copy).count() / iterations;
    state.counters["floor_ratio"] = std::chrono::duration<double>(pipeline).count() /
                                    std::chrono::duration<double>(copy).count();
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
