#pragma once
// Freed memory back to the system. The C library's allocator keeps what it frees for reuse, in a
// heap per thread; with pictures decoded on worker threads that made the resident size climb page
// after page. Linking this file makes large blocks (a megabyte or more) mapped apart, so that
// freeing one gives it back at once.
namespace render {

// Hands the free pages of the heap back; costs a few milliseconds, so call it between pages.
void returnFreedMemory();

}  // namespace render
