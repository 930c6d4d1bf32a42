#include "engine/base/FreedMemory.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sprig {

namespace {
// glibc would serve larger blocks from its heap after the first is freed, and keep up to twice
// the largest block freed at the heap's top: tens of megabytes that no scene uses.
constexpr int kOwnMappingBytes = 256 * 1024;
}  // namespace

void mapLargeBlocksOnTheirOwn() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
}

void giveFreedMemoryBack() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace sprig
