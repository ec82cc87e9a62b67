#pragma once

// Another client may destroy the game's window outright (xdotool windowclose
// does so). freeglut ignores that, and the process would live on without a
// window; these end it as Escape does instead.

// Watches the window of the current OpenGL context and registers the GLUT
// close callback. Call once, right after the window is made.
void watchWindowDestroyed();

// GLUT's close callback. When the window was destroyed by another client it
// runs shutdown and ends the process with status 0; otherwise (GLUT also
// calls it while ending the process for any other reason) it does nothing.
void windowClosedCallback();
