#pragma once

#include "graphics/Color.h"
#include "gui/Label.h"
#include "gui/Widget.h"

// A flat face with a thin bevel and a caption. Each look points the four
// colour roles at entries of the Button's own palette:
//
//   look      face              upper edge   lower edge    caption
//   normal    normalFaceColor   edgeColor    shadowColor   darkTextColor
//   hover     brightFaceColor   edgeColor    edgeColor     hoverTextColor
//   pressed   brightFaceColor   edgeColor    edgeColor     darkTextColor
//
// The look follows the pointer:
//
//   event                                  look
//   construction                           normal (no redraw asked)
//   pointer enters                         hover
//   pointer leaves                         normal
//   left press inside                      pressed, and the focus toggles
//   left release inside (after any click)  hover
//
// Taking the focus on a press is what takes it away from a text field.
class Button : public Widget {
public:
    // text must not be null.
    Button(float x, float y, float width, float height, const char* text);
    ~Button() override;
    // The role pointers point into this object's own palette.
    Button(const Button&) = delete;
    Button& operator=(const Button&) = delete;

    // Face, bevel and caption, then the Widget's background and children.
    void draw() override;

    void mouseEntered(float x, float y) override;
    void mouseExited(float x, float y) override;
    void leftPressed(float x, float y) override;
    void leftReleased(float x, float y) override;

    // Each selects its look and requests a redraw.
    virtual void showNormal();
    virtual void showHover();
    virtual void showPressed();

    // Drawn by draw() only: not a child, so it is never hit-tested. Its box and
    // colour are overwritten at every draw; owners change only label.text.
    Label label;
    float textRatio = 0.85f;  // share of the inside of the bevel the caption takes
    const Color* faceColor;
    const Color* upperEdgeColor;
    const Color* lowerEdgeColor;
    const Color* textColor;
    float bevelWidth = 2.5f;
    Color normalFaceColor;
    Color brightFaceColor;
    Color shadowColor;
    Color edgeColor;
    Color darkTextColor;
    Color hoverTextColor;

private:
    void selectLook(const Color* face, const Color* upperEdge, const Color* lowerEdge,
                    const Color* text);
};
