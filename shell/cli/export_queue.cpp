// The photo export of a download, on a thread of its own: each photo's copy into the user's
// folder (its read, the new file's write, the sync and the rename) runs while the next photo
// comes over the line. Copies run one at a time, in the order given.
#include "cli_internal.h"

#include <utility>

namespace cli {

ExportQueue::ExportQueue(QString folder) : folder_(std::move(folder)) {}

ExportQueue::~ExportQueue() {
    finish();
}

void ExportQueue::add(const QString& source, const QString& name) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        waiting_.push_back(Job{source, name});
    }
    if (!worker_.joinable()) {
        worker_ = std::thread([this] { work(); });
    } else {
        wake_.notify_one();
    }
}

std::vector<ExportQueue::Copied> ExportQueue::takeFinished() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(finished_, {});
}

std::vector<ExportQueue::Copied> ExportQueue::finish() {
    if (worker_.joinable()) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            closing_ = true;
        }
        wake_.notify_one();
        worker_.join();
    }
    return takeFinished();
}

void ExportQueue::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return closing_ || !waiting_.empty(); });
        if (waiting_.empty()) {
            return; // closing, and every copy made
        }
        const Job job = waiting_.front();
        waiting_.pop_front();
        lock.unlock();
        Copied copied{FileResult::failure(QString()), QString()};
        copied.result = exportFile(job.source, folder_, job.name, &copied.written);
        lock.lock();
        finished_.push_back(std::move(copied));
    }
}

} // namespace cli
