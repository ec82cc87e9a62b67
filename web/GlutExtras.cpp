// The GLUT functions the game uses that Emscripten's GLUT lacks: the Roman
// stroke font and game mode.

#include <GL/glut.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "web/StrokeFont.h"

// Only its address matters: GLUT_STROKE_ROMAN is &glutStrokeRoman.
void* glutStrokeRoman = nullptr;

namespace {
// Drawing-buffer pixels per pixel of the page: strokes are two page pixels
// wide at every ratio, as the desktop's are two screen pixels wide.
float strokeScale = 1.0f;

const SFG_StrokeChar* strokeChar(void* font, int character) {
    if (font != GLUT_STROKE_ROMAN || character < 0 || character >= fgStrokeRoman.Quantity) {
        return nullptr;
    }
    return fgStrokeRoman.Characters[character];
}

// Window pixels per object unit along x and y under the current matrices.
void pixelsPerUnit(float& x, float& y) {
    GLfloat modelView[16];
    GLfloat projection[16];
    GLint viewport[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    x = projection[0] * modelView[0] * static_cast<float>(viewport[2]) / 2.0f;
    y = projection[5] * modelView[5] * static_cast<float>(viewport[3]) / 2.0f;
}
}  // namespace

// WebGL draws no line wider than one pixel and ignores line smoothing, where
// the desktop draws the strokes two pixels wide. Each stroke is therefore
// drawn again side by side, one pixel apart, across and along: at a ratio of
// 1 half a pixel to either side, which gives a two-pixel line in every
// direction; at a ratio of 2, four lines 1.5 and 0.5 pixels to either side.
void glutStrokeCharacter(void* font, int character) {
    const SFG_StrokeChar* glyph = strokeChar(font, character);
    if (glyph == nullptr) {
        return;
    }
    float unitsX = 0.0f;
    float unitsY = 0.0f;
    pixelsPerUnit(unitsX, unitsY);
    const float dx = unitsX != 0.0f ? 1.0f / unitsX : 0.0f;
    const float dy = unitsY != 0.0f ? 1.0f / unitsY : 0.0f;
    const int lines = std::max(2, static_cast<int>(std::lround(2.0f * strokeScale)));
    for (int k = 0; k < 2 * lines; ++k) {
        const float step = static_cast<float>(k % lines) - (lines - 1) * 0.5f;
        const float offset[2] = {k < lines ? step * dx : 0.0f, k < lines ? 0.0f : step * dy};
        for (int i = 0; i < glyph->Number; ++i) {
            const SFG_StrokeStrip& strip = glyph->Strips[i];
            glBegin(GL_LINE_STRIP);
            for (int j = 0; j < strip.Number; ++j) {
                glVertex2f(strip.Vertices[j].X + offset[0], strip.Vertices[j].Y + offset[1]);
            }
            glEnd();
        }
    }
    glTranslatef(glyph->Right, 0.0f, 0.0f);
}

// As freeglut: the longest line, rounded to a whole unit.
int glutStrokeLength(void* font, const unsigned char* string) {
    if (font != GLUT_STROKE_ROMAN || string == nullptr) {
        return 0;
    }
    float longest = 0.0f;
    float line = 0.0f;
    for (const unsigned char* c = string; *c != '\0'; ++c) {
        if (*c == '\n') {
            longest = line > longest ? line : longest;
            line = 0.0f;
        } else if (const SFG_StrokeChar* glyph = strokeChar(font, *c)) {
            line += glyph->Right;
        }
    }
    longest = line > longest ? line : longest;
    return static_cast<int>(longest + 0.5f);
}

// A page cannot change the display's mode: game mode is never possible, so
// the game opens its ordinary window.
void glutGameModeString(const char*) {}

int glutEnterGameMode() {
    return 0;
}

void glutLeaveGameMode() {}

int glutGameModeGet(GLenum) {
    return 0;
}

// The canvas is the one window there is.
int glutGetWindow() {
    return 1;
}

// The page sized the canvas's drawing buffer to width x height, scale times
// its size on the page. The desktop's GLUT does the viewport itself.
extern "C" EMSCRIPTEN_KEEPALIVE void canvasResized(int width, int height, float scale) {
    strokeScale = scale > 0.0f && std::isfinite(scale) ? scale : 1.0f;
    glViewport(0, 0, width, height);
    glutPostRedisplay();
}
