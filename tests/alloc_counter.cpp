/*
 * Forwards the engine's heap allocation count, turning "not counted" into -1.
 */
#include "alloc_counter.h"

#include "platform/core/heap_count.h"

long HeapAllocations() {
    return engine::HeapAllocationsCounted() ? static_cast<long>(engine::HeapAllocations()) : -1;
}
