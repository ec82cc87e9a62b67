#pragma once

// Receives keys while it holds the keyboard focus. At most one listener holds
// the focus at a time; see gui/Focus.h for the process-wide state.
class KeyListener {
public:
    virtual ~KeyListener() = default;
    virtual void focusGained() = 0;
    virtual void focusLost() = 0;
    // key is GLUT's character code, 0 to 255.
    virtual void keyTyped(int key) = 0;

    // Takes the focus; the previous holder hears focusLost first.
    void requestFocus();
    // Gives the focus up if this listener holds it; otherwise does nothing.
    void releaseFocus();
    void toggleFocus();
    bool hasFocus() const;
};
