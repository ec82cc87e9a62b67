#include "game/BisectOpponent.h"

#include "game/GuessRound.h"

BisectOpponent::BisectOpponent(GuessRound* round) : Opponent(round) {}

unsigned BisectOpponent::nextGuess(GuessRound* round) {
    // The sum is taken in 32 bits: once currentMin + currentMax reaches 2^32
    // it wraps and the guess lands below the range. The game's [0, 100] is
    // nowhere near that.
    return (round->currentMin() + round->currentMax()) >> 1;
}
