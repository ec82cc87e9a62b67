/*
 * Turns GLUT's mouse and key events into calls on the screen tree and the focused listener. Mouse
 * positions are scaled from window pixels to virtual units before the root, if there is one,
 * receives them; keys skip the tree. Each callback that returns has gone through redrawIfNeeded,
 * so a repaint requested on the way is not left waiting for the next event.
 */
#include "app/Input.h"

#include <GL/glut.h>

#include <cstdlib>

#include "app/Frame.h"
#include "app/Program.h"
#include "app/Window.h"
#include "gui/Focus.h"
#include "gui/Widget.h"

// The window sides must not be 0, or the quotients become infinite or NaN; the mouse and motion
// callbacks check windowHasArea first.
VirtualPoint mapToVirtual(int x, int y, int windowW, int windowH, int virtualW, int virtualH) {
    // Each quotient first, in floating point, then times the pixel.
    double scaleX = static_cast<double>(virtualW) / windowW;
    double scaleY = static_cast<double>(virtualH) / windowH;
    // Subtracting turns y upwards: in a 1600 x 1200 window over 800 x 600, pixel (400, 300) gives
    // (200, 450).
    return VirtualPoint{static_cast<float>(scaleX * x), static_cast<float>(virtualH - scaleY * y)};
}

VirtualPoint toVirtual(int x, int y) {
    return mapToVirtual(x, y, windowWidth(), windowHeight(), virtualWidth(), virtualHeight());
}

namespace {
// While the window has no area there is no sensible virtual point.
bool windowHasArea() {
    return windowWidth() > 0 && windowHeight() > 0;
}
}  // namespace

void routeMotion(float vx, float vy) {
    if (Widget* root = existingRoot()) {
        root->dispatchMotion(vx, vy);
    }
    redrawIfNeeded();
}

void routeButton(int button, int state, float vx, float vy) {
    if (Widget* r = existingRoot()) {
        if (button == GLUT_LEFT_BUTTON && state == GLUT_DOWN) {
            r->dispatchLeftDown(vx, vy);
        } else if (button == GLUT_LEFT_BUTTON && state == GLUT_UP) {
            r->dispatchLeftUp(vx, vy);
        } else if (button == GLUT_RIGHT_BUTTON && state == GLUT_DOWN) {
            r->dispatchRightDown(vx, vy);
        } else if (button == GLUT_RIGHT_BUTTON && state == GLUT_UP) {
            r->dispatchRightUp(vx, vy);
        }
    }
    // Ignored buttons still get a pending repaint done.
    redrawIfNeeded();
}

void motionCallback(int x, int y) {
    if (!windowHasArea()) {
        redrawIfNeeded();
        return;
    }
    VirtualPoint p = toVirtual(x, y);
    routeMotion(p.x, p.y);
}

void mouseCallback(int button, int state, int x, int y) {
    if (!windowHasArea()) {
        redrawIfNeeded();
        return;
    }
    VirtualPoint p = toVirtual(x, y);
    routeButton(button, state, p.x, p.y);
}

void keyboardCallback(unsigned char key, int x, int y) {
    // Escape is tested before focus, so no listener can take it.
    if (key == 27) {
        // Must precede exit, which does not return here: it leaves game mode and destroys the
        // tree.
        shutdown();
        std::exit(0);
    }
    KeyHandler handler = focusHandler();
    if (handler != nullptr) {
        handler(focusedListener(), key, x, y);
    }
    redrawIfNeeded();
}
