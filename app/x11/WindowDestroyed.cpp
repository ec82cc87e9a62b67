#include "app/WindowDestroyed.h"

#include <GL/freeglut.h>
#include <GL/glx.h>

#include <cstdlib>

#include "app/Program.h"

// Last: it defines macros (min, max, Data) that would clash with other headers.
#include <X11/Xlibint.h>

namespace {

using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);

// The watched window, the atoms of the close request freeglut acts on, and
// Xlib's own converter of DestroyNotify events.
struct Watch {
    Window window = 0;
    Atom protocols = 0;
    Atom deleteWindow = 0;
    WireToEvent previous = nullptr;
    bool destroyed = false;
};
Watch watch;

// Runs inside Xlib while it reads events, where nothing may call Xlib again or
// end the process. The window's destruction is handed to freeglut as a close
// request for it, which freeglut answers by calling the close callback.
Bool convertDestroyNotify(Display* display, XEvent* event, xEvent* wire) {
    const Bool keep = watch.previous(display, event, wire);
    if (keep && event->type == DestroyNotify && watch.window != 0 &&
        event->xdestroywindow.window == watch.window) {
        watch.destroyed = true;
        XClientMessageEvent close{};
        close.type = ClientMessage;
        close.serial = event->xany.serial;
        close.send_event = False;
        close.display = display;
        close.window = watch.window;
        close.message_type = watch.protocols;
        close.format = 32;
        close.data.l[0] = static_cast<long>(watch.deleteWindow);
        event->xclient = close;
        watch.window = 0;
    }
    return keep;
}

// GLUT's clean-up at exit still names the vanished window; the errors that
// earns are expected and must not end the process with Xlib's status 1.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

void watchWindowDestroyed() {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (display == nullptr || drawable == 0 || watch.previous != nullptr) {
        return;
    }
    watch.window = drawable;
    watch.protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    watch.deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    watch.previous = XESetWireToEvent(display, DestroyNotify, convertDestroyNotify);
    glutCloseFunc(windowClosedCallback);
}

void windowClosedCallback() {
    if (!watch.destroyed) {
        return;
    }
    // Cleared first: GLUT calls this again while the process ends.
    watch.destroyed = false;
    XSetErrorHandler(ignoreXError);
    shutdown();
    std::exit(0);
}
