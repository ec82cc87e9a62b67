#include "app/Allocator.h"

#include <malloc.h>

// Mesa's software renderer bins every frame in 64 KiB blocks, more than
// 10 MiB of them for the game screen, and frees them all once the frame is
// drawn. By default glibc hands the top of the heap back to the kernel as
// soon as more than 128 KiB of it is free, so each repaint made about a
// hundred brk calls to grow and shrink the heap and faulted thousands of
// fresh pages in, several times the cost of the drawing itself. Kept, the
// heap simply stays the size the largest frame needed.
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
