#include "app/Platform.h"

// Nothing to do on Windows. The Linux desktop watches for another client
// destroying the window, which Windows does not allow (another program can
// only ask it to close, and freeglut ends the game with 0 then); the window's
// identity there is the exe itself, its icon the resource freeglut loads
// (GLUT_ICON, app/win32/tellwick.rc).
void platformWindowOpened() {}
