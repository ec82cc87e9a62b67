// A seeded random stream of pointer and key events over the real screens,
// with the game's invariants checked after every single event.
#include <gtest/gtest.h>

#include <GL/glut.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>

#include "app/Frame.h"
#include "app/Program.h"
#include "game/PlayerRecord.h"
#include "gui/Focus.h"
#include "gui/Widget.h"
#include "screens/AvatarScreen.h"
#include "screens/CreditsScreen.h"
#include "screens/GameScreen.h"
#include "screens/MainMenu.h"
#include "screens/ScreenFlow.h"
#include "support/BuiltScreens.h"

namespace {

struct Point {
    float x;
    float y;
};

// Where the controls are, so that a good share of the random clicks hits
// something; the rest land anywhere, edges and outside included.
const Point hotSpots[] = {
    {400, 350}, {400, 248}, {400, 35},  {74, 296},  {274, 296}, {474, 296},
    {674, 296}, {450, 470}, {570, 470}, {150, 296}, {74, 526},  {300, 300},
};

// The main menu's Exit button ends the process: clicks there are moved away.
bool onExitButton(float x, float y) {
    return mainMenu->visible && x >= 200 && x <= 600 && y >= 96 && y <= 196;
}

void collectListeners(Widget* w, std::set<const KeyListener*>* into) {
    into->insert(w);
    for (Component* child : w->children) {
        collectListeners(static_cast<Widget*>(child), into);
    }
}

std::string asText(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    return text;
}

// Returns what is wrong, or an empty string.
std::string checkInvariants(const std::set<const KeyListener*>& listeners) {
    int shown =
        mainMenu->visible + creditsScreen->visible + avatarScreen->visible + gameScreen->visible;
    if (shown != 1) {
        return asText(shown) + " screens visible";
    }
    if (focusedListener() != nullptr && listeners.count(focusedListener()) == 0) {
        return "focus held by something outside the tree";
    }
    if ((focusedListener() == nullptr) != (focusHandler() == nullptr)) {
        return "focus listener and handler out of step";
    }
    const std::string typed = gameScreen->guessField->label.text;
    if (typed.size() > 3 || typed.find_first_not_of("0123456789") != std::string::npos) {
        return "guess field holds '" + typed + "'";
    }
    const GuessRound* round = gameScreen->round;
    if (round->currentMin() > round->currentMax() || round->currentMax() > 100) {
        return "range [" + asText(round->currentMin()) + ", " + asText(round->currentMax()) + "]";
    }
    const PlayerRecord* records[] = {gameScreen->playerStats, gameScreen->joeStats,
                                     gameScreen->jackStats, gameScreen->bobStats};
    for (const PlayerRecord* r : records) {
        if (r->games() != r->wins() + r->losses()) {
            return "games is not wins + losses";
        }
        if (r->best() > r->worst() || (r->games() == 0) != (r->best() == 0)) {
            return "best " + asText(r->best()) + " worst " + asText(r->worst());
        }
    }
    // Every round has a winner, so the wins are never fewer than the rounds.
    int wins = 0;
    for (const PlayerRecord* r : records) {
        wins += r->wins();
    }
    if (wins < gameScreen->playerStats->games()) {
        return "a round without a winner";
    }
    const Scoreboard* board = gameScreen->scoreboard;
    const PlayerRecord* player = gameScreen->playerStats;
    if (board->winValue->text != asText(player->wins()) ||
        board->lostValue->text != asText(player->losses()) ||
        board->bestValue->text != asText(player->best()) ||
        board->worstValue->text != asText(player->worst())) {
        return "scoreboard does not match the player's record";
    }
    return "";
}

using MonkeyTest = BuiltScreensTest;

TEST_F(MonkeyTest, MillionRandomEventsKeepEveryInvariant) {
    const long events = 1000000;
    std::mt19937 random(20261216);
    std::srand(7);
    std::set<const KeyListener*> listeners;
    collectListeners(existingRoot(), &listeners);
    Widget* root = existingRoot();

    // Enter often, so that short guesses inside the range get judged.
    const int keys[] = {'0', '1', '2', '3', '4', '5', '6', '7',  '8', '9', 13, 13,
                        13,  10,  8,   8,   'a', 'Z', ' ', '\t', 127, 200, 1,  '~'};
    Point pointer{400, 300};
    for (long i = 0; i < events; ++i) {
        unsigned kind = random() % 20;
        if (kind < 8) {
            if (random() % 2 == 0) {
                const Point& spot = hotSpots[random() % (sizeof hotSpots / sizeof hotSpots[0])];
                pointer = Point{spot.x + static_cast<float>(random() % 41) - 20,
                                spot.y + static_cast<float>(random() % 21) - 10};
            } else {
                pointer = Point{static_cast<float>(random() % 820) - 10,
                                static_cast<float>(random() % 620) - 10};
            }
            root->dispatchMotion(pointer.x, pointer.y);
        } else if (kind < 10) {
            root->dispatchLeftDown(pointer.x, pointer.y);
        } else if (kind < 12) {
            if (onExitButton(pointer.x, pointer.y)) {
                pointer = Point{10, 10};
                root->dispatchMotion(pointer.x, pointer.y);
            }
            root->dispatchLeftUp(pointer.x, pointer.y);
        } else if (kind == 12) {
            if (random() % 2 == 0) {
                root->dispatchRightDown(pointer.x, pointer.y);
            } else {
                root->dispatchRightUp(pointer.x, pointer.y);
            }
        } else if (kind == 19 && focusedListener() == gameScreen->guessField) {
            // Now and then a sensible guess, so that rounds get solved and
            // the statistics move.
            const GuessRound* round = gameScreen->round;
            unsigned span = round->currentMax() - round->currentMin() + 1;
            std::string guess = asText(round->currentMin() + random() % span) + "\r";
            for (char key : guess) {
                focusHandler()(focusedListener(), key, 0, 0);
            }
        } else if (KeyHandler handler = focusHandler()) {
            handler(focusedListener(), keys[random() % (sizeof keys / sizeof keys[0])], 0, 0);
        }
        // Painting every event would take hours on a software renderer; the
        // drawing path is still walked regularly.
        if (i % 2000 == 0) {
            redrawIfNeeded();
        }
        std::string wrong = checkInvariants(listeners);
        ASSERT_EQ(wrong, "") << "after event " << i;
    }
    // The stream must really have played the game, not just wandered about.
    EXPECT_GT(gameScreen->playerStats->games(), 0);
    RecordProperty("rounds_played", gameScreen->playerStats->games());
    std::printf("rounds recorded: %d\n", gameScreen->playerStats->games());
}

}  // namespace
