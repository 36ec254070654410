/*
 * Replaces the global new and delete with versions that count per thread, and hands out a copy of
 * the counts.
 */
#include "tests/pieces/Allocations.h"

#include <cstdlib>
#include <new>

namespace {
thread_local kelvora::Allocations counts;
}

kelvora::Allocations kelvora::Allocations::soFar() {
    return counts;
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++counts.made;
    // malloc(0) may answer null, which would pass for a failure.
    return std::malloc(size == 0 ? 1 : size);
}

void* operator new(std::size_t size) {
    // Counts through the other form, so once.
    if (void* memory = operator new(size, std::nothrow))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    // Deleting null gives nothing back.
    counts.freed += memory != nullptr;
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    operator delete(memory);
}
