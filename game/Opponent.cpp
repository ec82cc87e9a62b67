#include "game/Opponent.h"

#include "game/GuessRound.h"

Opponent::Opponent(GuessRound* round) : round(round) {}

int Opponent::play() {
    // On the game's ranges every strategy answers inside the range and every
    // miss shrinks it, so this ends without guess throwing.
    while (!round->solved()) {
        round->guess(nextGuess(round));
    }
    return round->tries();
}
