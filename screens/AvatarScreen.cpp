/*
 * Builds four portrait buttons, a heading and a Back button, adds them as children and connects
 * their clicks. Each portrait button comes from makeAvatar, which loads its two pictures. The
 * click callbacks are screen-flow functions, so this code keeps no record of the choice itself.
 */
#include "screens/AvatarScreen.h"

#include "graphics/Color.h"
#include "graphics/Picture.h"
#include "gui/Button.h"
#include "gui/Label.h"
#include "gui/PortraitPair.h"
#include "screens/ScreenFlow.h"

namespace {
const Color green{0.2f, 0.8f, 0.2f, 1};
const float avatarY = 200;
const float avatarWidth = 128;
const float avatarHeight = 160;
const float portraitSize = 128;

// Loads the normal portrait, then the hover one.
AvatarButton* makeAvatar(float x, const char* normalFile, const char* hoverFile, const char* name) {
    // A braced list is evaluated left to right, which fixes the load order; as plain function
    // arguments the two loads could run in either order.
    PortraitPair pair{new Picture(normalFile), new Picture(hoverFile)};
    return new AvatarButton(x, avatarY, avatarWidth, avatarHeight, &pair, portraitSize,
                            portraitSize, name, green);
}
}  // namespace

AvatarScreen::AvatarScreen(float x, float y, float width, float height)
    : Widget(x, y, width, height, nullptr) {
    // Fixed positions 200 apart, whatever the width; only Back follows it.
    vampireBoyButton = makeAvatar(10, "vampire.png", "vampireHappy.png", "Vampire Boy");
    freckleLadButton = makeAvatar(210, "freckle.png", "freckleHappy.png", "Freckle Lad");
    gothicGirlButton = makeAvatar(410, "gothic.png", "gothicHappy.png", "Gothic Girl");
    ribbonLassButton = makeAvatar(610, "ribbon.png", "ribbonHappy.png", "Ribbon Lass");
    Label* heading = new Label(100, 400, 600, 100, "Choose your Avatar", green.red, green.green,
                               green.blue, green.alpha);
    // Back stays centred: at width 800 it starts at 300 and is 200 wide, leaving 300 on the right.
    const double w = width;
    Button* back =
        new Button(static_cast<float>(0.375 * w), 20, static_cast<float>(0.25 * w), 30, "Back");

    addChild(vampireBoyButton);
    addChild(freckleLadButton);
    addChild(gothicGirlButton);
    addChild(ribbonLassButton);
    addChild(back);
    addChild(heading);

    // Each callback stands for a fixed index into GameScreen's avatar table, so a button and its
    // callback must change together.
    vampireBoyButton->onLeftClicked = vampireBoyClicked;
    freckleLadButton->onLeftClicked = freckleLadClicked;
    gothicGirlButton->onLeftClicked = gothicGirlClicked;
    ribbonLassButton->onLeftClicked = ribbonLassClicked;
    back->onLeftClicked = avatarBackClicked;
}

AvatarScreen::~AvatarScreen() = default;
