#pragma once
// Replaces files on a thread of its own, the safe way (see safe_file.h). Flushing a file to the
// disk can take milliseconds, far more on a busy or slow disk, and a save asked for in play must
// not hold up the frame it was asked in.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class BackgroundFileWriter {
public:
    BackgroundFileWriter() = default;
    ~BackgroundFileWriter();  // writes what is still queued before it goes
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    // Queues `text` to replace `path`. A text queued for a path that has one waiting takes its
    // place: only the newest is worth writing.
    void Write(const std::string& path, std::string text);
    // The same, with the text made on the writer's thread: a long text (a whole run) takes the
    // frame that asks for it milliseconds to make. `makeText` owns what it reads.
    void Write(const std::string& path, std::function<std::string()> makeText);
    // Returns once everything queued so far is on the disk (or was refused).
    void Finish();
    // What the disk refused since the last call, oldest first: the path and why.
    std::vector<std::pair<std::string, std::string>> TakeFailures();
    // Whether TakeFailures has anything to give. Asked every frame, and nearly always no: it
    // answers without taking the lock the writing thread holds.
    bool HasFailures() const { return hasFailures_.load(std::memory_order_acquire); }

private:
    struct Job {
        std::string path;
        std::string text;
        std::function<std::string()> makeText;  // when set, the text is made from it first
    };
    void Queue(Job job);
    void Run();
    std::mutex mutex_;
    std::condition_variable wake_;  // work was queued, or the writer is to stop
    std::condition_variable done_;  // the queue ran empty
    std::vector<Job> queue_;
    std::vector<std::pair<std::string, std::string>> failures_;
    std::atomic<bool> hasFailures_{false};  // failures_ is not empty; changed with it, under the lock
    bool writing_ = false;
    bool stopping_ = false;
    std::thread thread_;  // started with the first write
};

}  // namespace engine
