#include "game/RandomOpponent.h"

#include <cstdlib>

#include "game/GuessRound.h"

RandomOpponent::RandomOpponent(GuessRound* round) : Opponent(round) {}

unsigned RandomOpponent::nextGuess(GuessRound* round) {
    const unsigned r = static_cast<unsigned>(std::rand());
    const unsigned low = round->currentMin();
    // A range of all 2^32 values has a count that wraps to 0; any draw is in
    // range then.
    const unsigned count = round->currentMax() - low + 1u;
    return count == 0 ? r : low + r % count;
}
