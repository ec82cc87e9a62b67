/* Linked into a test build of the Windows exe for the picture comparison:
   the fixed clock and the dice of tests/web/fixed_chance.c, which the Linux
   game takes there by LD_PRELOAD, so that both draw the same secret, moves
   and verdicts. Built with -DFIXED_TIME=seconds. Defined here, rand and
   srand replace msvcrt's; the game's time() is an inline call through
   msvcrt's _time64 import, replaced by defining that import's pointer. */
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

static __time64_t fixedTime(__time64_t* now) {
    if (now != NULL) {
        *now = FIXED_TIME;
    }
    return FIXED_TIME;
}

__time64_t (*__imp__time64)(__time64_t*) = fixedTime;
