#include "app/Allocator.h"

#include <malloc.h>

// Mesa's software renderer bins every frame in 64 KiB blocks, more than
// 10 MiB of them for the game screen, and frees them all once the frame is
// drawn. By default glibc hands the top of the heap back to the kernel as
// soon as more than 128 KiB of it is free, so each repaint grew the heap
// again with about a hundred brk calls and faulted thousands of fresh pages
// in, several times the cost of the drawing itself. Keeping up to 64 MiB of
// free heap costs no more memory than the largest frame already took.
void keepHeapBetweenFrames() {
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    // Fixing the trim threshold also stops glibc from raising the mmap
    // threshold by itself, so large blocks would be mapped and unmapped on
    // every use: they come from the heap too, up to the largest size glibc
    // allows here (it refuses more and keeps its default).
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
}
