#pragma once
// Heap allocations made by this process so far (alloc_counter.cpp beside this file replaces operator new).
long HeapAllocations();
