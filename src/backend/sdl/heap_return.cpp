#include "backend/sdl/heap_return.h"

#include <cstdlib>  // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sdlb {
namespace {

// The allocator fixes how many heaps it may make when a thread first needs one of its own, so
// this must run before any thread starts: at static initialisation.
struct OneHeap {
  OneHeap() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
  }
} const oneHeap;

}  // namespace

void returnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace sdlb
