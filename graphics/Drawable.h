#pragma once

// Anything that paints itself into a rectangle of the virtual space.
class Drawable {
public:
    virtual ~Drawable() = default;
    // (x, y) is the bottom-left corner.
    virtual void draw(float x, float y, float width, float height) = 0;
};
