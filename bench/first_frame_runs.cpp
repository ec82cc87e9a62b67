// Start-up of the game against the bare baseline, as whole processes: each is
// started RUNS times, the two taking turns (ABBA, so neither always goes
// first), with the first-frame shim preloaded. The shim reports the time
// from just before fork to the return of the first glutSwapBuffers, the CPU
// time of all threads, the peak resident memory and the minor faults so far,
// then ends the process.
//
//   first_frame_runs RUNS SHIM DATA_DIR GAME BASELINE
//
// The game runs as "GAME 0 window"; both run with DATA_DIR as working folder.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

struct Sample {
    double milliseconds;
    double cpuMilliseconds;
    double peakMiB;
    long minorFaults;
};

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// One process from fork to its first frame. Any failure ends the driver: a
// figure from a run that did not paint would mean nothing.
Sample runOnce(const std::vector<std::string>& command, const std::string& shim,
               const std::string& dataDir) {
    int fds[2];
    if (pipe(fds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const long long start = monotonicNs();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        std::exit(1);
    }
    if (child == 0) {
        close(fds[0]);
        if (chdir(dataDir.c_str()) != 0) {
            _exit(126);
        }
        setenv("FIRST_FRAME_T0_NS", std::to_string(start).c_str(), 1);
        setenv("FIRST_FRAME_FD", std::to_string(fds[1]).c_str(), 1);
        setenv("LD_PRELOAD", shim.c_str(), 1);
        std::vector<char*> argv;
        for (const std::string& word : command) {
            argv.push_back(const_cast<char*>(word.c_str()));
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    std::string line;
    char buffer[128];
    ssize_t got = 0;
    while ((got = read(fds[0], buffer, sizeof buffer)) > 0) {
        line.append(buffer, static_cast<std::size_t>(got));
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);

    long long elapsedNs = 0;
    long peakKiB = 0;
    long faults = 0;
    long cpuUs = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(line.c_str(), "%lld %ld %ld %ld", &elapsedNs, &peakKiB, &faults, &cpuUs) != 4) {
        std::fprintf(stderr, "first_frame_runs: %s did not reach its first frame (status %d)\n",
                     command[0].c_str(), status);
        std::exit(1);
    }
    return Sample{static_cast<double>(elapsedNs) / 1e6, static_cast<double>(cpuUs) / 1e3,
                  static_cast<double>(peakKiB) / 1024.0, faults};
}

template <class Field> double median(const std::vector<Sample>& samples, Field field) {
    std::vector<double> values;
    for (const Sample& sample : samples) {
        values.push_back(static_cast<double>(sample.*field));
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <class Field> double lowest(const std::vector<Sample>& samples, Field field) {
    double best = static_cast<double>(samples.front().*field);
    for (const Sample& sample : samples) {
        best = std::min(best, static_cast<double>(sample.*field));
    }
    return best;
}

void printRow(const char* name, const std::vector<Sample>& samples) {
    std::printf("%-10s %9.1f %9.1f %9.1f %12.2f %12.0f\n", name,
                median(samples, &Sample::milliseconds), lowest(samples, &Sample::milliseconds),
                median(samples, &Sample::cpuMilliseconds), median(samples, &Sample::peakMiB),
                median(samples, &Sample::minorFaults));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: first_frame_runs RUNS SHIM DATA_DIR GAME BASELINE\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const std::string shim = argv[2];
    const std::string dataDir = argv[3];
    const std::vector<std::string> game = {argv[4], "0", "window"};
    const std::vector<std::string> baseline = {argv[5]};

    // One unrecorded start of each fills the page cache and the X server's
    // caches for both alike.
    runOnce(baseline, shim, dataDir);
    runOnce(game, shim, dataDir);

    std::vector<Sample> gameSamples;
    std::vector<Sample> baselineSamples;
    for (int run = 0; run < runs; ++run) {
        if (run % 2 == 0) {
            baselineSamples.push_back(runOnce(baseline, shim, dataDir));
            gameSamples.push_back(runOnce(game, shim, dataDir));
        } else {
            gameSamples.push_back(runOnce(game, shim, dataDir));
            baselineSamples.push_back(runOnce(baseline, shim, dataDir));
        }
    }

    std::printf("Start-up to the first frame, %d runs each, alternating\n", runs);
    std::printf("%-10s %9s %9s %9s %12s %12s\n", "", "median ms", "min ms", "CPU ms",
                "peak RSS MiB", "minor faults");
    printRow("baseline", baselineSamples);
    printRow("tellwick", gameSamples);
    const double timeRatio =
        median(gameSamples, &Sample::milliseconds) / median(baselineSamples, &Sample::milliseconds);
    const double memoryDelta =
        median(gameSamples, &Sample::peakMiB) - median(baselineSamples, &Sample::peakMiB);
    const double cpuRatio = median(gameSamples, &Sample::cpuMilliseconds) /
                            median(baselineSamples, &Sample::cpuMilliseconds);
    std::printf("ratio (median wall time) %.3f, target at most 1.15; CPU time ratio %.3f\n",
                timeRatio, cpuRatio);
    std::printf("peak RSS difference %+.2f MiB, target at most 5\n", memoryDelta);
    return 0;
}
