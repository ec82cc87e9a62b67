#include "app/Window.h"

#include <GL/glut.h>

#include <algorithm>

#include "app/Frame.h"
#include "app/Input.h"
#include "app/Platform.h"

const char* const defaultGameMode = "800x600:32@60";

namespace {
int storedVirtualWidth = 0;
int storedVirtualHeight = 0;
// The largest window the driver paints; 0 until initWindow asked it.
int paintableWidth = 0;
int paintableHeight = 0;
bool gone = false;

// The driver cannot be asked for a frame larger than its viewport, nor
// larger than a texture (its window buffers are textures); llvmpipe crashes
// on one of 32767 x 32767.
void storePaintableSize() {
    GLint viewport[2] = {0, 0};
    GLint textureSide = 0;
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &textureSide);
    paintableWidth = std::min(viewport[0], textureSide);
    paintableHeight = std::min(viewport[1], textureSide);
}

// Game mode when the display can switch to the mode and really gave us a
// window; otherwise the ordinary window stretched over the whole screen, so
// the player still gets the full-screen game on displays that cannot switch
// modes (most current desktops and virtual X servers).
void openFullScreen(int width, int height, const char* title, const char* modeString) {
    glutGameModeString(modeString != nullptr ? modeString : defaultGameMode);
    if (glutGameModeGet(GLUT_GAME_MODE_POSSIBLE)) {
        glutEnterGameMode();
        if (glutGameModeGet(GLUT_GAME_MODE_ACTIVE) && glutGetWindow() != 0) {
            return;
        }
    }
    glutInitWindowSize(width, height);
    glutCreateWindow(title);
    glutFullScreen();
}
}  // namespace

void initWindow(int width, int height, const char* title, int argc, char** argv, bool gameMode,
                const char* gameModeString) {
    int argcCopy = argc;
    glutInit(&argcCopy, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    if (gameMode) {
        openFullScreen(width, height, title, gameModeString);
    } else {
        glutInitWindowSize(width, height);
        glutCreateWindow(title);
    }

    glLineWidth(2.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // With the alpha test on, only fully opaque texels pass.
    glAlphaFunc(GL_EQUAL, 1.0f);
    glClearColor(0, 0, 0, 0);
    // Applied once to the model-view matrix; nothing resets it afterwards.
    gluOrtho2D(0, width, 0, height);

    storedVirtualWidth = width;
    storedVirtualHeight = height;
    storePaintableSize();

    glutDisplayFunc(display);
    glutKeyboardFunc(keyboardCallback);
    glutMouseFunc(mouseCallback);
    // Motion with and without a button held is treated alike.
    glutMotionFunc(motionCallback);
    glutPassiveMotionFunc(motionCallback);
    platformWindowOpened();
}

int virtualWidth() {
    return storedVirtualWidth;
}

int virtualHeight() {
    return storedVirtualHeight;
}

int windowWidth() {
    return glutGet(GLUT_WINDOW_WIDTH);
}

int windowHeight() {
    return glutGet(GLUT_WINDOW_HEIGHT);
}

void leaveGameMode() {
    if (glutGameModeGet(GLUT_GAME_MODE_ACTIVE) != 0) {
        glutLeaveGameMode();
    }
}

void markWindowGone() {
    gone = true;
}

bool windowGone() {
    return gone;
}

bool windowFitsDriver() {
    if (paintableWidth == 0 || paintableHeight == 0) {
        return true;
    }
    return windowWidth() <= paintableWidth && windowHeight() <= paintableHeight;
}
