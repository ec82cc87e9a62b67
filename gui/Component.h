#pragma once

#include <vector>

#include "gui/Shape.h"

// A Shape with an ordered list of children.
//
// Ownership: a Component owns its children through raw pointers. Destroying it
// destroys every child, first added first, and so the whole subtree. A child
// has exactly one parent; children are never removed or reordered, only shown
// and hidden.
class Component : public Shape {
public:
    Component(float x, float y, float width, float height);
    ~Component() override;

    // Draws the visible children in the order they were added.
    void draw() override;
    // Moves this node and, recursively, its whole subtree.
    void move(float dx, float dy) override;

    // Takes ownership of child, moves it (built relative to this node's
    // bottom-left corner) into absolute coordinates, and grows this node to
    // the right and upwards so that it reaches the child's edges.
    void addChild(Component* child);

    std::vector<Component*> children;
};
