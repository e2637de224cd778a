#pragma once
// Heap allocations made by this thread so far (the engine's platform/core/heap_count.cpp counts
// them), or -1 where they cannot be counted (under the address sanitizer).
long HeapAllocations();
