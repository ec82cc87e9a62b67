#include "screens/MainMenu.h"

#include "gui/Button.h"
#include "gui/Label.h"
#include "screens/ScreenFlow.h"

MainMenu::MainMenu(float x, float y, float width, float height)
    : Widget(x, y, width, height, nullptr) {
    const double w = width;
    const double h = height;
    // Each product is rounded to float on its own, as the layout was tuned.
    const float buttonX = static_cast<float>(0.25 * w);
    const float buttonWidth = static_cast<float>(0.5 * w);
    const float middle = static_cast<float>(0.5 * h);
    const float buttonHeight = static_cast<float>(0.5 * h * (1.0 / 3));
    // One button height plus a 2-unit gap from one button to the next.
    const float step = buttonHeight + 2;
    const float creditsY = middle - step;
    const float exitY = creditsY - step;

    Label* title = new Label(static_cast<float>(0.1 * w), static_cast<float>(0.75 * h),
                             static_cast<float>(0.8 * w), static_cast<float>(0.25 * h), "Tellwick",
                             0.4f, 0.4f, 1, 1);
    Button* play = new Button(buttonX, middle, buttonWidth, buttonHeight, "Play");
    Button* credits = new Button(buttonX, creditsY, buttonWidth, buttonHeight, "Credits");
    Button* exit = new Button(buttonX, exitY, buttonWidth, buttonHeight, "Exit");
    addChild(title);
    addChild(play);
    addChild(credits);
    addChild(exit);
    play->onLeftClicked = playClicked;
    credits->onLeftClicked = creditsClicked;
    exit->onLeftClicked = exitClicked;
}

MainMenu::~MainMenu() = default;
