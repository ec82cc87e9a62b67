/* Preloaded into a GLUT program to measure its start-up: the first
 * glutSwapBuffers is the first frame on screen. Once that swap has returned,
 * the shim writes one line to the file descriptor named by
 * FIRST_FRAME_FD,
 *
 *     <ns since FIRST_FRAME_T0_NS> <peak RSS in KiB> <minor faults> <CPU time in us>
 *
 * (CPU time of all threads, user and system: steadier than the wall clock on
 * a busy machine.)
 * and ends the process at once, so no teardown is timed. FIRST_FRAME_T0_NS is
 * CLOCK_MONOTONIC in nanoseconds, read by the driver just before it forks. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

typedef void (*SwapFunction)(void);

static long long nowNs(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

void glutSwapBuffers(void) {
    SwapFunction realSwap = (SwapFunction)dlsym(RTLD_NEXT, "glutSwapBuffers");
    if (realSwap != NULL) {
        realSwap();
    }
    const char* startText = getenv("FIRST_FRAME_T0_NS");
    const long long elapsed = nowNs() - (startText != NULL ? atoll(startText) : 0);
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);

    char line[128];
    const long cpuUs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000L +
                       usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    const int length = snprintf(line, sizeof line, "%lld %ld %ld %ld\n", elapsed, usage.ru_maxrss,
                                usage.ru_minflt, cpuUs);
    const char* fdText = getenv("FIRST_FRAME_FD");
    const int fd = fdText != NULL ? atoi(fdText) : 2;
    if (length > 0 && write(fd, line, (size_t)length) != length) {
        _exit(3);
    }
    _exit(0);
}
