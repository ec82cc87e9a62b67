#include "app/CommandLine.h"

#include <cstdlib>

LaunchOptions parseCommandLine(int argc, char** argv) {
    LaunchOptions options;
    // Only exactly two arguments mean anything; the command line is never
    // rejected, and a first argument that is not a number reads as 0. Read
    // as atoi does, but wide: atoi wraps a number beyond int (4294967296 would
    // read as 0), while strtoll keeps it or, beyond its own range, saturates,
    // so no number other than zero ever reads as 0.
    if (argc == 3) {
        options.gameMode = std::strtoll(argv[1], nullptr, 10) != 0;
        options.gameModeString = argv[2];
    }
    return options;
}
