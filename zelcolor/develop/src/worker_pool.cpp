// The development's worker threads. A sweep is published under a mutex with a new generation
// number; the caller runs task 0, the workers and the caller take the others from one counter,
// and the caller waits until the last task is done. After a sweep a worker watches for the next one
// for a short while before it sleeps, so the sweeps of one development (which follow each other
// closely) mostly find it awake.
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

// How long a thread watches for the end of a sweep, or a worker for the next sweep, before
// sleeping: longer than a development's stages between two sweeps, far shorter than the time
// between two photos.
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
            stopping_ = true;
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
    bool run(int count, const std::function<void(int)>& task) {
        const std::unique_lock<std::mutex> owner(owner_, std::try_to_lock);
        if (!owner.owns_lock()) {
            return false;
        }
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            task_ = &task;
            count_ = count;
            // The caller keeps task 0 (a sweep's longest: the green block) for itself, so that
            // a worker that wakes late never holds it up.
            next_.store(1, std::memory_order_relaxed);
            done_.store(0, std::memory_order_relaxed);
            generation_.store(generation_.load(std::memory_order_relaxed) + 1,
                              std::memory_order_release);
        }
        // One worker is woken here, and each worker that joins wakes the next while more than
        // one task is left: a woken thread may take the waker's core for a while on a busy
        // machine, and the caller is held up by one such wake at most.
        wake_.notify_one();
        finishTask(0);
        takeTasks();
        // Every task done, and no worker still inside the sweep: none can reach the next one's
        // tasks through this one. The caller watches first (a sleeping thread can take far
        // longer to wake than the last task takes to finish), then sleeps.
        const auto over = [&] {
            return done_.load(std::memory_order_acquire) == count_ &&
                   busy_.load(std::memory_order_acquire) == 0;
        };
        const auto until = std::chrono::steady_clock::now() + kWatch;
        while (!over() && std::chrono::steady_clock::now() < until) {
            pause();
        }
        std::unique_lock<std::mutex> lock(mutex_);
        finished_.wait(lock, over);
        task_ = nullptr;
        return true;
    }

private:
    // Takes task numbers until none is left; the one that finishes the last task tells the
    // caller.
    void takeTasks() {
        for (;;) {
            const int k = next_.fetch_add(1, std::memory_order_relaxed);
            if (k >= count_) {
                return;
            }
            finishTask(k);
        }
    }

    void finishTask(int k) {
        (*task_)(k);
        if (done_.fetch_add(1, std::memory_order_acq_rel) + 1 == count_) {
            const std::lock_guard<std::mutex> lock(mutex_);
            finished_.notify_all();
        }
    }

    void work() {
        std::uint64_t seen = 0;
        for (;;) {
            // A short watch for the next sweep before sleeping on the condition.
            const auto until = std::chrono::steady_clock::now() + kWatch;
            while (generation_.load(std::memory_order_acquire) == seen &&
                   std::chrono::steady_clock::now() < until) {
                pause();
            }
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] {
                return stopping_ || generation_.load(std::memory_order_relaxed) != seen;
            });
            if (stopping_) {
                return;
            }
            seen = generation_.load(std::memory_order_relaxed);
            if (task_ == nullptr) {
                continue; // that sweep is already over
            }
            // The caller waits until no worker is busy, so task_ and count_ stay this sweep's
            // while this worker takes tasks.
            busy_.fetch_add(1, std::memory_order_relaxed);
            lock.unlock();
            if (next_.load(std::memory_order_relaxed) + 1 < count_) {
                wake_.notify_one();
            }
            takeTasks();
            // Left without the lock, so that a caller watching for the end sees it at once;
            // the notification is for a caller that already sleeps.
            const bool last = busy_.fetch_sub(1, std::memory_order_acq_rel) == 1;
            lock.lock();
            if (last) {
                finished_.notify_all();
            }
        }
    }

    std::vector<std::thread> threads_;
    std::mutex owner_; // held by the caller whose sweep the workers run
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    const std::function<void(int)>* task_ = nullptr;
    int count_ = 0;
    std::atomic<int> busy_{0}; // workers inside the sweep; changed under mutex_
    bool stopping_ = false;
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

void runSweep(bool threaded, int count, const std::function<void(int)>& task) {
    if (threaded && count > 1 && pool().hasWorkers() && pool().run(count, task)) {
        return;
    }
    for (int k = 0; k < count; ++k) {
        task(k);
    }
}

} // namespace develop
