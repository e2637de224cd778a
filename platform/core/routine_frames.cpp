// Where routines' coroutine frames live: blocks in size classes of 64 bytes, each class with a
// list of freed blocks that the next frame of that class takes. Blocks go back to the list, never
// to the heap, so the pool holds what the most routines running at once needed. Frames beyond
// the largest class come from the heap as before. Single-threaded, as routines are.
//
// Under the address sanitizer every frame comes from the heap, so a frame used after it ended is
// still caught.
#include <cstddef>
#include <new>

#include "platform/core/routine.h"

#if defined(__SANITIZE_ADDRESS__)
#define LEVERBLADE_POOL_FRAMES 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LEVERBLADE_POOL_FRAMES 0
#endif
#endif
#ifndef LEVERBLADE_POOL_FRAMES
#define LEVERBLADE_POOL_FRAMES 1
#endif

namespace engine {

namespace {

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB

struct FreeBlock {
    FreeBlock* next;
};

FreeBlock* g_free[kClasses] = {};

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t c = ClassOf(size);
    if (!LEVERBLADE_POOL_FRAMES || c >= kClasses) return ::operator new(size);
    if (FreeBlock* block = g_free[c]) {
        g_free[c] = block->next;
        return block;
    }
    return ::operator new((c + 1) * kGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    std::size_t c = ClassOf(size);
    if (!LEVERBLADE_POOL_FRAMES || c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    auto* block = static_cast<FreeBlock*>(frame);
    block->next = g_free[c];
    g_free[c] = block;
}

}  // namespace engine
