#pragma once

#include "game/Opponent.h"

// Risky Bob: the one-third or the two-thirds point of the current range,
// chosen by one rand() per guess. Below 4 possible values both points are the
// minimum, so he then climbs one value at a time.
class RiskyOpponent : public Opponent {
public:
    explicit RiskyOpponent(GuessRound* round);

    unsigned nextGuess(GuessRound* round) override;
};
