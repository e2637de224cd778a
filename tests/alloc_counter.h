#pragma once
// Heap allocations made by this process so far (alloc_counter.cpp beside this file replaces
// operator new), or -1 where they cannot be counted (under the address sanitizer).
long HeapAllocations();
