/*
 * Shows a portrait above four centred text lines, with a Back button below. The text and the
 * button are child widgets drawn through Widget::draw, while the portrait is drawn and freed by
 * the screen's own code. A click on Back goes to creditsBackClicked.
 */
#include "screens/CreditsScreen.h"

#include "gui/Button.h"
#include "gui/Label.h"
#include "screens/ScreenFlow.h"

namespace {
const float portraitSize = 256;
const float portraitBottom = 300;
}  // namespace

CreditsScreen::CreditsScreen(float x, float y, float width, float height)
    : Widget(x, y, width, height, nullptr), portrait(new Picture("varnoth.png")) {
    const double w = width;
    const float lineWidth = static_cast<float>(0.5 * w);
    // Centres a line of half the screen's width.
    const float lineX = static_cast<float>((w - 0.5 * w) * 0.5);

    Button* back =
        new Button(static_cast<float>(0.375 * w), 20, static_cast<float>(0.25 * w), 30, "Back");
    addChild(back);
    addChild(
        new Label(static_cast<float>(0.25 * w), 265, lineWidth, 30, "Varnoth", 0.3f, 0.3f, 1, 1));
    addChild(new Label(lineX, 230, lineWidth, 20, "Game Design", 0.3f, 0.8f, 0.3f, 1));
    addChild(new Label(lineX, 205, lineWidth, 20, "Art", 0.3f, 0.8f, 0.3f, 1));
    addChild(new Label(lineX, 180, lineWidth, 20, "Programming", 0.3f, 0.8f, 0.3f, 1));
    back->onLeftClicked = creditsBackClicked;
}

CreditsScreen::~CreditsScreen() {
    delete portrait;
}

// At width 800 the portrait's left edge is 400 - 128 = 272. It spans 300 to 556 in height, just
// above the name line, which ends at 295.
void CreditsScreen::draw() {
    // The screen always lies at the origin, so its own position is not added.
    portrait->draw(width * 0.5f - portraitSize / 2, portraitBottom, portraitSize, portraitSize);
    Widget::draw();
}
