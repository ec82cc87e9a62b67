// The GLUT functions the game uses that Emscripten's GLUT lacks: the Roman
// stroke font and game mode.

#include <GL/glut.h>
#include <emscripten.h>

#include "web/StrokeFont.h"
#include "web/gl/Gl11.h"

// Only its address matters: GLUT_STROKE_ROMAN is &glutStrokeRoman.
void* glutStrokeRoman = nullptr;

namespace {
const SFG_StrokeChar* strokeChar(void* font, int character) {
    if (font != GLUT_STROKE_ROMAN || character < 0 || character >= fgStrokeRoman.Quantity) {
        return nullptr;
    }
    return fgStrokeRoman.Characters[character];
}
}  // namespace

// Each strip once: the OpenGL layer (gl/Lines.cpp) draws lines as wide and
// as smooth as the desktop's.
void glutStrokeCharacter(void* font, int character) {
    const SFG_StrokeChar* glyph = strokeChar(font, character);
    if (glyph == nullptr) {
        return;
    }
    for (int i = 0; i < glyph->Number; ++i) {
        const SFG_StrokeStrip& strip = glyph->Strips[i];
        glBegin(GL_LINE_STRIP);
        for (int j = 0; j < strip.Number; ++j) {
            glVertex2f(strip.Vertices[j].X, strip.Vertices[j].Y);
        }
        glEnd();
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
    // Strokes are two page pixels wide at every ratio, as the desktop's are
    // two screen pixels wide.
    glWebSetLineScale(scale);
    glViewport(0, 0, width, height);
    glutPostRedisplay();
}

// The page's WebGL context was lost, and later given back empty: the layer
// makes what it drew with again, then the game repaints.
extern "C" EMSCRIPTEN_KEEPALIVE void contextLost() {
    glWebContextLost();
}

extern "C" EMSCRIPTEN_KEEPALIVE void contextRestored() {
    glWebContextRestored();
    glutPostRedisplay();
}
