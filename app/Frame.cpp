#include "app/Frame.h"

#include <GL/glut.h>

#include "app/Window.h"
#include "gui/Widget.h"

namespace {
unsigned long frames = 0;
Widget* root = nullptr;
}  // namespace

void redrawIfNeeded() {
    if (redrawPending()) {
        display();
        clearRedrawRequest();
    }
}

void display() {
    // GLUT paints again once the window has shrunk back. A destroyed window
    // is never painted: its buffers and its swap name a window that is gone.
    if (windowGone() || !windowFitsDriver()) {
        return;
    }
    glClear(GL_COLOR_BUFFER_BIT);
    drawRoot();
    glFlush();
    glutSwapBuffers();
    ++frames;
}

void drawRoot() {
    if (root != nullptr && root->visible) {
        root->draw();
    }
}

unsigned long framesPainted() {
    return frames;
}

Widget* rootComponent(float width, float height) {
    if (root == nullptr) {
        root = new Widget(0, 0, width, height, nullptr);
    }
    return root;
}

Widget* existingRoot() {
    return root;
}

void destroyRoot() {
    delete root;
    // Cleared so that nothing can reach the destroyed tree; a later
    // rootComponent call starts a new one.
    root = nullptr;
}
