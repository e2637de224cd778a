/*
 * Replaces the program's global operator new and delete so that allocations are counted per thread
 * and can be shown to an observer. The new operators lead to Allocate or AllocateAligned, which
 * count, call Observe and then take the memory from the C library. Under the address sanitizer
 * only the stubs at the end are compiled.
 */
#include "platform/core/heap_count.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
// GCC defines this macro, while Clang is asked through __has_feature. That test sits in a nested
// #if because a compiler without __has_feature could not parse the call.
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
// Plain zero-initialised storage: safe to touch from the first allocation of the process on.
thread_local uint64_t t_allocations = 0;
thread_local engine::AllocationObserver t_observer = nullptr;
thread_local void* t_observerContext = nullptr;
thread_local bool t_observing = false;  // the observer's own allocations are counted, not observed

void Observe(std::size_t size) {
    // An observer that allocates comes back here through operator new; without the flag it would
    // call itself without end.
    if (!t_observer || t_observing) return;
    t_observing = true;
    t_observer(size, t_observerContext);
    t_observing = false;
}

void* Allocate(std::size_t size) {
    // Counted before the memory is asked for, so a failed attempt counts too.
    ++t_allocations;
    Observe(size);
    // malloc may return null for size 0, which would look like running out of memory, so at least
    // one byte is requested.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    ++t_allocations;
    Observe(size);
    std::size_t align = static_cast<std::size_t>(alignment);
    if (align < sizeof(void*)) align = sizeof(void*);
    // aligned_alloc wants the size to be a multiple of the alignment.
    std::size_t rounded = (size + align - 1) / align * align;
    // With size 100 and alignment 64 the rounded size is 163 / 64 * 64 = 128. Size 0 rounds to 0,
    // so one whole alignment unit is requested instead.
    if (void* p = std::aligned_alloc(align, rounded ? rounded : align)) return p;
    throw std::bad_alloc();
}
}  // namespace

namespace engine {
uint64_t HeapAllocations() { return t_allocations; }
bool HeapAllocationsCounted() { return true; }
// Sets the observer for the calling thread alone, since both variables are thread-local.
void SetAllocationObserver(AllocationObserver observer, void* context) {
    t_observer = observer;
    t_observerContext = context;
}
}  // namespace engine

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The function is noexcept, so an escaping bad_alloc would end the program; it becomes the
    // null that nothrow callers test for.
    try { return Allocate(size); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try { return Allocate(size); } catch (...) { return nullptr; }
}
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }

// Memory from malloc and from aligned_alloc is released by the same free, so these forms can all
// ignore size and alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

#else

namespace engine {
uint64_t HeapAllocations() { return 0; }
bool HeapAllocationsCounted() { return false; }
void SetAllocationObserver(AllocationObserver, void*) {}
}  // namespace engine

#endif
