// The development's worker threads: every task of every sweep runs exactly once and has ended
// when the sweep returns, also with every core busy (workers woken late or descheduled), and a
// worker never takes a task of a sweep that has ended.
#include "worker_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Threads that keep every core busy while they live.
class BusyCores {
public:
    explicit BusyCores(bool on) {
        const unsigned cores = on ? std::max(1u, std::thread::hardware_concurrency()) : 0;
        for (unsigned i = 0; i < cores; ++i) {
            threads_.emplace_back([this] {
                while (!stop_.load(std::memory_order_relaxed)) {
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

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

// Runs `sweeps` sweeps of 1 to 40 tasks each. Every sweep's counters live only for that sweep
// (a task run through an ended sweep would touch freed memory, which the sanitizer build
// reports), and each must read 1 for every task when the sweep returns.
void expectEveryTaskOnceAndDone(int sweeps) {
    for (int s = 0; s < sweeps; ++s) {
        const int count = 1 + (s * 7) % 40;
        auto runs = std::make_unique<std::atomic<int>[]>(count);
        for (int k = 0; k < count; ++k) {
            runs[k].store(0);
        }
        develop::runSweep(true, count, [&](int k) {
            ASSERT_GE(k, 0);
            ASSERT_LT(k, count);
            runs[k].fetch_add(1);
        });
        for (int k = 0; k < count; ++k) {
            ASSERT_EQ(runs[k].load(), 1) << "sweep " << s << ", task " << k << " of " << count;
        }
    }
}

TEST(WorkerPool, EveryTaskOfEverySweepRunsOnceAndHasEndedWhenTheSweepReturns) {
    for (const bool busy : {false, true}) {
        SCOPED_TRACE(busy ? "every core busy" : "quiet");
        const BusyCores load(busy);
        expectEveryTaskOnceAndDone(busy ? 300 : 3000);
    }
}

// Two callers at once: one gets the workers, the other runs its sweep on its own thread; both
// get every task once.
TEST(WorkerPool, TwoCallersAtOnceEachRunEveryTaskOnce) {
    std::thread other([] { expectEveryTaskOnceAndDone(1000); });
    expectEveryTaskOnceAndDone(1000);
    other.join();
}

} // namespace
