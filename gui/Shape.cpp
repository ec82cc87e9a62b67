/*
 * Stores the box; setVisible requests a redraw even when the flag keeps its value.
 */
#include "gui/Shape.h"

#include "gui/Redraw.h"

Shape::Shape(float x, float y, float width, float height)
    : x(x), y(y), width(width), height(height) {}

void Shape::move(float dx, float dy) {
    x += dx;
    y += dy;
}

void Shape::setVisible(bool v) {
    visible = v;
    requestRedraw();
}
