#include "gui/Component.h"

Component::Component(float x, float y, float width, float height) : Shape(x, y, width, height) {}

Component::~Component() {
    for (Component* child : children) {
        delete child;
    }
}

void Component::draw() {
    for (Component* child : children) {
        if (child->visible) {
            child->draw();
        }
    }
}

void Component::move(float dx, float dy) {
    Shape::move(dx, dy);
    for (Component* child : children) {
        child->move(dx, dy);
    }
}

void Component::addChild(Component* child) {
    children.push_back(child);
    child->move(x, y);
    // The parent only ever grows right and up: a child left of or below the
    // corner sticks out, and growth is not passed on to the grandparent.
    float excess = (child->x + child->width) - (x + width);
    if (excess > 0) {
        width += excess;
    }
    excess = (child->y + child->height) - (y + height);
    if (excess > 0) {
        height += excess;
    }
}
