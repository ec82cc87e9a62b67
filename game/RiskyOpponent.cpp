/*
 * Combines one random draw with the round's current bounds.
 */
#include "game/RiskyOpponent.h"

#include <cstdlib>

#include "game/GuessRound.h"

RiskyOpponent::RiskyOpponent(GuessRound* round) : Opponent(round) {}

unsigned RiskyOpponent::nextGuess(GuessRound* round) {
    const unsigned k = 1u + static_cast<unsigned>(std::rand()) % 2u;
    const unsigned low = round->currentMin();
    // For 1 to 100, step is 99 / 3 = 33, giving 34 or 67.
    const unsigned step = (round->currentMax() - low) / 3u;
    return low + step * k;
}
