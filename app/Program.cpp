#include "app/Program.h"

#include <csignal>
#include <cstdlib>
#include <ctime>

#include <GL/glut.h>

#include "app/Allocator.h"
#include "app/CommandLine.h"
#include "app/Frame.h"
#include "app/StandardStreams.h"
#include "app/Window.h"
#include "game/PlayerRecord.h"
#include "gui/Widget.h"
#include "screens/AvatarScreen.h"
#include "screens/CreditsScreen.h"
#include "screens/GameScreen.h"
#include "screens/MainMenu.h"
#include "screens/ScreenFlow.h"

namespace {
const int kVirtualWidth = 800;
const int kVirtualHeight = 600;
}  // namespace

void buildScreens() {
    // The screens cannot reach the frame loop or the shutdown themselves.
    setFlowHooks(redrawIfNeeded, shutdown);
    Widget* root = rootComponent(kVirtualWidth, kVirtualHeight);
    PlayerRecord* player = playerRecord();
    // Each screen joins the root before the next is made; the order of the
    // children is the order of drawing and of event delivery.
    mainMenu = new MainMenu(0, 0, kVirtualWidth, kVirtualHeight);
    root->addChild(mainMenu);
    creditsScreen = new CreditsScreen(0, 0, kVirtualWidth, kVirtualHeight);
    root->addChild(creditsScreen);
    avatarScreen = new AvatarScreen(0, 0, kVirtualWidth, kVirtualHeight);
    root->addChild(avatarScreen);
    gameScreen = new GameScreen(0, 0, kVirtualWidth, kVirtualHeight, player);
    root->addChild(gameScreen);
    // The main menu is the first screen seen. These leave a redraw pending.
    creditsScreen->setVisible(false);
    avatarScreen->setVisible(false);
    gameScreen->setVisible(false);
}

void shutdown() {
    leaveGameMode();
    destroyRoot();
}

LaunchOptions prepareProgram(int argc, char** argv) {
    openMissingStandardStreams();
#ifdef SIGPIPE
    // A fatal line written into a pipe whose reader has gone must still end
    // the game with status 1, not kill it with the signal.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    // First, before anything allocates: without it every repaint gives the
    // renderer's memory back to the kernel and faults it in again.
    keepHeapBetweenFrames();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    return parseCommandLine(argc, argv);
}

void openProgramWindow(const LaunchOptions& options, int argc, char** argv) {
    initWindow(kVirtualWidth, kVirtualHeight, "Tellwick", argc, argv, options.gameMode,
               options.gameModeString);
}

int runProgram(int argc, char** argv) {
    LaunchOptions options = prepareProgram(argc, argv);
    openProgramWindow(options, argc, argv);
    buildScreens();
    glutMainLoop();
    return 0;
}
