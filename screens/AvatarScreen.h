#pragma once

#include "gui/AvatarButton.h"
#include "gui/Widget.h"

// The choice of the player's avatar: four portrait buttons in a row under a
// heading, and Back to the main menu. A click on an avatar stores its index
// (0 to 3, left to right) and moves on to the game screen.
class AvatarScreen : public Widget {
public:
    // Loads the eight portraits, each normal one before its hover one; a
    // missing file ends the program.
    AvatarScreen(float x, float y, float width, float height);
    ~AvatarScreen() override;

    // Children, kept to install the callbacks.
    AvatarButton* vampireBoyButton;
    AvatarButton* freckleLadButton;
    AvatarButton* gothicGirlButton;
    AvatarButton* ribbonLassButton;
};
