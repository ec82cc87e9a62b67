#pragma once

#include "graphics/Drawable.h"
#include "gui/Callback.h"
#include "gui/Component.h"
#include "gui/KeyListener.h"

// The interactive Component: hit testing, the mouse state, eight handlers that
// call optional callbacks, and the dispatchers that carry pointer events down
// the tree. Every child of a Widget must itself be a Widget.
//
// Mouse state of one widget ("inside" means contains() is true):
//   not hovered  + motion inside           -> mouseEntered: hovered
//   hovered      + motion outside/hidden   -> mouseExited: all three flags clear
//   any          + left press inside       -> leftPressed: leftDown set
//   leftDown set + left release inside     -> leftClicked, then leftReleased
//   leftDown clr + left release inside     -> leftReleased only (no click)
//   any          + press/release outside   -> nothing
// The right button follows the same table.
class Widget : public Component, public KeyListener {
public:
    // Takes ownership of background, which may be null.
    Widget(float x, float y, float width, float height, Drawable* background);
    ~Widget() override;

    // Paints the background over the box, then the visible children.
    void draw() override;

    // Replaces the background without destroying the old one: whoever put the
    // old one there stays responsible for it. Requests no redraw.
    void setBackground(Drawable* d);

    // True when the point lies in the box, edges included, and the widget is
    // visible. Only this widget's own flag counts, not its ancestors'.
    virtual bool contains(float px, float py);

    virtual void mouseEntered(float x, float y);
    virtual void mouseExited(float x, float y);
    virtual void leftPressed(float x, float y);
    virtual void leftReleased(float x, float y);
    virtual void leftClicked(float x, float y);
    virtual void rightPressed(float x, float y);
    virtual void rightReleased(float x, float y);
    virtual void rightClicked(float x, float y);

    void focusGained() override {}
    void focusLost() override {}
    void keyTyped(int) override {}

    // Each evaluates contains() once, then serves every child (no stopping at
    // the first hit), then runs this widget's own handlers: innermost first.
    void dispatchMotion(float px, float py);
    void dispatchLeftDown(float px, float py);
    void dispatchLeftUp(float px, float py);
    void dispatchRightDown(float px, float py);
    void dispatchRightUp(float px, float py);

    bool hovered = false;
    bool leftDown = false;
    bool rightDown = false;

    Callback onMouseEntered = nullptr;
    Callback onMouseExited = nullptr;
    Callback onLeftPressed = nullptr;
    Callback onLeftReleased = nullptr;
    Callback onLeftClicked = nullptr;
    Callback onRightPressed = nullptr;
    Callback onRightReleased = nullptr;
    Callback onRightClicked = nullptr;
    void* clickData = nullptr;

    Drawable* background;

private:
    void forward(void (Widget::*dispatcher)(float, float), float px, float py);
};
