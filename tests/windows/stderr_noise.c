/* Linked into a test build of the Windows exe: a line on standard error
   while the game runs as it should, as a library it loads may write one.
   The game seeds its dice as it starts, after main has begun; this srand
   writes the line instead (the dice stay unseeded). */
#include <stdio.h>

void srand(unsigned seed) {
    (void)seed;
    fputs("a line that is not a fatal one\n", stderr);
    fflush(stderr);
}
