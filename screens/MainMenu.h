#pragma once

#include "gui/Widget.h"

// The title screen: the title and the Play, Credits and Exit buttons. Keeps
// no pointers to its children; the buttons call the screen-flow callbacks.
class MainMenu : public Widget {
public:
    MainMenu(float x, float y, float width, float height);
    ~MainMenu() override;
};
