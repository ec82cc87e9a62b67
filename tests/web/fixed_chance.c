/* Preloaded into the desktop game for the picture comparison: a fixed clock
   and the browser's C library's dice, so that both editions draw the same
   secret, the same opponents' moves and the same verdicts.
   Built with -DFIXED_TIME=seconds. */
#include <stdint.h>
#include <time.h>

static uint64_t seed;

void srand(unsigned s) {
    seed = s - 1;
}

int rand(void) {
    seed = 6364136223846793005ULL * seed + 1;
    return (int)(seed >> 33);
}

time_t time(time_t* now) {
    if (now != NULL) {
        *now = FIXED_TIME;
    }
    return FIXED_TIME;
}
