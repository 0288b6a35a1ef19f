// The development's worker threads. A sweep is published with a new generation number; the
// caller runs task 0, the workers and the caller take the others from one counter, and the
// caller waits until the last task is done and no worker is still inside the sweep. A worker
// watches for the next sweep for a while after each one before it sleeps, so the sweeps of one
// development (which follow each other closely) find it awake and start without a system call:
// joining, taking tasks and finishing are atomic counters, and the mutex is taken only to
// sleep and to wake a sleeper.
#include "worker_pool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <pthread.h>

namespace develop {

namespace {

// How long a worker watches for the next sweep before sleeping, and the caller for the end of
// its sweep before it yields its core between looks: longer than a development's stages
// between two sweeps (the green block's decoding, which the others wait out, takes about half
// a millisecond), far shorter than the time between two photos.
constexpr auto kWatch = std::chrono::microseconds(1000);

// One step of a watch: a hint to the processor that this is a spin loop, keeping the thread
// on its core (a yield would hand the core to another process on a busy machine).
inline void pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

class WorkerPool final {
public:
    explicit WorkerPool(unsigned workers) {
        // The workers start with every signal blocked (a thread inherits its creator's mask),
        // so a program's signals always reach its own threads, never a worker.
        sigset_t all;
        sigset_t previous;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &previous);
        threads_.reserve(workers);
        for (unsigned i = 0; i < workers; ++i) {
            try {
                threads_.emplace_back([this] { work(); });
            } catch (const std::system_error&) {
                break; // no more threads to be had: the ones started do the work
            }
        }
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }

    ~WorkerPool() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stopping_.store(true);
            generation_.fetch_add(1);
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) {
            thread.join();
        }
    }

    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    bool hasWorkers() const { return !threads_.empty(); }
    std::size_t workerCount() const { return threads_.size(); }

    // Runs one sweep on the workers and the calling thread. Result: false, with nothing run,
    // when another caller's sweep holds the workers.
    bool run(int count, const zelcolor::SweepTask& task) {
        const std::unique_lock<std::mutex> owner(owner_, std::try_to_lock);
        if (!owner.owns_lock()) {
            return false;
        }
        task_ = &task;
        count_ = count;
        // The caller keeps task 0 (a sweep's longest: the green block) for itself, so that a
        // worker that joins late never holds it up.
        next_.store(1, std::memory_order_relaxed);
        done_.store(0, std::memory_order_relaxed);
        // Opening the sweep publishes the task and the counters to any worker that sees it
        // open; the new generation tells the watching workers, and a sleeping one is woken.
        open_.store(true);
        generation_.fetch_add(1);
        if (sleepers_.load() > 0) {
            const std::lock_guard<std::mutex> lock(mutex_);
            wake_.notify_all();
        }
        task(0);
        done_.fetch_add(1, std::memory_order_release);
        takeTasks();
        waitFor([&] { return done_.load(std::memory_order_acquire) == count_; });
        // Closed before the workers are counted: a worker that joins from here on finds the
        // sweep closed and leaves, and one that joined earlier is waited for, so none reaches
        // the next sweep's task through this one.
        open_.store(false);
        waitFor([&] { return busy_.load() == 0; });
        task_ = nullptr;
        return true;
    }

private:
    // Watches until `over` holds, yielding the core between looks once the watch is long.
    template <typename Over> static void waitFor(const Over& over) {
        const auto until = std::chrono::steady_clock::now() + kWatch;
        while (!over()) {
            if (std::chrono::steady_clock::now() < until) {
                pause();
            } else {
                std::this_thread::yield();
            }
        }
    }

    // Takes task numbers until none is left.
    void takeTasks() {
        for (;;) {
            const int k = next_.fetch_add(1, std::memory_order_relaxed);
            if (k >= count_) {
                return;
            }
            (*task_)(k);
            done_.fetch_add(1, std::memory_order_release);
        }
    }

    void work() {
        // Every sweep published before this thread got going counts as new to it (the open
        // flag tells whether it is still running).
        std::uint64_t seen = 0;
        for (;;) {
            // A watch for the next sweep, then sleep until one comes or the pool stops.
            const auto until = std::chrono::steady_clock::now() + kWatch;
            while (generation_.load(std::memory_order_acquire) == seen &&
                   std::chrono::steady_clock::now() < until) {
                pause();
            }
            if (generation_.load() == seen) {
                std::unique_lock<std::mutex> lock(mutex_);
                sleepers_.fetch_add(1);
                wake_.wait(lock, [&] { return stopping_.load() || generation_.load() != seen; });
                sleepers_.fetch_sub(1);
            }
            if (stopping_.load()) {
                return;
            }
            seen = generation_.load();
            // Counted in before looking whether the sweep is open (see run).
            busy_.fetch_add(1);
            if (open_.load()) {
                takeTasks();
            }
            busy_.fetch_sub(1);
        }
    }

    std::vector<std::thread> threads_;
    std::mutex owner_; // held by the caller whose sweep the workers run
    std::mutex mutex_; // for sleeping and waking only
    std::condition_variable wake_;
    const zelcolor::SweepTask* task_ = nullptr;
    int count_ = 0;
    std::atomic<bool> open_{false};
    std::atomic<bool> stopping_{false};
    std::atomic<int> busy_{0};     // workers inside a sweep
    std::atomic<int> sleepers_{0}; // workers asleep or going to sleep
    std::atomic<int> next_{0};
    std::atomic<int> done_{0};
    std::atomic<std::uint64_t> generation_{0};
};

// The most threads a sweep uses, the caller's included: the colour bands gain little beyond.
constexpr unsigned kSweepThreads = 6;

WorkerPool& pool() {
    static WorkerPool workers(
        std::min(kSweepThreads - 1, std::max(1u, std::thread::hardware_concurrency()) - 1));
    return workers;
}

} // namespace

bool coresAreFree() {
    using Clock = std::chrono::steady_clock;
    static std::atomic<std::int64_t> checkedAt{std::numeric_limits<std::int64_t>::min()};
    static std::atomic<bool> spare{false};
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
            .count();
    const std::int64_t last = checkedAt.load(std::memory_order_relaxed);
    if (last == std::numeric_limits<std::int64_t>::min() || now - last >= 1000) {
        checkedAt.store(now, std::memory_order_relaxed);
        double load = 0.0;
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        // At least one whole core beside the caller's and what already runs.
        spare.store(getloadavg(&load, 1) == 1 && load + 2.0 <= static_cast<double>(cores),
                    std::memory_order_relaxed);
    }
    return spare.load(std::memory_order_relaxed);
}

bool threadsAllowed(const DevelopOptions& options) {
    return options.threads == DevelopThreads::Always ||
           (options.threads == DevelopThreads::WhenCoresAreFree && coresAreFree());
}

int sweepWidth() {
    return static_cast<int>(pool().workerCount()) + 1;
}

void runSweep(bool threaded, int count, const zelcolor::SweepTask& task) {
    if (threaded && count > 1 && pool().hasWorkers() && pool().run(count, task)) {
        return;
    }
    for (int k = 0; k < count; ++k) {
        task(k);
    }
}

} // namespace develop
