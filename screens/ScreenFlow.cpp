/*
 * Turns button clicks into moves between the screens. Apart from Exit, the callbacks lead to
 * moveBetween, which switches visibility and runs the repaint hook; an avatar click goes through
 * chooseAvatar first. The screen pointers start null and moveBetween does not test them, so they
 * must be set before a click arrives.
 */
#include "screens/ScreenFlow.h"

#include <cstdlib>

#include "game/PlayerRecord.h"
#include "gui/Shape.h"
#include "screens/AvatarScreen.h"
#include "screens/CreditsScreen.h"
#include "screens/GameScreen.h"
#include "screens/MainMenu.h"

MainMenu* mainMenu = nullptr;
CreditsScreen* creditsScreen = nullptr;
AvatarScreen* avatarScreen = nullptr;
GameScreen* gameScreen = nullptr;

namespace {
FlowHook repaintHook = nullptr;
FlowHook shutdownHook = nullptr;

void moveBetween(Shape* from, Shape* to) {
    from->setVisible(false);
    to->setVisible(true);
    if (repaintHook != nullptr) {
        repaintHook();
    }
}
}  // namespace

void setFlowHooks(FlowHook repaint, FlowHook shutdown) {
    repaintHook = repaint;
    shutdownHook = shutdown;
}

void chooseAvatar(int index) {
    // Stored before the game screen is shown: showing it reads the avatar.
    playerRecord()->avatar = index;
    moveBetween(avatarScreen, gameScreen);
}

void playClicked(void*) {
    moveBetween(mainMenu, avatarScreen);
}

void creditsClicked(void*) {
    moveBetween(mainMenu, creditsScreen);
}

void exitClicked(void*) {
    if (shutdownHook != nullptr) {
        shutdownHook();
    }
    // std::exit does not destroy local objects of callers still on the stack, so cleanup that they
    // need belongs in the hook.
    std::exit(0);
}

void creditsBackClicked(void*) {
    moveBetween(creditsScreen, mainMenu);
}

void avatarBackClicked(void*) {
    moveBetween(avatarScreen, mainMenu);
}

void vampireBoyClicked(void*) {
    chooseAvatar(0);
}

void freckleLadClicked(void*) {
    chooseAvatar(1);
}

void gothicGirlClicked(void*) {
    chooseAvatar(2);
}

void ribbonLassClicked(void*) {
    chooseAvatar(3);
}

void gameBackClicked(void*) {
    // Hiding the game screen starts a new round, so the one in play is dropped uncounted.
    moveBetween(gameScreen, avatarScreen);
}
