#include "app/Platform.h"

#include <GL/glx.h>

#include "app/x11/WindowIdentity.h"
#include "app/x11/WindowWatch.h"

void platformWindowOpened() {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (display == nullptr || window == 0) {
        return;
    }
    watchWindow(display, window);
    // After the watch: the window may be gone before its properties arrive.
    identifyWindow(display, window);
}
