/*
 * Hands file replacements to a single worker thread through a queue guarded by one mutex. Queue
 * adds a job and wakes Run, which takes the oldest, writes it with the lock released, then records
 * any failure.
 */
#include "platform/core/file_writer.h"

#include <algorithm>

#include "platform/core/safe_file.h"

namespace engine {

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    // Run leaves its loop only when the queue is empty, so joining waits for the remaining writes.
    // Without a first write there is no thread to join.
    if (thread_.joinable()) thread_.join();
}

void BackgroundFileWriter::Write(const std::string& path, std::string text) { Queue({path, std::move(text), {}}); }

void BackgroundFileWriter::Write(const std::string& path, std::function<std::string()> makeText) {
    Queue({path, {}, std::move(makeText)});
}

void BackgroundFileWriter::Queue(Job job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A job already being written has left the queue, so a newer text for its path is queued
        // behind it, not merged.
        auto waiting = std::find_if(queue_.begin(), queue_.end(), [&](const Job& item) { return item.path == job.path; });
        if (waiting != queue_.end()) *waiting = std::move(job);
        else queue_.push_back(std::move(job));
        // Starting the thread under the lock keeps two callers from both starting one.
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void BackgroundFileWriter::Finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    // An empty queue is not enough: the last job is taken out before it is written.
    done_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

std::vector<std::pair<std::string, std::string>> BackgroundFileWriter::TakeFailures() {
    std::lock_guard<std::mutex> lock(mutex_);
    hasFailures_.store(false, std::memory_order_release);
    return std::exchange(failures_, {});
}

void BackgroundFileWriter::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, with nothing left to write
        Job job = std::move(queue_.front());
        queue_.erase(queue_.begin());
        writing_ = true;
        // Making the text and writing the file both happen unlocked, so callers can go on queueing
        // meanwhile.
        lock.unlock();
        if (job.makeText) job.text = job.makeText();
        std::string error;
        bool written = WriteFileSafely(job.path, job.text, error);
        lock.lock();
        writing_ = false;
        if (!written) {
            failures_.emplace_back(job.path, error);
            hasFailures_.store(true, std::memory_order_release);
        }
        if (queue_.empty()) done_.notify_all();
    }
}

}  // namespace engine
