#include "alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The address sanitizer brings its own operator new and checks every delete against it, so under
// it nothing is replaced and the count is unknown.
#if defined(__SANITIZE_ADDRESS__)
#define LEVERBLADE_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LEVERBLADE_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef LEVERBLADE_COUNT_ALLOCATIONS
#define LEVERBLADE_COUNT_ALLOCATIONS 1
#endif

#if LEVERBLADE_COUNT_ALLOCATIONS
namespace {
std::atomic<long> g_allocations{0};
}

long HeapAllocations() { return g_allocations.load(std::memory_order_relaxed); }

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#else
long HeapAllocations() { return -1; }
#endif
