#include "gui/Widget.h"

Widget::Widget(float x, float y, float width, float height, Drawable* background)
    : Component(x, y, width, height), background(background) {}

Widget::~Widget() {
    delete background;
}

void Widget::draw() {
    if (background != nullptr) {
        background->draw(x, y, width, height);
    }
    Component::draw();
}

void Widget::setBackground(Drawable* d) {
    background = d;
}

bool Widget::contains(float px, float py) {
    // The far edges are summed in double precision, so a point on an edge
    // counts as inside even where float rounding would move the edge. NaN
    // fails every comparison below and so is outside.
    if (!(px >= x) || !(static_cast<double>(x) + width >= px) || !(py >= y) ||
        !(static_cast<double>(y) + height >= py)) {
        return false;
    }
    return visible;
}

namespace {
void call(Callback callback, void* data) {
    if (callback != nullptr) {
        callback(data);
    }
}
}  // namespace

void Widget::mouseEntered(float, float) {
    hovered = true;
    call(onMouseEntered, nullptr);
}

void Widget::mouseExited(float, float) {
    hovered = false;
    leftDown = false;
    rightDown = false;
    call(onMouseExited, nullptr);
}

void Widget::leftPressed(float, float) {
    leftDown = true;
    call(onLeftPressed, nullptr);
}

void Widget::leftReleased(float, float) {
    leftDown = false;
    call(onLeftReleased, nullptr);
}

void Widget::leftClicked(float, float) {
    call(onLeftClicked, clickData);
}

void Widget::rightPressed(float, float) {
    rightDown = true;
    call(onRightPressed, nullptr);
}

void Widget::rightReleased(float, float) {
    rightDown = false;
    call(onRightReleased, nullptr);
}

void Widget::rightClicked(float, float) {
    call(onRightClicked, nullptr);
}

// contains() is always evaluated before the children are visited, so a
// callback that hides an ancestor (a button switching screens) does not cut
// the dispatch short.

void Widget::forward(void (Widget::*dispatcher)(float, float), float px, float py) {
    // Every child is served, overlapping siblings included, in the order they
    // were added.
    for (Component* child : children) {
        (static_cast<Widget*>(child)->*dispatcher)(px, py);
    }
}

void Widget::dispatchMotion(float px, float py) {
    bool inside = contains(px, py);
    if (!hovered && !inside) {
        return;
    }
    forward(&Widget::dispatchMotion, px, py);
    if (hovered && !inside) {
        mouseExited(px, py);
    } else if (!hovered && inside) {
        mouseEntered(px, py);
    }
}

void Widget::dispatchLeftDown(float px, float py) {
    if (!contains(px, py)) {
        return;
    }
    forward(&Widget::dispatchLeftDown, px, py);
    leftPressed(px, py);
}

void Widget::dispatchLeftUp(float px, float py) {
    if (!contains(px, py)) {
        return;
    }
    forward(&Widget::dispatchLeftUp, px, py);
    // The click comes first, while leftDown still says the press was ours.
    if (leftDown) {
        leftClicked(px, py);
    }
    leftReleased(px, py);
}

void Widget::dispatchRightDown(float px, float py) {
    if (!contains(px, py)) {
        return;
    }
    forward(&Widget::dispatchRightDown, px, py);
    rightPressed(px, py);
}

void Widget::dispatchRightUp(float px, float py) {
    if (!contains(px, py)) {
        return;
    }
    forward(&Widget::dispatchRightUp, px, py);
    if (rightDown) {
        rightClicked(px, py);
    }
    rightReleased(px, py);
}
