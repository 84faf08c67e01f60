#include "render/loop/heap_return.h"

#include <cstdlib>  // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace render {
namespace {

// Set at static initialisation, before any thread starts and any picture is read.
struct LargeBlocksApart {
  LargeBlocksApart() {
#if defined(__GLIBC__)
    // Blocks of a megabyte or more (pictures, pixel buffers) are mapped on their own and given
    // back when freed. Left to itself the allocator raises that limit as large blocks come and go,
    // and then keeps freed pictures in the heaps of the threads that decoded them.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
  }
} const largeBlocksApart;

}  // namespace

void returnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace render
