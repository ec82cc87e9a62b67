#pragma once

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. Called
// first thing, before anything else opens a descriptor: otherwise the X
// connection could land on descriptor 2 and a fatal line would be written
// into it.
void openMissingStandardStreams();
