#pragma once

// The abstract root of everything on screen: a box in virtual coordinates
// (origin bottom-left, y up) and a visibility flag.
class Shape {
public:
    Shape(float x, float y, float width, float height);
    virtual ~Shape() = default;
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;

    virtual void draw() = 0;
    // Translates the box; requests no redraw (only used while building).
    virtual void move(float dx, float dy);
    // Stores the flag and requests a redraw.
    virtual void setVisible(bool v);

    float x;
    float y;
    float width;
    float height;
    bool visible = true;
};
