// The development's worker threads: a few threads started on first use and kept for the life
// of the program, so that a development pays a wake-up, not a thread start, for each sweep it
// runs side by side. Only the development module uses them; the image library links no threads.
#ifndef ZELCOLOR_DEVELOP_WORKER_POOL_H
#define ZELCOLOR_DEVELOP_WORKER_POOL_H

#include "photo_develop.h"
#include "zelcolor_program.h"

#include <algorithm>

namespace develop {

// Runs the tasks 0 .. count - 1 of one sweep and returns when every one has finished. With
// `threaded` the module's workers take tasks alongside the calling thread; without it, or when
// another development holds the workers, or on a machine of one core, the calling thread runs
// them all, in order. Tasks of one sweep must not depend on one another; the calling thread
// always runs task 0, so a sweep should put its longest task first.
void runSweep(bool threaded, int count, const zelcolor::SweepTask& task);

// Whether the module's workers are likely to find free cores: the threads running or waiting
// for a core at this moment (the caller's included) leave at least one whole core free; the
// last minute's load average, with a core to spare beside the caller's, where that count
// cannot be read.
bool coresAreFree();

// Whether a development with these options uses the workers: always, never, or while cores
// are free.
bool threadsAllowed(const DevelopOptions& options);

// How many tasks of a sweep can run at once: the workers and the calling thread (1 on a machine
// of one core).
int sweepWidth();

// Runs task(first, end) over the rows 0 .. rows - 1 cut into bands of whole rows, one task a
// band: as many bands as a sweep can run at once when threaded (at most one a row), a single
// band on the calling thread otherwise.
template <typename Task> void runRowBands(bool threaded, int rows, const Task& task) {
    const int bands = threaded ? std::min(sweepWidth(), std::max(rows, 1)) : 1;
    const auto edge = [&](int k) {
        return static_cast<int>(static_cast<long long>(rows) * k / bands);
    };
    runSweep(threaded, bands, [&](int k) { task(edge(k), edge(k + 1)); });
}

// The library's sweeps of a banded step run as sweeps of the module's workers.
class PoolSweeps final : public zelcolor::SweepRunner {
public:
    explicit PoolSweeps(bool threaded) : threaded_(threaded) {}
    void run(int count, const zelcolor::SweepTask& task) override {
        runSweep(threaded_, count, task);
    }

private:
    bool threaded_;
};

} // namespace develop

#endif
