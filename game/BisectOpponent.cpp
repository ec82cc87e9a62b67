#include "game/BisectOpponent.h"

#include "game/GuessRound.h"

BisectOpponent::BisectOpponent(GuessRound* round) : Opponent(round) {}

unsigned BisectOpponent::nextGuess(GuessRound* round) {
    // Half the width added to the low end, so the sum of the ends never wraps
    // 32 bits; wherever that sum fits, this is (min + max) / 2 rounded down.
    const unsigned low = round->currentMin();
    return low + (round->currentMax() - low) / 2u;
}
