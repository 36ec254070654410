#pragma once

#include <malloc.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define HEAP_OF_A_SANITIZER 1
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#define HEAP_OF_A_SANITIZER 0
#endif

namespace kelvora {

/// What the heap holds in use, as the allocator in use counts it. The C library's figure is every
/// block with its header and rounding, in the arenas of every thread and in the blocks mapped on
/// their own, as in the real program. A sanitizer brings an allocator of its own, which the C
/// library knows nothing of: its figure is only the bytes asked for, or their size class, which for
/// tiny values is far less.
inline std::size_t heapBytesInUse() {
#if HEAP_OF_A_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

} // namespace kelvora
