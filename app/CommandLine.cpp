#include "app/CommandLine.h"

#include <cstdlib>

LaunchOptions parseCommandLine(int argc, char** argv) {
    LaunchOptions options;
    // Only exactly two arguments mean anything; the command line is never
    // rejected, and a first argument that is not a number reads as 0.
    if (argc == 3) {
        options.gameMode = std::atoi(argv[1]) != 0;
        options.gameModeString = argv[2];
    }
    return options;
}
