#pragma once

class KeyListener;

// The process-wide keyboard focus: nobody, or exactly one listener. It lives
// with the widgets that take and give it; the shell's input routing
// (app/Input.cpp) only reads it to hand each key on.
//   from    event                           to     notifications, in order
//   none    L.requestFocus / L.toggleFocus  L      L.focusGained
//   L       L.requestFocus                  L      none
//   L       M.requestFocus / M.toggleFocus  M      L.focusLost, M.focusGained
//   L       L.releaseFocus / L.toggleFocus  none   L.focusLost
//   any     M.releaseFocus, M without focus same   none
// Focus does not depend on visibility.

using KeyHandler = void (*)(KeyListener* listener, int key, int x, int y);

// Low-level store: tells the previous listener focusLost (unless it is the
// new one), then stores both values.
void setFocus(KeyHandler handler, KeyListener* listener);
KeyListener* focusedListener();
KeyHandler focusHandler();

// The only KeyHandler: hands the key to the listener, dropping the position.
void deliverKey(KeyListener* listener, int key, int x, int y);
