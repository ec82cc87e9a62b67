#pragma once

#include <X11/Xlib.h>

// Tells the desktop whose window this is, so that it can match the window to
// the game's desktop entry and process: the class (instance "tellwick", class
// "Tellwick", the entry's StartupWMClass), the title in UTF-8 (_NET_WM_NAME),
// the process id and the icon.
void identifyWindow(Display* display, Window window);
