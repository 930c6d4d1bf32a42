#include "engine/base/FreedMemory.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sprig {

namespace {
// Left to itself, glibc raises its mapping threshold to the largest block freed so far, and its
// trim threshold to twice that: the heap then keeps tens of megabytes at its top that no scene
// uses. A threshold set once stays, and so does the trim threshold (128 KB). It is above any
// picture: a mapping of their own would cost every picture fresh pages, faulted in at each
// change of scene, where heap pages are used again.
constexpr int kOwnMappingBytes = 16 * 1024 * 1024;
}  // namespace

void keepTheHeapTrimmed() {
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
