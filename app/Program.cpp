#include "app/Program.h"

#include <cstdlib>
#include <ctime>

#include <GL/glut.h>

#include "app/CommandLine.h"
#include "app/Frame.h"
#include "app/Window.h"
#include "gui/Widget.h"

namespace {
const int kVirtualWidth = 800;
const int kVirtualHeight = 600;
}  // namespace

void buildScreens() {
    rootComponent(kVirtualWidth, kVirtualHeight);
}

void shutdown() {
    leaveGameMode();
    destroyRoot();
}

int runProgram(int argc, char** argv) {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    LaunchOptions options = parseCommandLine(argc, argv);
    initWindow(kVirtualWidth, kVirtualHeight, "Tellwick", argc, argv, options.gameMode,
               options.gameModeString);
    buildScreens();
    glutMainLoop();
    return 0;
}
