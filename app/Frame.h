#pragma once

#include "gui/Redraw.h"

class Widget;

// The repaint-on-request loop. Nothing is drawn continuously: handlers call
// requestRedraw (gui/Redraw.h, with redrawPending), and the input callback
// that ran them repaints once at its end.

// Repaints at once if a redraw was requested, then clears the request.
void redrawIfNeeded();

// The GLUT display callback: clear, paint the tree, flush, swap.
void display();
// Paints the root's subtree if the root is visible.
void drawRoot();
// How many times display() has run in this process.
unsigned long framesPainted();

// The root of the screen tree. The first call creates it at (0, 0) with the
// given size; later calls return the same widget and ignore their arguments.
Widget* rootComponent(float width, float height);
// The root if it exists, null otherwise.
Widget* existingRoot();
// Destroys the root and everything below it.
void destroyRoot();
