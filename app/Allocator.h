#pragma once

// The process-wide malloc policy: memory freed at the end of a frame stays in
// the heap for the next one instead of going back to the kernel. Called once,
// at start-up, before anything else allocates.
void keepHeapBetweenFrames();
