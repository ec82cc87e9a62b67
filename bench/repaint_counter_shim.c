/* Preloaded into the game to count its repaints from outside: every
 * glutSwapBuffers is one frame. On SIGUSR1 the count so far is written, as
 * one line, to the file named by REPAINT_COUNT_FILE. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

typedef void (*SwapFunction)(void);

static volatile sig_atomic_t swaps = 0;
static const char* countFile = NULL;

/* Only async-signal-safe calls in here. */
static void writeCount(int signal) {
    (void)signal;
    if (countFile == NULL) {
        return;
    }
    char digits[24];
    char* end = digits + sizeof digits;
    char* p = end;
    *--p = '\n';
    long value = swaps;
    do {
        *--p = (char)('0' + value % 10);
        value /= 10;
    } while (value > 0);
    const int fd = open(countFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        if (write(fd, p, (size_t)(end - p)) < 0) {
            /* Nothing to do about it here; the reader sees no count. */
        }
        close(fd);
    }
}

__attribute__((constructor)) static void installHandler(void) {
    countFile = getenv("REPAINT_COUNT_FILE");
    signal(SIGUSR1, writeCount);
}

void glutSwapBuffers(void) {
    SwapFunction realSwap = (SwapFunction)dlsym(RTLD_NEXT, "glutSwapBuffers");
    if (realSwap != NULL) {
        realSwap();
    }
    swaps = swaps + 1;
}
