#pragma once

#include <cstdint>

#include "game/GuessRound.h"
#include "game/PlayerRecord.h"
#include "gui/Label.h"
#include "gui/TextField.h"
#include "gui/Widget.h"
#include "screens/ContestantPanel.h"
#include "screens/Scoreboard.h"

// Where the game is played: the player's and the three opponents' panels down
// the left; the range line, the hint line, the guess field with Reset, the
// player's scoreboard and Back on the right.
//
//   round      event                      result
//   in play    Enter, a miss              "Guess lower" / "Guess higher", range narrowed
//   in play    Enter, out of range        the failure text, range and tries unchanged
//   in play    Enter, the secret          verdict, opponents replay, statistics counted
//   solved     Enter                      "The game's already solved!", nothing else
//   any        Reset, shown or hidden     new secret; statistics untouched
class GameScreen : public Widget {
public:
    // The player's record is handed on to the player's panel, which owns it.
    GameScreen(float x, float y, float width, float height, PlayerRecord* player);
    ~GameScreen() override;

    // Refreshes the player's panel and starts a new round whether the screen
    // is being shown or hidden, so an abandoned round counts for nobody.
    void setVisible(bool visible) override;

    // The scoreboard from the player's record; the player's portraits and
    // name only when the avatar changed.
    void refreshPlayer();
    // A new secret, the opening texts, the four panels in their normal look.
    void newRound();
    // After the player's solving guess: the opponents' replay of the same
    // secret, wins and losses, and the outcome on the panels and scoreboard.
    void showResults();

    // guessField's Enter callback and the Reset button's click callback; data
    // is the screen.
    static void guessEntered(void* data);
    static void resetClicked(void* data);

    PlayerRecord* playerStats;
    PlayerRecord* joeStats;
    PlayerRecord* jackStats;
    PlayerRecord* bobStats;
    // Children; each panel owns the record it was given.
    ContestantPanel* playerPanel;
    ContestantPanel* joePanel;
    ContestantPanel* jackPanel;
    ContestantPanel* bobPanel;
    TextField* guessField;
    Label* hintLabel;
    Label* boundsLabel;
    Scoreboard* scoreboard;
    // The avatar whose portraits and name playerPanel shows.
    std::int32_t shownAvatar;
    GuessRound* round;  // owned
};
