#pragma once

class AvatarScreen;
class CreditsScreen;
class GameScreen;
class MainMenu;

// Moving between the four screens. Exactly one screen is visible at a time;
// every move hides the screen being left, shows the one entered and repaints
// before the mouse event returns:
//
//   screen        control          hidden         shown          done first
//   main menu     Play             main menu      avatar screen
//   main menu     Credits          main menu      credits screen
//   main menu     Exit             -              -              shutdown, exit 0
//   credits       Back             credits        main menu
//   avatar        Back             avatar         main menu
//   avatar        any avatar       avatar         game screen    store the avatar index
//   game          Back             game           avatar screen

// What the application hands in at start-up, since the screens sit below it:
// the repaint that ends every move (done only if a redraw was requested), and
// the shutdown that Exit runs before the process exits. Without a repaint a
// move leaves its repaint to the end of the event; without a shutdown Exit
// only exits.
using FlowHook = void (*)();
void setFlowHooks(FlowHook repaint, FlowHook shutdown);

// Set once at start-up; the root owns the screens.
extern MainMenu* mainMenu;
extern CreditsScreen* creditsScreen;
extern AvatarScreen* avatarScreen;
extern GameScreen* gameScreen;

// Stores index (0 Vampire Boy, 1 Freckle Lad, 2 Gothic Girl, 3 Ribbon Lass)
// as the player's avatar, then moves from the avatar screen to the game.
void chooseAvatar(int index);

// Left-click callbacks; none of them reads its argument.
void playClicked(void* data);
void creditsClicked(void* data);
// Never returns.
void exitClicked(void* data);
void creditsBackClicked(void* data);
void avatarBackClicked(void* data);
void vampireBoyClicked(void* data);
void freckleLadClicked(void* data);
void gothicGirlClicked(void* data);
void ribbonLassClicked(void* data);
void gameBackClicked(void* data);
