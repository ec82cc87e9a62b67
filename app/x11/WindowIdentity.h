#pragma once

#include <X11/Xlib.h>

#include <vector>

class Texture;

// Tells the desktop whose window this is, so that it can match the window to
// the game's desktop entry and process: the class (instance "tellwick", class
// "Tellwick", the entry's StartupWMClass), the title in UTF-8 (_NET_WM_NAME),
// the process id and the icon.
void identifyWindow(Display* display, Window window);

// _NET_WM_ICON's items for an image: width, height, then one value a pixel,
// rows from the top, alpha in bits 24 to 31, then red, green and blue (alpha
// 255 where the image has none). Xlib takes 32-bit items as unsigned longs,
// 32 or 64 bits wide, and sends them in the machine's byte order, which the
// X server swaps where its own differs: the values are made by arithmetic,
// never by laying bytes in memory. Empty for an image of no known layout.
std::vector<unsigned long> iconProperty(const Texture& icon);
