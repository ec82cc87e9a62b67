#include "app/x11/WindowWatch.h"

#include <GL/freeglut.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Program.h"
#include "app/Window.h"

// Last: it defines macros (min, max, Data) that would clash with other headers.
#include <X11/Xlibint.h>

namespace {

using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);
using ErrorHandler = int (*)(Display*, XErrorEvent*);

// The GLX protocol's errors about a drawable (GL/glxproto.h, which does not
// stand alone), counted from the extension's first error code.
const int glxBadDrawable = 2;
const int glxBadCurrentDrawable = 11;
const int glxBadWindow = 12;

// The watched window, the atoms of the close request freeglut acts on,
// Xlib's own converter of DestroyNotify events and the error handler that
// was in place before ours.
struct Watch {
    Window window = 0;
    // Kept after the window is gone: errors about it still come in.
    Window watched = 0;
    Atom protocols = 0;
    Atom deleteWindow = 0;
    int glxErrorBase = -1;
    WireToEvent previous = nullptr;
    ErrorHandler previousErrorHandler = nullptr;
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
        // Events read before the close request may repaint; they must not.
        markWindowGone();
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

// A request on the window can reach the server after another client
// destroyed it and before its DestroyNotify is read (a repaint under way,
// the window's properties). The server's answer, an error naming the window,
// says the same as the DestroyNotify that follows: the window is gone.
// Anything else is a fault and goes to the handler that was there before.
bool namesGoneWindow(const XErrorEvent& error) {
    if (error.resourceid != watch.watched) {
        return false;
    }
    const int code = error.error_code;
    return code == BadWindow || code == BadDrawable ||
           (watch.glxErrorBase >= 0 && (code == watch.glxErrorBase + glxBadDrawable ||
                                        code == watch.glxErrorBase + glxBadCurrentDrawable ||
                                        code == watch.glxErrorBase + glxBadWindow));
}

// Runs inside Xlib, like the converter above.
int handleXError(Display* display, XErrorEvent* error) {
    if (namesGoneWindow(*error)) {
        markWindowGone();
        return 0;
    }
    return watch.previousErrorHandler != nullptr ? watch.previousErrorHandler(display, error) : 0;
}

// GLUT's clean-up at exit still names the vanished window; the errors that
// earns are expected and must not end the process with Xlib's status 1.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

// GLUT's close callback. When the window was destroyed by another client it
// runs shutdown and ends the process with status 0; otherwise (GLUT also
// calls it while ending the process for any other reason) it does nothing.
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

// Xlib calls this when the connection to the X server is gone, and ends the
// process with Xlib's own lines if it returns. The exit handlers (GLUT's
// clean-up, the driver's) would talk to the dead server and print more, so
// the process ends without them, after its one line.
int endOnLostConnection(Display* display) {
    const std::string line =
        std::string("watchDisplayConnection; lost the connection to the X server ") +
        DisplayString(display) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    _exit(1);
}

void watchDisplayConnection() {
    XSetIOErrorHandler(endOnLostConnection);
}

}  // namespace

void watchWindow(Display* display, GLXDrawable drawable) {
    if (watch.previous != nullptr) {
        return;
    }
    watchDisplayConnection();
    watch.window = drawable;
    watch.watched = drawable;
    // GLUT interned both already, so Xlib answers from its cache: no event
    // is read (and missed) before the converter is in place.
    watch.protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    watch.deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    watch.previous = XESetWireToEvent(display, DestroyNotify, convertDestroyNotify);
    watch.previousErrorHandler = XSetErrorHandler(handleXError);
    glutCloseFunc(windowClosedCallback);
    int glxEventBase = 0;
    if (!glXQueryExtension(display, &watch.glxErrorBase, &glxEventBase)) {
        watch.glxErrorBase = -1;
    }
}
