// The development's worker threads. A sweep is published with a new generation number; the
// caller runs task 0, the workers and the caller take the others from one claim word, and the
// caller waits until the last task is done. A task is taken by a compare-and-swap on a word
// that holds the sweep's number, its task count and the next task, so a worker can only ever
// take a task of the sweep still running: the caller never waits for a worker that has taken
// nothing (one woken late, or descheduled before it got to the sweep), only for tasks that
// are being run. A worker watches for the next sweep for a while after each one before it
// sleeps, so the sweeps of one development (which follow each other closely) find it awake and
// start without a system call: taking tasks and finishing are atomic operations, and the mutex
// is taken only to sleep and to wake a sleeper.
#include "worker_pool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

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
    // when another caller's sweep holds the workers or the sweep has too many tasks for the
    // claim word.
    bool run(int count, const zelcolor::SweepTask& task) {
        if (count < 1 || count > kMaxTasks) {
            return false;
        }
        const std::unique_lock<std::mutex> owner(owner_, std::try_to_lock);
        if (!owner.owns_lock()) {
            return false;
        }
        task_ = &task;
        done_.store(0, std::memory_order_relaxed);
        // The caller keeps task 0 (a sweep's longest: the green block) for itself, so that a
        // worker that joins late never holds it up. Storing the claim word publishes the task
        // to any worker whose claim succeeds; the new generation tells the watching workers,
        // and a sleeping one is woken.
        ++number_;
        claim_.store(claimWord(number_, count, 1), std::memory_order_release);
        generation_.fetch_add(1);
        if (sleepers_.load() > 0) {
            const std::lock_guard<std::mutex> lock(mutex_);
            wake_.notify_all();
        }
        task(0);
        done_.fetch_add(1, std::memory_order_release);
        takeTasks();
        // Every task has been taken; only those still being run are waited for.
        waitFor([&] { return done_.load(std::memory_order_acquire) == count; });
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

    // The claim word: the sweep's number (32 bits), its task count and the next task to take
    // (16 bits each).
    static constexpr int kMaxTasks = 0xFFFF;
    static std::uint64_t claimWord(std::uint32_t number, int count, int next) {
        return (std::uint64_t(number) << 32) | (std::uint64_t(count) << 16) | std::uint64_t(next);
    }
    static int claimCount(std::uint64_t word) { return int((word >> 16) & 0xFFFF); }
    static int claimNext(std::uint64_t word) { return int(word & 0xFFFF); }

    // Takes tasks of the running sweep until none is left. A task is taken only while its
    // sweep still has it to give (the word is the one the caller published), so the task
    // pointer read after a successful claim is that sweep's, and the caller is still waiting
    // for it.
    void takeTasks() {
        std::uint64_t word = claim_.load(std::memory_order_acquire);
        for (;;) {
            const int k = claimNext(word);
            if (k >= claimCount(word)) {
                return;
            }
            if (!claim_.compare_exchange_weak(word, word + 1, std::memory_order_acq_rel,
                                              std::memory_order_acquire)) {
                continue; // another thread took it, or a new sweep began: look again
            }
            (*task_)(k);
            done_.fetch_add(1, std::memory_order_release);
            word = claim_.load(std::memory_order_acquire);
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
            takeTasks();
        }
    }

    std::vector<std::thread> threads_;
    std::mutex owner_; // held by the caller whose sweep the workers run
    std::mutex mutex_; // for sleeping and waking only
    std::condition_variable wake_;
    const zelcolor::SweepTask* task_ = nullptr;
    std::uint32_t number_ = 0; // the last sweep's number (the caller's own count)
    std::atomic<std::uint64_t> claim_{0};
    std::atomic<bool> stopping_{false};
    std::atomic<int> sleepers_{0}; // workers asleep or going to sleep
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

// The threads that are running or waiting for a core right now, the caller's included: the
// fourth field of /proc/loadavg ("running/total"). -1 when it cannot be read.
int runnableThreads() {
    static const int fd = ::open("/proc/loadavg", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    char text[128];
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) {
        return -1;
    }
    text[n] = '\0';
    // "0.52 0.58 0.59 3/1234 5678": the figure before the slash.
    const char* slash = std::strchr(text, '/');
    if (slash == nullptr) {
        return -1;
    }
    const char* start = slash;
    while (start > text && start[-1] >= '0' && start[-1] <= '9') {
        --start;
    }
    if (start == slash) {
        return -1;
    }
    return std::atoi(start);
}

bool coresAreFree() {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // At least one whole core beside the caller's and what already runs. The count of this
    // moment, not the last minute's average: a machine that has just become busy must not
    // get workers that wait for a core (the caller would wait for them), and one that has
    // just become quiet should not wait a minute for them.
    const int runnable = runnableThreads();
    if (runnable >= 0) {
        return runnable + 1 <= cores;
    }
    double load = 0.0;
    return getloadavg(&load, 1) == 1 && load + 2.0 <= static_cast<double>(cores);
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
