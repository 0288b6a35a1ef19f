// The memory-copy floor of the photo pipeline: what the pipeline writes, byte for byte (the
// decoded sample sets, one plane of samples in all; the three interpolated, the three coloured
// and the three oriented planes; the interleaved result), copied with memcpy. A copy of as many
// bytes is the floor of any pipeline that writes them.
//
// timeOverCopy times, in every iteration, one run of the pipeline and then the copy, and
// reports the pipeline's time as the iteration's (the benchmark uses manual time) along with
// `pipeline_ms`, `copy_ms` and `floor_ratio`, the pipeline's time over the copy's. Both are
// measured in the same run, so a busy machine moves both alike.
#ifndef LUMETTA_BENCH_COPY_FLOOR_H
#define LUMETTA_BENCH_COPY_FLOOR_H

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <vector>

namespace bench {

// `run` develops one photo of `pixels` pixels and returns whether it succeeded.
template <typename Run>
void timeOverCopy(benchmark::State& state, std::size_t pixels, const Run& run) {
    using Clock = std::chrono::steady_clock;
    std::vector<unsigned char> from(pixels * 13, 0x5A);
    std::vector<unsigned char> to(pixels * 13);
    Clock::duration pipeline{};
    Clock::duration copy{};
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!run()) {
            state.SkipWithError("the photo did not develop");
            return;
        }
        benchmark::ClobberMemory();
        const auto middle = Clock::now();
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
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
}

} // namespace bench

#endif
