#pragma once

#include <malloc.h>

namespace kelvora {

/// Left to itself the C library, once it has seen a large block freed, keeps later ones for reuse.
/// Pictures come and go in blocks of megabytes, which had better go back to the system at once.
inline void returnLargeBlocksAtOnce() {
#ifdef M_MMAP_THRESHOLD
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
#endif
}

} // namespace kelvora
