#include "app/WindowDestroyed.h"

// In a page no other client can destroy the canvas, and there is no X
// connection to watch: the desktop's watch (app/x11/WindowDestroyed.cpp, which
// talks to Xlib) is replaced by these.

void watchWindowDestroyed() {}

void windowClosedCallback() {}
