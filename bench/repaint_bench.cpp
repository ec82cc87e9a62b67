// The cost of one full repaint of the game screen after a solved round: four
// panels with results, the scoreboard's ten labels, the buttons, the guess
// field and the texts. The window, the screens and the round come about as in
// the game: initWindow, buildScreens, Play, the first avatar, then guesses
// typed into the guess field through the keyboard callback until solved.
//
//   repaint_bench [--default-allocator] [benchmark flags]
//       Google Benchmark runs, times in ms, page faults per repaint.
//   repaint_bench [--default-allocator] --frames=N [--idle-ms=M]
//       Plays the round, then does N event-and-repaint cycles (M ms idle
//       between them) and prints the page faults per repaint. Under
//       callgrind only those cycles are instrumented; with N = 0 it is the
//       set-up alone, to subtract from a syscall count.
//
// --default-allocator leaves glibc's malloc as it comes instead of the
// game's allocator policy, to show what that policy is worth.
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <GL/freeglut.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/Allocator.h"
#include "app/Frame.h"
#include "app/Input.h"
#include "app/Program.h"
#include "app/Window.h"
#include "game/GuessRound.h"
#include "screens/GameScreen.h"
#include "screens/ScreenFlow.h"

namespace {

// The Reset button's middle, and a point on the empty right of the screen.
const float overReset[] = {570, 470};
const float awayFromButtons[] = {750, 300};

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void typeText(const std::string& text) {
    for (char key : text) {
        keyboardCallback(static_cast<unsigned char>(key), 0, 0);
    }
}

// From the title screen to a solved round on the game screen, every step
// through the same callbacks a player's clicks and keys reach.
void playToSolvedRound() {
    playClicked(nullptr);
    vampireBoyClicked(nullptr);
    // A click on the guess field gives it the keyboard.
    routeButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 450, 470);
    routeButton(GLUT_LEFT_BUTTON, GLUT_UP, 450, 470);
    while (!gameScreen->round->solved()) {
        const unsigned middle =
            (gameScreen->round->currentMin() + gameScreen->round->currentMax()) / 2;
        typeText(std::to_string(middle) + "\r");
    }
}

void openGame(bool keepHeap) {
    if (keepHeap) {
        keepHeapBetweenFrames();
    }
    if (chdir(TELLWICK_DATA_DIR) != 0) {
        std::perror(TELLWICK_DATA_DIR);
        std::exit(1);
    }
    // A fixed secret, so every run plays the same round.
    std::srand(1);
    static char name[] = "repaint_bench";
    static char* argv[] = {name, nullptr};
    initWindow(800, 600, "Tellwick", 1, argv, false, nullptr);
    buildScreens();
    // Let the window come up before anything is timed.
    for (int i = 0; i < 20; ++i) {
        glutMainLoopEvent();
    }
    playToSolvedRound();
}

// One input event that changes the picture, answered the way the game answers
// every event: by one repaint at the end of the callback. Odd calls move the
// pointer onto Reset (hover look), even ones off it again.
void eventAndRepaint(long i) {
    const float* point = i % 2 == 0 ? overReset : awayFromButtons;
    motionCallback(static_cast<int>(point[0] * windowWidth() / 800),
                   static_cast<int>((600 - point[1]) * windowHeight() / 600));
}

// What the program does between two events: wait in the GLUT loop.
void idle(int milliseconds) {
    glutMainLoopEvent();
    if (milliseconds > 0) {
        usleep(static_cast<useconds_t>(milliseconds) * 1000);
    }
}

void reportFaults(benchmark::State& state, long faultsBefore) {
    state.counters["faults/repaint"] = benchmark::Counter(
        static_cast<double>(minorFaults() - faultsBefore), benchmark::Counter::kAvgIterations);
    state.counters["frames"] = static_cast<double>(framesPainted());
}

// Repaint after repaint, nothing in between: the floor.
void BM_RepaintBackToBack(benchmark::State& state) {
    const long faultsBefore = minorFaults();
    for (auto _ : state) {
        display();
    }
    reportFaults(state, faultsBefore);
}

// As the game repaints: one event, one repaint, the next event.
void BM_RepaintPerEvent(benchmark::State& state) {
    long i = 0;
    const long faultsBefore = minorFaults();
    for (auto _ : state) {
        eventAndRepaint(i++);
    }
    reportFaults(state, faultsBefore);
}

// As above with the program idle in the GLUT loop between events (the idle
// time is not counted).
void BM_RepaintPerEventAfterIdle(benchmark::State& state) {
    long i = 0;
    const long faultsBefore = minorFaults();
    for (auto _ : state) {
        state.PauseTiming();
        idle(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        eventAndRepaint(i++);
    }
    reportFaults(state, faultsBefore);
}

BENCHMARK(BM_RepaintBackToBack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintPerEvent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintPerEventAfterIdle)->Arg(5)->Unit(benchmark::kMillisecond);

// The profile mode: only the cycles themselves are instrumented under
// callgrind (instrumentation is process-wide, so the rasteriser's threads
// count too).
int profileFrames(long frames, int idleMs) {
    const long faultsBefore = minorFaults();
    CALLGRIND_START_INSTRUMENTATION;
    for (long i = 0; i < frames; ++i) {
        eventAndRepaint(i);
        idle(idleMs);
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    const long faults = minorFaults() - faultsBefore;
    std::printf("frames %lu faults %ld faults/repaint %.2f\n", framesPainted(), faults,
                frames > 0 ? static_cast<double>(faults) / static_cast<double>(frames) : 0.0);
    return 0;
}

bool takeFlag(std::vector<char*>& args, const char* prefix, const char** value) {
    for (auto it = args.begin() + 1; it != args.end(); ++it) {
        if (std::strncmp(*it, prefix, std::strlen(prefix)) == 0) {
            *value = *it + std::strlen(prefix);
            args.erase(it);
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    const char* value = nullptr;
    const bool defaultAllocator = takeFlag(args, "--default-allocator", &value);
    const char* frames = nullptr;
    const bool profile = takeFlag(args, "--frames=", &frames);
    const char* idleMs = "0";
    takeFlag(args, "--idle-ms=", &idleMs);

    openGame(!defaultAllocator);
    if (profile) {
        return profileFrames(std::atol(frames), std::atoi(idleMs));
    }

    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    benchmark::AddCustomContext("allocator", defaultAllocator ? "glibc default" : "kept heap");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
