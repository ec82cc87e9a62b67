#include "web/Start.h"

#include <GL/glut.h>
#include <emscripten.h>

#include <utility>
#include <vector>

#include "app/Input.h"
#include "graphics/Graphics.h"

namespace {
bool holding = false;
std::vector<std::function<void()>> waiting;

void heldKeyboard(unsigned char key, int x, int y) {
    afterPortraits([=] { keyboardCallback(key, x, y); });
}

void heldMouse(int button, int state, int x, int y) {
    afterPortraits([=] { mouseCallback(button, state, x, y); });
}

void heldMotion(int x, int y) {
    afterPortraits([=] { motionCallback(x, y); });
}
}  // namespace

void holdStart() {
    holding = true;
    graphics::holdTextures();
    // In front of the game's own callbacks, which the window has just set.
    glutKeyboardFunc(heldKeyboard);
    glutMouseFunc(heldMouse);
    glutMotionFunc(heldMotion);
    glutPassiveMotionFunc(heldMotion);
}

void afterPortraits(std::function<void()> act) {
    if (holding) {
        waiting.push_back(std::move(act));
    } else {
        act();
    }
}

// One portrait decoded and uploaded, through the game's own loadPNG (a
// damaged one ends the game with its line); 0 once none is left, when the
// input that waited is acted on.
extern "C" EMSCRIPTEN_KEEPALIVE int fillPortrait() {
    if (graphics::fillHeldTexture()) {
        return 1;
    }
    if (holding) {
        holding = false;
        std::vector<std::function<void()>> acts = std::move(waiting);
        waiting.clear();
        for (const std::function<void()>& act : acts) {
            act();
        }
    }
    return 0;
}
