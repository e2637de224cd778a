#include "platform/audio/decoder.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::ClipDecoder {

namespace {

struct Job {
    const AudioClip* clip;
    std::string path;
    bool isLong;
    bool started = false;
    bool done = false;
    Mix_Chunk* chunk = nullptr;
};

// Long clips and short ones are decoded on a thread each, so an effect is never stuck behind the
// music. A thread runs while its line has work and ends when it is empty; the next clip queued
// starts another. Nothing is left running once every clip is collected or forgotten.
struct Decoder {
    std::mutex mutex;
    std::condition_variable finished;  // a decode has finished
    std::vector<Job> jobs;             // both lines, each in the order it is taken
    std::thread threads[2];            // [isLong]
    bool running[2] = {false, false};
    bool held = false;

    ~Decoder() {
        // Clips never destroyed (a test that leaks one): drop what has not begun and let the
        // decodes under way end before the process does.
        {
            std::lock_guard<std::mutex> lock(mutex);
            jobs.erase(std::remove_if(jobs.begin(), jobs.end(), [](const Job& j) { return !j.started; }), jobs.end());
        }
        for (std::thread& t : threads)
            if (t.joinable()) t.join();
    }

    std::vector<Job>::iterator Find(const AudioClip* clip) {
        return std::find_if(jobs.begin(), jobs.end(), [clip](const Job& j) { return j.clip == clip; });
    }

    std::vector<Job>::iterator NextIn(bool isLong) {
        return std::find_if(jobs.begin(), jobs.end(), [isLong](const Job& j) { return !j.started && j.isLong == isLong; });
    }

    void Work(bool isLong) {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            auto next = NextIn(isLong);
            if (next == jobs.end() || held) {
                running[isLong] = false;
                return;
            }
            next->started = true;
            const AudioClip* clip = next->clip;
            std::string path = next->path;
            lock.unlock();
            // Reads the mixer's format, which stays put: the clip's hold keeps the mixer open.
            Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
            lock.lock();
            // A started job is never taken away: Forget waits for it.
            auto job = Find(clip);
            job->chunk = chunk;
            job->done = true;
            finished.notify_all();
        }
    }

    // Under the lock: whether the line's thread must be started (and marks it running).
    bool NeedsThread(bool isLong) {
        if (running[isLong] || held || NextIn(isLong) == jobs.end()) return false;
        running[isLong] = true;
        return true;
    }

    // Outside the lock, after NeedsThread said so.
    void StartThread(bool isLong) {
        std::thread& t = threads[isLong];
        // The line's last thread has found nothing to begin and is ending, or has ended.
        if (t.joinable()) t.join();
        t = std::thread([this, isLong] { Work(isLong); });
    }
};

Decoder& The() {
    static Decoder decoder;
    return decoder;
}

}  // namespace

void Queue(const AudioClip* clip, const std::string& path, bool isLong) {
    Decoder& d = The();
    bool start = false;
    {
        std::lock_guard<std::mutex> lock(d.mutex);
        if (d.Find(clip) != d.jobs.end()) return;
        d.jobs.push_back(Job{clip, path, isLong});
        start = d.NeedsThread(isLong);
    }
    if (start) d.StartThread(isLong);
}

void Hurry(const AudioClip* clip) {
    Decoder& d = The();
    std::lock_guard<std::mutex> lock(d.mutex);
    auto job = d.Find(clip);
    if (job == d.jobs.end() || job->started) return;
    // Before every other clip not yet begun; the order of the rest stays.
    auto front = std::find_if(d.jobs.begin(), d.jobs.end(), [](const Job& j) { return !j.started; });
    std::rotate(front, job, job + 1);
}

bool Collect(const AudioClip* clip, Mix_Chunk*& chunk) {
    Decoder& d = The();
    std::lock_guard<std::mutex> lock(d.mutex);
    auto job = d.Find(clip);
    if (job == d.jobs.end() || !job->done) return false;
    chunk = job->chunk;
    d.jobs.erase(job);
    return true;
}

Mix_Chunk* Wait(const AudioClip* clip) {
    Decoder& d = The();
    std::string path;
    {
        std::unique_lock<std::mutex> lock(d.mutex);
        auto job = d.Find(clip);
        if (job == d.jobs.end()) return nullptr;
        if (job->started) {
            d.finished.wait(lock, [&] {
                job = d.Find(clip);
                return job->done;
            });
            Mix_Chunk* chunk = job->chunk;
            d.jobs.erase(job);
            return chunk;
        }
        // Not begun: decoding it here is sooner than waiting for the ones before it.
        path = job->path;
        d.jobs.erase(job);
    }
    return Mix_LoadWAV(path.c_str());
}

void Forget(const AudioClip* clip) {
    Decoder& d = The();
    Mix_Chunk* chunk = nullptr;
    {
        std::unique_lock<std::mutex> lock(d.mutex);
        auto job = d.Find(clip);
        if (job == d.jobs.end()) return;
        if (job->started)
            d.finished.wait(lock, [&] {
                job = d.Find(clip);
                return job->done;
            });
        chunk = job->chunk;
        d.jobs.erase(job);
    }
    if (chunk) Mix_FreeChunk(chunk);
}

void SetHeld(bool held) {
    Decoder& d = The();
    bool start[2] = {false, false};
    {
        std::lock_guard<std::mutex> lock(d.mutex);
        d.held = held;
        for (bool isLong : {false, true}) start[isLong] = d.NeedsThread(isLong);
    }
    for (bool isLong : {false, true})
        if (start[isLong]) d.StartThread(isLong);
}

int pending() {
    Decoder& d = The();
    std::lock_guard<std::mutex> lock(d.mutex);
    return static_cast<int>(d.jobs.size());
}

}  // namespace engine::ClipDecoder
