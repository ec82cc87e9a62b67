#pragma once

// GLUT's input callbacks and the routing of events into the screen tree.

struct VirtualPoint {
    float x;
    float y;
};

// Maps a window pixel (origin top-left, y down) into the virtual space
// (origin bottom-left, y up), using the window's current size.
VirtualPoint toVirtual(int x, int y);
// The same mapping for a given window size.
VirtualPoint mapToVirtual(int x, int y, int windowW, int windowH, int virtualW, int virtualH);

void keyboardCallback(unsigned char key, int x, int y);
void mouseCallback(int button, int state, int x, int y);
void motionCallback(int x, int y);

void routeMotion(float vx, float vy);
void routeButton(int button, int state, float vx, float vy);
