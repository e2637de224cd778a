/*
 * Counts heap allocations by call stack and turns the counts into a text report. Start hands
 * Record to the allocation observer, and each observed allocation is then filed under its stack in
 * a fixed table until Stop takes the observer away. Report works from that table afterwards: it
 * gathers the kept addresses, has Symbolise name them through dladdr and addr2line, groups the
 * stacks by the function that owns them and prints the groups by count. Naming allocates, so it
 * waits for Report and is kept out of recording.
 */
#include "platform/core/heap_trace.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "platform/core/heap_count.h"

namespace engine {

void HeapTrace::Start() {
    if (recording_) return;
    void* warm[2];
    backtrace(warm, 2);  // the first walk loads the unwinder, which allocates
    recording_ = true;
    SetAllocationObserver(&HeapTrace::Record, this);
}

void HeapTrace::Stop() {
    // Only a running recorder takes the observer away, so the destructor's call after an earlier
    // Stop cannot remove one installed since.
    if (!recording_) return;
    recording_ = false;
    SetAllocationObserver(nullptr, nullptr);
}

// The observer is a plain function with a context pointer; self is the object Start passed.
void HeapTrace::Record(size_t size, void* self) { static_cast<HeapTrace*>(self)->Record(size); }

// Runs in the middle of an allocation, so it works with local arrays and the fixed table and asks
// for no heap memory itself.
void HeapTrace::Record(size_t size) {
    void* frames[kDepth];
    // Keeps the innermost kDepth addresses, so stacks that differ only further out share one site.
    int depth = backtrace(frames, kDepth);
    for (int i = 0; i < siteCount_; ++i) {
        Site& s = sites_[i];
        // Depth is compared first, because only the first depth entries of a site's frames are
        // filled.
        if (s.depth == depth && std::memcmp(s.frames, frames, sizeof(void*) * static_cast<size_t>(depth)) == 0) {
            ++s.count;
            s.bytes += size;
            return;
        }
    }
    // With the table full, stacks already in it still count above; a new one only raises unkept_.
    if (siteCount_ == kSites) {
        ++unkept_;
        return;
    }
    Site& s = sites_[siteCount_++];
    std::memcpy(s.frames, frames, sizeof(void*) * static_cast<size_t>(depth));
    s.depth = depth;
    s.count = 1;
    s.bytes = size;
    s.firstLabel = label_;
}

namespace {

struct Symbol {
    std::string function;
    std::string where;
};

// Function names (and source lines, where the build has them) for return addresses, asked of
// addr2line one object file at a time.
std::map<void*, Symbol> Symbolise(const std::vector<void*>& addresses) {
    // Offsets are grouped by object file, since one addr2line run reads one file.
    std::map<std::string, std::vector<std::pair<void*, uintptr_t>>> byFile;
    std::map<void*, Symbol> out;
    for (void* a : addresses) {
        Dl_info info{};
        // A return address points after the call: look up the call itself.
        void* call = static_cast<char*>(a) - 1;
        if (!dladdr(call, &info) || !info.dli_fname) {
            out[a] = {"??", ""};
            continue;
        }
        std::string file = info.dli_fname;
        if (file.empty() || file.find('/') == std::string::npos) file = "/proc/self/exe";
        // addr2line wants an address inside the object file, so the load base comes off: a call at
        // 0x7001234 in a library loaded at 0x7000000 is asked for as 0x1234.
        byFile[file].push_back({a, reinterpret_cast<uintptr_t>(call) - reinterpret_cast<uintptr_t>(info.dli_fbase)});
        // The symbol dladdr found is a fallback for when addr2line has no name.
        if (info.dli_sname) out[a] = {info.dli_sname, ""};
    }
    for (auto& [file, list] : byFile) {
        // Batches bound the length of the command: 450 addresses make runs of 200, 200 and 50.
        for (size_t from = 0; from < list.size(); from += 200) {
            size_t to = std::min(list.size(), from + 200);
            std::string command = "addr2line -C -f -e '" + file + "'";
            char hex[32];
            for (size_t i = from; i < to; ++i) {
                std::snprintf(hex, sizeof hex, " 0x%lx", static_cast<unsigned long>(list[i].second));
                command += hex;
            }
            FILE* pipe = popen(command.c_str(), "r");
            if (!pipe) continue;
            char line[4096];
            for (size_t i = from; i < to; ++i) {
                Symbol s;
                // With -f the tool prints two lines for each address, the function and then
                // file:line, in the order asked, so reading stays in step with list.
                if (std::fgets(line, sizeof line, pipe)) s.function = std::string(line, strcspn(line, "\n"));
                if (std::fgets(line, sizeof line, pipe)) s.where = std::string(line, strcspn(line, "\n"));
                if (s.where.rfind("??", 0) == 0) s.where.clear();
                Symbol& kept = out[list[i].first];
                if (s.function != "??" || kept.function.empty()) kept = s;
                else if (kept.where.empty()) kept.where = file;
            }
            pclose(pipe);
        }
    }
    return out;
}

// A function's name without template arguments or parameters, which can run to pages:
// "std::vector<int>::_M_realloc_insert<int>(...)" becomes "std::vector::_M_realloc_insert".
std::string Shorten(const std::string& name) {
    std::string out;
    int angle = 0, paren = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        // "operator<", "operator()" and the like keep their brackets.
        if (name.compare(i, 8, "operator") == 0) {
            size_t end = i + 8;
            while (end < name.size() && std::strchr("<>=!()[]+-*/&|~^% ", name[end]) && end < i + 11) ++end;
            if (angle == 0 && paren == 0) out.append(name, i, end - i);
            i = end - 1;
            continue;
        }
        if (c == '<') ++angle;
        else if (c == '>' && angle > 0) --angle;
        else if (c == '(' && angle == 0) {
            // Parameters are dropped, but an unnamed namespace is part of the name:
            // "engine::(anonymous namespace)::Step(int)" becomes "engine::(anon)::Step".
            if (paren++ == 0 && name.compare(i, 12, "(anonymous n") == 0) {
                out += "(anon)";
                i = name.find(')', i);
                if (i == std::string::npos) break;
                --paren;
            }
        } else if (c == ')' && angle == 0 && paren > 0) --paren;
        else if (angle == 0 && paren == 0) out += c;
    }
    // GCC marks split or specialised copies of a function with a suffix; "Step [clone .part.0]"
    // becomes "Step", so the copies are summed together.
    size_t clone = out.find(" [clone");
    if (clone != std::string::npos) out.resize(clone);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Frames that are the counting and the allocator, not what asked for memory.
bool IsAllocatorFrame(const std::string& f) {
    // Both callers stop asking at the first frame that is none of these, so a function further out
    // with "Allocate" in its name still shows.
    return f.find("HeapTrace::Record") != std::string::npos || f.find("Observe") != std::string::npos ||
           f.find("Allocate") != std::string::npos || f.rfind("operator new", 0) == 0 || f == "??";
}

}  // namespace

std::string HeapTrace::Report(int maxSites, int maxFrames) const {
    std::vector<void*> addresses;
    for (int i = 0; i < siteCount_; ++i) addresses.insert(addresses.end(), sites_[i].frames, sites_[i].frames + sites_[i].depth);
    std::map<void*, Symbol> symbols = Symbolise(addresses);

    // The sums by the innermost function of the game or the engine on each stack (the standard
    // library's and the JSON parser's own frames passed over), each with its busiest stack.
    struct Sum {
        long count = 0;
        long firstLabel = 0;
        const Site* busiest = nullptr;
    };
    std::map<std::string, Sum> byFunction;
    for (int i = 0; i < siteCount_; ++i) {
        const Site& s = sites_[i];
        // Stays "?" when every frame of the stack is passed over.
        std::string owner = "?";
        bool inAllocator = true;
        for (int f = 0; f < s.depth; ++f) {
            const std::string& name = symbols[s.frames[f]].function;
            if (inAllocator && IsAllocatorFrame(name)) continue;
            inAllocator = false;
            std::string shortName = Shorten(name);
            if (shortName.find("std::") != std::string::npos || shortName.find("nlohmann::") != std::string::npos ||
                shortName.find("__gnu_cxx::") != std::string::npos || shortName == "??")
                continue;
            owner = shortName;
            break;
        }
        Sum& sum = byFunction[owner];
        // The first site sets the label outright; otherwise the default 0 would win the min below
        // over any positive label.
        if (!sum.busiest) sum.firstLabel = s.firstLabel;
        sum.count += s.count;
        sum.firstLabel = std::min(sum.firstLabel, s.firstLabel);
        // On equal counts the stack recorded first stays.
        if (!sum.busiest || s.count > sum.busiest->count) sum.busiest = &s;
    }
    std::vector<std::pair<std::string, Sum>> sums(byFunction.begin(), byFunction.end());
    // Equal counts keep the map's order, which is by name.
    std::stable_sort(sums.begin(), sums.end(), [](const auto& a, const auto& b) { return a.second.count > b.second.count; });

    std::string out;
    char head[160];
    for (size_t i = 0; i < sums.size() && i < static_cast<size_t>(maxSites); ++i) {
        const Sum& sum = sums[i].second;
        // Only the numbers go through the fixed buffer; the name is appended as a string because
        // it may be longer.
        std::snprintf(head, sizeof head, "%6ld  first at %-7ld ", sum.count, sum.firstLabel);
        out += head + sums[i].first + "\n";
        int shown = 0;
        bool inAllocator = true;
        for (int f = 0; f < sum.busiest->depth && shown < maxFrames; ++f) {
            const Symbol& sym = symbols[sum.busiest->frames[f]];
            // Only the leading allocator frames are left out. Library frames are printed here,
            // though they cannot own a sum.
            if (inAllocator && IsAllocatorFrame(sym.function)) continue;
            inAllocator = false;
            out += "            " + Shorten(sym.function);
            // Keeps the last part of the path: "/src/a.cpp:12" gives "a.cpp:12". Without a slash,
            // npos + 1 wraps to 0 and the whole text stays.
            if (!sym.where.empty()) out += "  (" + sym.where.substr(sym.where.rfind('/') + 1) + ")";
            out += '\n';
            ++shown;
        }
    }
    if (unkept_ > 0) out += std::to_string(unkept_) + " allocation(s) from stacks beyond the table's room\n";
    return out;
}

}  // namespace engine
