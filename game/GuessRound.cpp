#include "game/GuessRound.h"

#include <cstdlib>

#include "game/Deception.h"

static_assert(sizeof(unsigned) == 4, "the game counts in unsigned 32-bit arithmetic");

GuessRound::GuessRound(unsigned minimum, unsigned maximum)
    : currentMin_(minimum), initialMin_(minimum), currentMax_(maximum), initialMax_(maximum) {
    if (maximum < minimum) {
        throw Deception("Minimum cannot be higher than maximum.");
    }
    pickSecret();
    reset();
}

void GuessRound::pickSecret() {
    const unsigned r = static_cast<unsigned>(std::rand());
    // Over all 2^32 values the count of values wraps to 0; every draw is then
    // in range as it is.
    const unsigned count = currentMax_ - currentMin_ + 1u;
    secret_ = count == 0 ? r : currentMin_ + r % count;
}

void GuessRound::reset() {
    tries_ = 0;
    history_.clear();
    solved_ = false;
    currentMin_ = initialMin_;
    currentMax_ = initialMax_;
}

int GuessRound::guess(unsigned value) {
    // Checked first, so a solved round answers any guess with the same text.
    if (solved_) {
        throw Deception("The game is over.");
    }
    if (value < currentMin_ || value > currentMax_) {
        throw Deception("Fool, your guess is out of bound.");
    }
    ++tries_;
    history_.push_back(value);
    // A miss moves the bound past the guess, so the range always shrinks.
    if (value < secret_) {
        currentMin_ = value + 1;
        return 1;
    }
    if (value > secret_) {
        currentMax_ = value - 1;
        return 0;
    }
    currentMin_ = value;
    currentMax_ = value;
    solved_ = true;
    return 2;
}
