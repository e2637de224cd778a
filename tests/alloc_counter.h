#pragma once
// Heap allocations made by this process so far (tests/alloc_counter.cpp replaces operator new).
long HeapAllocations();
