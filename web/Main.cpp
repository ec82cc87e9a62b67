// The game's start in the page, the desktop's runProgram a step a turn: its
// main alone is too long a task for a phone's page. The page calls
// startStep in turns of its own until it gives 0.
#include <GL/glut.h>
#include <emscripten.h>

#include <string>
#include <vector>

#include "app/Program.h"

namespace {
// The command line outlives main, whose argv is on the runtime's stack.
std::vector<std::string> arguments;
std::vector<char*> argumentPointers;
LaunchOptions options;
int nextStep = 0;
}  // namespace

int main(int argc, char** argv) {
    arguments.assign(argv, argv + argc);
    for (std::string& argument : arguments) {
        argumentPointers.push_back(&argument[0]);
    }
    argumentPointers.push_back(nullptr);
    options = prepareProgram(argc, argumentPointers.data());
    // Returning would end the game; the runtime stays for the steps.
    emscripten_exit_with_live_runtime();
}

// 1 while steps are left. The last builds the screens and enters the GLUT
// loop, which leaves by unwinding: the title's first frame is then next.
extern "C" EMSCRIPTEN_KEEPALIVE int startStep() {
    switch (nextStep++) {
    case 0:
        openProgramWindow(options, static_cast<int>(arguments.size()), argumentPointers.data());
        return 1;
    default:
        buildScreens();
        glutMainLoop();
        return 0;
    }
}
