#include "app/Platform.h"

#include "web/Start.h"
#include "web/gl/Gl11.h"

// In a page no other client can destroy the canvas, there is no X connection
// to watch, and the page itself tells the browser what the game is. The
// OpenGL layer's program is built now, while the GPU has nothing else to do;
// the portraits wait until the title's first frame is out.
void platformWindowOpened() {
    glWebBuildProgram();
    holdStart();
}
