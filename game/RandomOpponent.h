#pragma once

#include "game/Opponent.h"

// Random Joe: a uniformly drawn value of the current range, one rand() per
// guess.
class RandomOpponent : public Opponent {
public:
    explicit RandomOpponent(GuessRound* round);

    unsigned nextGuess(GuessRound* round) override;
};
