#pragma once

#include "game/Opponent.h"

// Binary Jack: the midpoint of the current range, rounded down. No random
// draw; at most 7 tries on [0, 100].
class BisectOpponent : public Opponent {
public:
    explicit BisectOpponent(GuessRound* round);

    unsigned nextGuess(GuessRound* round) override;
};
