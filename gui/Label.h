#pragma once

#include <string>

#include "graphics/Color.h"
#include "gui/Widget.h"

// One line of stroke text, scaled uniformly to the largest size that fits the
// box and centred in it; never wrapped or clipped. Owners write text and color
// directly and ask for the redraw themselves.
class Label : public Widget {
public:
    // text must not be null; the Label keeps its own copy.
    Label(float x, float y, float width, float height, const char* text, float red, float green,
          float blue, float alpha);
    ~Label() override;

    // The text, then the Widget's background and children over it.
    void draw() override;

    std::string getText() const;

    std::string text;
    Color color;
};
