#include "app/Platform.h"

// In a page no other client can destroy the canvas, there is no X connection
// to watch, and the page itself tells the browser what the game is.
void platformWindowOpened() {}
