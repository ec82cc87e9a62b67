#pragma once

#include "graphics/Picture.h"
#include "gui/Widget.h"

// The author's portrait, name and credit lines, and Back to the main menu.
class CreditsScreen : public Widget {
public:
    // Loads "varnoth.png"; a missing file ends the program.
    CreditsScreen(float x, float y, float width, float height);
    ~CreditsScreen() override;

    // The portrait, 256 x 256 centred above the text, then the children.
    void draw() override;

    // Owned and painted by the screen itself, not by a child widget.
    Picture* portrait;
};
