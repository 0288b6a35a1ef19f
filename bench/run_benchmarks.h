// The end of a benchmark program's main that makes its own application object first: Google
// Benchmark's command line, the benchmarks, and the exit status.
#ifndef LUMETTA_BENCH_RUN_BENCHMARKS_H
#define LUMETTA_BENCH_RUN_BENCHMARKS_H

#include <benchmark/benchmark.h>

namespace bench {

// 1 when the command line holds an argument Google Benchmark does not know, else 0 once every
// benchmark the command line selects has run.
inline int runBenchmarks(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench

#endif
