#pragma once

// Another client may destroy the game's window outright (xdotool windowclose
// does so). freeglut ignores that, and the process would live on without a
// window; these end it as Escape does instead. Nothing is painted once the
// window is known to be gone, and the X errors earned by a repaint already
// on its way when it went are expected, not faults.
//
// The X server itself may go away too: the process then ends at once with
// status 1 and the one line "watchDisplayConnection; lost the connection to
// the X server DISPLAY", without the exit handlers, which would talk to it.

// Watches the window of the current OpenGL context and its X connection,
// registers the GLUT close callback, and gives the window its identity
// (app/x11/WindowIdentity.h). Call once, right after the window is made.
void watchWindowDestroyed();

// GLUT's close callback. When the window was destroyed by another client it
// runs shutdown and ends the process with status 0; otherwise (GLUT also
// calls it while ending the process for any other reason) it does nothing.
void windowClosedCallback();
