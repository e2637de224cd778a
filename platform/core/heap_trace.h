#pragma once
// Names where a stretch of frames allocates: while recording, every heap allocation this thread
// makes keeps its call stack once, and allocations from the same stack are counted together.
// Slow (a stack walk per allocation): for benchmarks and failing tests, never for play.
//
//   engine::HeapTrace trace;
//   trace.Start();
//   trace.SetLabel(frame);   // each site remembers the label it was first seen under
//   ...
//   trace.Stop();
//   std::fputs(trace.Report(10).c_str(), stderr);
#include <cstddef>
#include <string>

namespace engine {

class HeapTrace {
public:
    static constexpr int kDepth = 16;
    static constexpr int kSites = 2048;

    struct Site {
        void* frames[kDepth];
        int depth = 0;
        long count = 0;
        size_t bytes = 0;
        long firstLabel = 0;
    };

    HeapTrace() = default;
    HeapTrace(const HeapTrace&) = delete;
    HeapTrace& operator=(const HeapTrace&) = delete;
    ~HeapTrace() { Stop(); }

    void Start();
    void Stop();
    // Forgets every site kept so far.
    void Clear() { siteCount_ = 0; unkept_ = 0; }
    void SetLabel(long label) { label_ = label; }
    // Stacks seen beyond the table's room are counted here, not kept.
    long unkept() const { return unkept_; }
    int siteCount() const { return siteCount_; }
    const Site& site(int i) const { return sites_[i]; }

    // The allocations summed by the innermost function of the game or the engine on their stacks,
    // largest first, `maxSites` of them, each with the first label it was seen under and
    // `maxFrames` functions of its busiest stack (innermost first, the allocator left out).
    // Allocates: call it once the counted frames are over.
    std::string Report(int maxSites, int maxFrames = 6) const;

private:
    static void Record(size_t size, void* self);
    void Record(size_t size);

    Site sites_[kSites];
    int siteCount_ = 0;
    long unkept_ = 0;
    long label_ = 0;
    bool recording_ = false;
};

}  // namespace engine
