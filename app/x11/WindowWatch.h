#pragma once

#include <GL/glx.h>

// Another client may destroy the game's window outright (xdotool windowclose
// does so). freeglut ignores that, and the process would live on without a
// window; the watch ends it as Escape does instead. Nothing is painted once
// the window is known to be gone, and the X errors earned by a repaint already
// on its way when it went are expected, not faults.
//
// The X server itself may go away too: the process then ends at once with
// status 1 and the one line "watchDisplayConnection; lost the connection to
// the X server DISPLAY", without the exit handlers, which would talk to it.

// Watches the given window and its X connection, and registers the GLUT close
// callback that ends the process with status 0 once the window was destroyed
// by another client. Call once, right after the window is made.
void watchWindow(Display* display, GLXDrawable window);
