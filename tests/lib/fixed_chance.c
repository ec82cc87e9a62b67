/* The picture tests' fixed clock and dice, for the game on the desktop
   (preloaded, LD_PRELOAD) and on Windows (linked into a test build of the
   exe): the browser's C library's dice, so that every edition draws the
   same secret, the same opponents' moves and the same verdicts.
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

static time_t fixedTime(time_t* now) {
    if (now != NULL) {
        *now = FIXED_TIME;
    }
    return FIXED_TIME;
}

#ifdef _WIN32
/* The game's time() is an inline call through msvcrt's _time64 import
   (time_t is 64 bits wide), replaced by defining that import's pointer. */
time_t (*__imp__time64)(time_t*) = fixedTime;
#else
time_t time(time_t* now) {
    return fixedTime(now);
}
#endif
