#pragma once
// Counts the heap allocations the current thread has made, so benchmarks, tests and --profile can
// hold a steady frame to none. The program's operator new is replaced once for every executable
// that links the engine; the count is per thread, so the audio thread's work never shows up in
// the main thread's frames.
#include <cstddef>
#include <cstdint>

namespace engine {

// Allocations made by this thread since it started; always 0 where they are not counted.
uint64_t HeapAllocations();
// False under the address sanitizer, which brings its own operator new and checks every delete
// against it: there nothing is replaced.
bool HeapAllocationsCounted();

// Called with the size of every allocation this thread counts from now on (null: none), to find
// out where a frame allocates (platform/core/heap_trace.h). What the observer allocates itself is
// counted but not observed.
using AllocationObserver = void (*)(std::size_t size, void* context);
void SetAllocationObserver(AllocationObserver observer, void* context);

}  // namespace engine
