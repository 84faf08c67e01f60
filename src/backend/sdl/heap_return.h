#pragma once
// Freed memory back to the system. The C library's allocator keeps what it frees for reuse, in a
// heap per thread; with pictures decoded on worker threads and the GL driver's own threads that
// made the resident size climb page after page. Linking this file makes the process use one heap
// for every thread, set up before main() starts any thread.
namespace sdlb {

// Hands the free pages of the heap back; costs a few milliseconds, so call it between pages.
void returnFreedMemory();

}  // namespace sdlb
