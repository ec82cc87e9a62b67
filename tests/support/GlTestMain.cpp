// Every test binary that draws shares one real 800 x 600 GLUT window, opened
// the way the game opens its own, so tests see the game's OpenGL state.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "app/Window.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();
    }
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        std::fprintf(stderr, "gl_tests: no X display (DISPLAY is unset); run the test command\n");
        return 1;
    }
    char name[] = "gl_tests";
    char* fakeArgv[] = {name, nullptr};
    initWindow(800, 600, "Tellwick tests", 1, fakeArgv, false, nullptr);
    return RUN_ALL_TESTS();
}
