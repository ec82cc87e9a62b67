/*
 * Keeps the focused listener and its key handler as one pair that setFocus alone writes; the
 * KeyListener methods go through it, and requestFocus adds the focusGained call.
 */
#include "gui/Focus.h"

#include "gui/KeyListener.h"

namespace {
KeyListener* focused = nullptr;
KeyHandler handler = nullptr;
}  // namespace

void setFocus(KeyHandler newHandler, KeyListener* listener) {
    if (focused != nullptr && focused != listener) {
        // Runs before the new pair is stored, so hasFocus() is still true for the old listener
        // inside focusLost.
        focused->focusLost();
    }
    focused = listener;
    handler = newHandler;
}

KeyListener* focusedListener() {
    return focused;
}

KeyHandler focusHandler() {
    return handler;
}

void deliverKey(KeyListener* listener, int key, int, int) {
    listener->keyTyped(key);
}

bool KeyListener::hasFocus() const {
    return focused == this;
}

void KeyListener::requestFocus() {
    if (hasFocus()) {
        return;
    }
    setFocus(deliverKey, this);
    focusGained();
}

void KeyListener::releaseFocus() {
    if (hasFocus()) {
        setFocus(nullptr, nullptr);
    }
}

void KeyListener::toggleFocus() {
    if (hasFocus()) {
        releaseFocus();
    } else {
        requestFocus();
    }
}
