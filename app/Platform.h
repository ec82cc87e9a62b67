#pragma once

// What the application shell needs from the platform beyond GLUT. Each
// platform's folder provides it: app/x11/ on the Linux desktop, web/ in the
// browser; a new platform adds a folder and nothing else.

// Called once, right after the game window is made and its OpenGL context is
// current: the platform's own work on the window (the desktop's watch on a
// window another client destroys, the window's identity for the desktop).
void platformWindowOpened();
